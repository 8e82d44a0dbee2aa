#pragma once
// "Cuentas Corrientes": the customer's document number typed and validated (Enter), the credit shown,
// Ins charges the sale to the account, Del abandons it through the cancel panel, Ctrl+C leaves the
// dialog. Modeless beside the sale screen.

#include "account/AccountSale.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace account {

// What the dialog runs on the sale screen and its windows.
struct AccountWindows {
    std::function<void()> search; // TFBUSCACLI
    std::function<void()> cancel; // the sale screen's cancel panel (F6)
    std::function<store::DialogValues()> dialogValues; // the sale screen writer's source (the seller)
    std::function<void()> stored;                      // the sale stored
};

class TFcc : public QDialog {
    Q_OBJECT
public:
    TFcc(const document::TillSale& sale, pos::TillOptions& options, AccountWindows windows, QWidget* parent = nullptr);

    // F11, "F11 = A Cta. Corriente" and "Cuenta Cte": the dialog shown, no customer validated yet.
    void open();
    void bcliClick();          // Enter in Enombre, "Enter = Validar"
    void BINSClick();          // Ins, "Ins = Insertar a Cta Cte"
    void BANULAClick();        // Del, "Del = Anular venta"
    void SpeedButton1Click();  // Ctrl+C, "CTRL+C = Continuar"
    // The search window's choice: its document number validated ("" when it was closed without one).
    void chooseDocument(const QString& documen);

    AccountSale& account() { return account_; }

    QLineEdit* Enombre;
    QLabel* Lnombre;
    QLabel* Lcuit;
    QLabel* Lres;
    QLabel* CREMAX;
    QLabel* DISPONIBLE;
    QLineEdit* DBEdit1;
    QLabel* DBText1;
    QPushButton* bcli;
    QPushButton* BINS;
    QPushButton* BANULA;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Insertar1; // "Insertar a Cta Cte"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showView();

    AccountSale account_;
    AccountWindows windows_;
};

} // namespace account
