#pragma once
// The sale screen: owns the program's database connection and the sale being built; Grid1 and
// MiniGrid1 show the sale's lines.

#include "connection/HostDatabase.h"
#include "sale/SaleState.h"

#include <QMainWindow>
#include <QSet>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QTimer;

namespace pos {

class SaleFlow;
class SaleScreenView;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Events under their names; Qt's events call them.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormHide();
    // Sees every key for this window before the focused control does (key preview). True when the key
    // ran a step of the form's key table; that key is then taken, so one press runs one step.
    bool FormKeyDown(QKeyEvent* event);

    // True when column 0 of Grid1 in that row is not empty.
    bool FilaConDescripcion(int row) const;
    // Sizes the sale screen (the display itself is left alone here).
    bool CambiarResolucion(int width, int height);

    // The program ends after start-up when the database or the login failed.
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // Alt+S: the closing question, then the screen is closed.
    void exitClick();
    void toggleFotos();      // Alt+V
    void enterCash();        // F5: cash field 0, yellow, focused
    void enterCashF8();      // F8: the same with the field enabled and the code emptied
    void focusCash();        // Alt+G
    void focusCode();        // F2: code field emptied and focused while enabled
    void focusQuantity();    // F3
    void gridEnter();        // Enter in a grid: quantity 1, code field emptied and focused
    void emptySaleGrids();   // Del: both grids emptied; total, VAT and printer untouched
    void deleteLine();       // Ctrl+Del: the selected lines removed, the total recomputed
    void codeEnter();        // Enter in Ecod (and leaving it) with a code typed
    void ticketKey();        // F12
    void ticketClick();      // "Ticket"
    void invoiceKey();       // F10
    void invoiceClick();     // "FACTURA"
    void quoteOpen();        // F1, Ctrl+P, "Presupuesto"
    void totalStep();        // F9, "F9 = TOTAL": the code emptied and focused, then the total
    void cashEnter();        // Enter in Editpagopar: the payment with change
    void reprint();          // "Re-Imprimir"
    void openDrawer();       // Ctrl+Alt+A
    void bottleVoucher();    // Ctrl+E and the bottle-voucher button
    void deliveryNote();     // Ctrl+F12
    void paymentMeans();     // Ctrl+M, "Ctrl+M = Medios de pago"
    void cancelSale();       // F6, "F6 = CANCELAR"
    void scaleWindow();      // F7 and the scale button
    void returnsWindow();    // "F5 = DEVOLUCION"
    void discountPrompt();      // Alt+D: the administrator's card, then the discount window
    void manualSale();       // F4, "F4 = BUSCAR", "VENTA &MANUAL"
    void showTouchKeyboard(); // Ctrl+T
    void kalvo();            // Ctrl+F1, "Ctrl+F1= Kalvo"
    void chooseBarcodeSearch(); // Ctrl+F2
    void chooseExtraSearch();   // Ctrl+F3
    void showOptions();         // Shift+F7
    void pendingSales();        // Ctrl+F4 "Pendientes"
    void accountSale();         // F11, "F11 = A Cta. Corriente": the current-account dialog
    void sendToFiscalPrinter(); // Ctrl+Alt+F "Mandar a impresor Fiscal"

    // The article column the price fields show for the chosen list: "prun", "prun2" or "prun3".
    QString priceColumn() const { return priceColumn_; }
    void setPriceColumn(const QString& column) { priceColumn_ = column; }
    // The article column descriptions come from: "ARTICULO", or "ARTZIP" with long descriptions.
    QString descriptionColumn() const { return descriptionColumn_; }

    // The loaded picture of the photo panel's logo, for the options' photo view.
    bool loadLogo();

    // The menu entry of the key map under that name (pop-up or main menu).
    QAction* menuAction(const QString& name) const;

    // The sale's steps behind the keys and buttons.
    SaleFlow& saleFlow() { return *flow_; }

    // The sale being built.
    sale::SaleState& saleState() { return state_; }

    // Database.
    connection::HostDatabase DB;

    // Menus.
    QMenuBar* MainMenu1;
    QMenu* PopupMenu1;

    // Sale grid and photo panel.
    QTableView* Grid1;
    QTableView* MiniGrid1;
    QFrame* Panel4;
    QLabel* Imagen1;
    QLabel* Imglogo;
    QLabel* LabDescripcion;
    QLineEdit* PRE;
    QLabel* Label16;
    QLabel* Label15;

    // Sale state.
    QLabel* LabTOTAL;
    QLabel* Label25;
    QDoubleSpinBox* Editpagopar;
    QLabel* LabelEntrega; // "F8 ENTRE&GA"
    QLineEdit* Ecod;
    QDoubleSpinBox* EdCant;
    QLabel* LLetra;
    QCheckBox* Chk_estado;
    QCheckBox* edita;
    QLabel* LNFAC;
    QLineEdit* eiva;
    QLineEdit* Edlista;
    QCheckBox* ChkPag;
    QLineEdit* Ednombre;
    QLineEdit* EdCuit;
    QLineEdit* DOMICILIO;
    QComboBox* Comboiva;
    QComboBox* Combodoc;
    QLineEdit* NUMCLI;
    QLineEdit* p1;
    QLineEdit* p2;
    QLabel* LESTADO;
    QLabel* Labelcodigo;
    QLabel* TEXTO_ENCABEZADO;
    QFrame* Panel3;
    QFrame* Panel_img1;
    QFrame* Panel_img2;
    QLabel* imgenv;
    QLabel* Imgenv2;
    QLineEdit* Edit1;

    // Buttons.
    QPushButton* BTotal;
    QPushButton* BTN_Kalvo;
    QPushButton* bticket;
    QPushButton* Bfactu;
    QPushButton* presupuesto;
    QPushButton* BBuscar;      // "F4 = BUSCAR"
    QPushButton* BManual;      // "VENTA &MANUAL"
    QPushButton* BDevolucion;  // "F5 = DEVOLUCION"
    QPushButton* BCancelar;    // "F6 = CANCELAR"
    QPushButton* BCtaCte;      // "F11 = A Cta. Corriente"
    QPushButton* BOpciones;    // "Shift+F7= OPCIONES"
    QPushButton* BDtoRec;      // "ALT + &D = Dto / Rec."
    QPushButton* BSalir;       // "ALT+ &S = SALIR"
    QPushButton* BReimprimir;  // hidden: "Re-Imprimir"
    QPushButton* BFotos;       // "&V"
    QLabel* LabelFotos;        // "ALT+ &V = FOTOS"
    QPushButton* Bmedios;      // "Ctrl+M = Medios de pago"
    QPushButton* BEnvases;     // bottle voucher
    QPushButton* BTN_balanza;
    QLabel* Labelbalanza;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createSaleArea(QWidget* area);
    void createPhotoPanel(QWidget* area);
    void createButtons(QWidget* area);
    void createMenus();
    void bindKeys();
    void hideBottleNotice();
    bool openDatabase();
    bool runLogin();
    void applyKiosk();
    void endProgram(int code);

    sale::SaleState state_;
    std::unique_ptr<SaleScreenView> view_; // shows state_ on the widgets
    std::unique_ptr<SaleFlow> flow_;
    QTimer* blink_ = nullptr;
    QString priceColumn_ = QStringLiteral("prun");
    QString descriptionColumn_ = QStringLiteral("ARTICULO");
    bool inShow_ = false;
    bool shownOnce_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
};

} // namespace pos
