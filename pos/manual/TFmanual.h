#pragma once
// "Ingreso Manual": adds a sale line typed by hand (quantity, description or category, price, VAT
// choice) or an article picked in the search window, printed as an item and added to the sale once the
// printer took it. It also holds the seller and talon of the sale being built, which storing reads.
// F4 and "VENTA &MANUAL" show it without waiting; so does the unknown code's Yes.

#include "manual/ManualLine.h"

#include "document/TillSale.h"
#include "sale/LinePrompts.h"
#include "sale/SaleLineEntry.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pos {
class TillOptions;
}
namespace ui {
class TouchKeyboard;
}

namespace manual {

class TFsinfinder;

// What the search window hands over when an article is picked.
struct PickedArticle {
    QString artzip, codfab, nombrepro;
    qint64 id = 0;
    double precio = 0, costo = 0, impint = 0;
};

class TFmanual : public QDialog {
    Q_OBJECT
public:
    TFmanual(const document::TillSale& sale, pos::TillOptions& options, ui::TouchKeyboard* keyboard,
        QWidget* parent = nullptr);
    ~TFmanual() override;

    void setSearchWindow(TFsinfinder* search) { search_ = search; }

    void FormShow();
    void FormClose();
    // "VENTA &MANUAL" on the sale screen: the seller and talon of a sale that is not a loaded pending
    // one, then the window.
    void openForSale();
    // Enter and Insert of the pending list: the seller and talon it gives the sale being built, then the
    // window.
    void openForPending(const QString& seller, const QString& talon);
    // Esc of the pending list: the cashier sells again.
    void sellerIsCashier();
    // A sale stored: the next one is the cashier's, on no talon.
    void saleEnded();
    bool okClick();        // adds the line; true when it was added
    void BitBtn2Click();   // "&CERRAR" and Escape
    void search();         // Enter in Edit5 and "&Buscar artículo"
    void f9FromControl();  // F9 in Edit3, eart, the VAT choice or Edit5
    void f9FromWindow();   // F9 with no control focused
    // The search window's pick.
    void takeArticle(const PickedArticle& a);

    QLineEdit* Edit3;      // CANTIDAD
    QComboBox* eart;       // DESCRIPCION / RUBRO
    QDoubleSpinBox* Pu;    // PRECIO
    QSpinBox* i;           // TIPO IVA
    QLineEdit* Edit5;      // BUSCAR POR DESCRIPCION
    QCheckBox* CHKCF;      // &POR  CODIGO
    QLineEdit* ECOV;       // VENDEDOR
    QLineEdit* ETALON;
    QLineEdit* EVEN;
    QLineEdit* PROVEEDOR;
    QLineEdit* ECOD;
    QLineEdit* ID;
    QLineEdit* EINT;
    QLineEdit* pcosto;
    QPushButton* SpeedButton1; // &Buscar artículo
    QPushButton* SpeedButton2; // Teclado virtual
    QPushButton* BitBtn2;      // &CERRAR
    QPushButton* ok;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class NoPrompts : public sale::LinePrompts {
    public:
        std::optional<double> askPrice(QWidget*) override { return std::nullopt; }
        std::optional<double> askQuantity(QWidget*) override { return std::nullopt; }
        void resetPrice() override {}
    };

    void createControls();
    void loadCategories();
    void resetEntry(); // after a line
    void escapePrice();
    bool quantityBelowMinimum(const QString& message);
    void total(bool closeFirst);
    ManualContext context() const;

    document::TillSale sale_;
    pos::TillOptions& options_;
    ui::TouchKeyboard* keyboard_;
    TFsinfinder* search_ = nullptr;
    NoPrompts prompts_;
    sale::SaleLineEntry entry_;
    double impint_ = 0; // of the article picked for the line being typed
    bool listSeller_ = false; // the seller came from the pending list and outlives a showing
};

} // namespace manual
