#pragma once
// "Opciones": the window that edits the till's options (TillOptions); its controls are views of them.
// The kept ones reach the registry whenever the window is hidden.

#include "closing/ClosingOptions.h"
#include "printers/PrinterSwitches.h"

#include <QDialog>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace db {
class Transaction;
}
namespace discounts {
class AdminCardEntry;
}
namespace settings {
class PropsSaver;
class SettingsStore;
}

namespace pos {

class RadioGroup;
class TillOptions;
class ScalePortSettings;
class TForm1;

class TFopciones : public QDialog {
    Q_OBJECT
public:
    // null store: the registry key "\Software\Solmarin\Config"; null options: a set of the window's own.
    explicit TFopciones(QWidget* parent = nullptr, std::shared_ptr<settings::SettingsStore> store = nullptr,
        TillOptions* options = nullptr);
    ~TFopciones() override;

    settings::PropsSaver& saver() { return *saver_; }

    TillOptions& options() { return *options_; }
    // The printer settings as the printer steps read them.
    printers::PrinterSwitches printerSwitches() const;
    int TipoImpresora() const;

    // Handlers under their names.
    void CimpresoraChange(int kind);
    void RimpreClick(int item);
    void RlistasClick(int item);
    void CheckVistaFClick();
    void ToolbarButton9712Click(); // "&4 Cambiar cabecera"
    void Btn_printClick();         // Bematech printer check
    void Guarda_datos_balanzaClick();
    void Config_balanzaClick();
    void showOtherOptions(bool show); // the panel "Otras opciones"
    // The closings, on the sale screen's connection while it is open.
    void BXClick();
    void BZClick();       // then the focus to "&Cerrar"
    void BinformeClick(); // likewise
    closing::ClosingOptions closingOptions() const;

    // The scale's serial-port settings (Bajanza.ini).
    ScalePortSettings& scalePort() { return *scalePort_; }
    // Shows or hides the scale controls of this window and of the sale screen; loads Bajanza.ini when
    // a scale is attached.
    void applyScaleControls();

    // Windows that the buttons open, wired by the program once they exist.
    void setConnectionDialog(QDialog* dialog);
    void setSaleScreen(TForm1* form) { saleScreen_ = form; }

    // Top strip and main area.
    QLineEdit* Editiva1;
    QLineEdit* Epuerto;
    QCheckBox* CheckBox2;
    QComboBox* Cimpresora;
    QLineEdit* ncaja;
    QCheckBox* Checkdir;
    RadioGroup* Rlistas;
    RadioGroup* Rcodi;
    RadioGroup* Rimpre;
    QCheckBox* Checkretiros;
    QCheckBox* CheckLargas;
    QCheckBox* tienecajon;
    QCheckBox* CheckIMP;
    QCheckBox* ponercodfab;
    QCheckBox* USAR;             // hidden
    QCheckBox* nofis;            // hidden
    QCheckBox* CHECKSTOCKPEDIDO; // hidden
    QCheckBox* chkstock0;        // hidden
    RadioGroup* rord;            // hidden

    // Panel "Otras opciones".
    QFrame* Panel4;
    QLineEdit* c1;
    QLineEdit* c2;
    QLineEdit* c3;
    QLineEdit* c4;
    QLineEdit* p1;
    QLineEdit* p2;
    QLineEdit* p3;
    QLineEdit* p4;
    QDoubleSpinBox* Evalor;
    QLineEdit* Edfiscal;
    QLineEdit* EditARTSINnombre;
    QDoubleSpinBox* max_total;
    QLineEdit* EBALpeso;
    QLineEdit* EBALuni;
    QCheckBox* CheckVistaF;
    QCheckBox* CHKmilogo;
    QCheckBox* CHK_AUTO_TICKET;
    QCheckBox* borrarpantalla;
    QCheckBox* CHKPRES;
    QCheckBox* CHK_IMP_PRESUP;
    QCheckBox* ajuste;
    QCheckBox* MOSTRAR;
    QLineEdit* ENCABEZADO;
    QCheckBox* CHKSOLOPANT;
    QCheckBox* CHKBALANZA;
    QCheckBox* CHK_pide_CANT;
    QSpinBox* renglones;   // hidden
    QLineEdit* pcom;       // hidden
    QComboBox* abrecajon;  // hidden
    QLineEdit* Cab9;       // hidden
    QLineEdit* Edispositivo; // the plain printer's device
    discounts::AdminCardEntry* adminCard; // the administrator's card code, kept as its hash

    // Buttons.
    QPushButton* Bserv_datos;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton4;
    QPushButton* BX;
    QPushButton* BZ;
    QPushButton* Bfondoc;
    QPushButton* Bretiros;
    QPushButton* Binforme;
    QPushButton* Bcloses;
    QPushButton* Btn_print;
    QPushButton* ToolbarButton9712;
    QPushButton* Bpie;
    QPushButton* Bdireccion; // hidden
    QPushButton* Config_balanza;
    QPushButton* Guarda_datos_balanza;
    QPushButton* BitBtn3;
    QMenu* panelMenu;
    QMenu* rcodiMenu;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMainArea(QWidget* area);
    void createOtherOptions();
    void createButtons(QWidget* area);
    void createMenus();
    void FormShow();
    void FormClose();
    template <typename Button> void runClosing(Button&& button);
    db::Transaction& saleTransaction(); // the sale screen's, or a db::DbError

    settings::PropsSaver* saver_ = nullptr;
    std::unique_ptr<TillOptions> ownOptions_;
    TillOptions* options_ = nullptr;
    std::unique_ptr<ScalePortSettings> scalePort_;
    QDialog* connectionDialog_ = nullptr;
    TForm1* saleScreen_ = nullptr;
};

} // namespace pos
