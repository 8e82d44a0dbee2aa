#pragma once
// "ALTAS, BAJAS y MODIFICACIONES "CLIENTES"": the customer card and list on the data module's
// customer table, with the doors to the zones, the current account and the prizes.

#include "CustomerFile.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace data {
class DataGrid;
class FieldLinks;
class FinderEdit;
class Navigator;
}

namespace backoffice {

class TFACLI : public QWidget {
    Q_OBJECT
public:
    explicit TFACLI(Tdm& dm, QWidget* parent = nullptr);

    QLabel* LBuscar = nullptr;           // "BUSCAR POR NOMBRE"
    data::FinderEdit* DBFinder1 = nullptr;
    data::Navigator* DBNavigator1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* Ficha = nullptr;
    QWidget* Lista = nullptr;
    QLineEdit* DBEdit1 = nullptr;        // ID "Número"
    QLineEdit* DBEdit2 = nullptr;        // NOMBRE
    QLineEdit* DBEdit3 = nullptr;        // DOCUMEN
    QLineEdit* DBEdit4 = nullptr;        // DOM
    QComboBox* DBComboBox1 = nullptr;    // TIPODOC
    QComboBox* DBComboBox2 = nullptr;    // RESPIVA
    QLineEdit* DBEdit5 = nullptr;        // TEL
    QPlainTextEdit* DBMemo1 = nullptr;   // OBS
    QLineEdit* DBEdit6 = nullptr;        // CREDITO_MAX
    QLineEdit* DBEdit7 = nullptr;        // ACTUAL, read-only
    QLineEdit* DBEdit8 = nullptr;        // DISPONIBLE, read-only
    QGroupBox* DBRadioGroup1 = nullptr;  // LISTA: "Precio publico", "Lista 2", "Lista 3" store 1, 2, 3
    QButtonGroup* Listas = nullptr;
    QComboBox* DBComboBox3 = nullptr;    // IDZONA 1 to 3
    QPushButton* BZonas = nullptr;       // "&Zonas"
    QComboBox* COrden = nullptr;         // "ORDENAR POR:"
    QLabel* Lnum = nullptr;
    QPushButton* BUltimo = nullptr;      // "Ultimo N de Cliente?"
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BGuardar = nullptr;     // "&GUARDAR"
    QPushButton* BCtaCte = nullptr;      // "C&uenta Cte."
    QPushButton* BPremios = nullptr;     // "&Premios"
    QPushButton* BCerrar = nullptr;      // "&CERRAR"

    CustomerFile& file() { return file_; }

    // The commands, as their buttons run them.
    void numberNewRow();     // after a navigator button: a new row gets the next number
    void showHighestNumber();
    void sortBy(int choice);
    void save();
    void showCurrentAccount();
    void showPrizes();
    void showZones();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildCard();
    void bindFields();
    void showPriceList();
    void pickPriceList(int list);
    void openTables(bool withZones);

    Tdm& dm_;
    CustomerFile file_;
    data::FieldLinks* links_ = nullptr;
};

} // namespace backoffice
