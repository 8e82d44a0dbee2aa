#pragma once
// "Medios de pago": closes a sale paid with a card, cheque, vouchers or another means, or partly so; the
// rest is cash. The means come from FORMADEPAGO; a means may carry a surcharge, charged on an Ostrak
// ticket or invoice. Shown without waiting by "Ctrl+M = Medios de pago".

#include "payment/PaymentByMeans.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payment {

class TFormapago : public QDialog {
    Q_OBJECT
public:
    explicit TFormapago(const document::TillSale& sale, QWidget* parent = nullptr);

    // Shown: the means read, the second one chosen, `Ltotal` from the sale screen's total.
    void FormShow();
    void NombreFPChange(); // another means chosen
    void num1Change();     // the amount paid with the means typed
    bool bt1Click();       // "&OK": true when the sale was closed
    void BitBtn2Click();   // "&Cerrar"
    void next();           // "&Siguiente"
    void previous();       // "&Anterior"

    // What storing the sale reads of this window: the current means and the two texts.
    int MEDIO() const;
    const PaymentMeansRow* currentMeans() const;
    const std::vector<PaymentMeansRow>& means() const { return means_; }
    double amountDue() const { return amountDue_; }

    QComboBox* NombreFP;
    QPushButton* BSiguiente;
    QPushButton* BAnterior;
    QLineEdit* ecomp;
    QLineEdit* edes;
    QLineEdit* num1;
    QLineEdit* num2;
    QLabel* Ltotal;
    QLabel* LPorRecargo;
    QLabel* Ltotal2;
    QLabel* Imagen;
    QPushButton* bt1;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void selectMeans(int row);
    void clearEntry();

    document::TillSale v_;
    PaymentByMeans charge_;
    std::vector<PaymentMeansRow> means_;
    double amountDue_ = 0;
    bool cargando_ = false;
};

} // namespace payment
