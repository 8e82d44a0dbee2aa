#pragma once
// What the two discount windows share: "Descuentos / Recargos" on top of the sale screen, the amount
// field `Epor`, the apply and close buttons, and the apply that runs the adjustment on the sale and
// closes the window once it went through.

#include "discounts/AdjustmentStep.h"
#include "document/TillSale.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace discounts {

class AdjustmentWindow : public QDialog {
    Q_OBJECT
public:
    // The adjustment the controls describe.
    virtual AdjustmentRequest request() const = 0;

    QLineEdit* Epor;
    QPushButton* BCerrar;

protected:
    AdjustmentWindow(const document::TillSale& sale, const QString& objectName, QWidget* parent);

    // The amount field under its label, then the controls that follow go below it.
    void addAmount(const QString& caption);
    // "&Aplicar" (named `applyName`) and "&Cerrar" at the bottom; neither is a default button, so Enter
    // in a field never applies by itself.
    QPushButton* addButtons(const QString& applyName);
    // True when applied (the window is then closed).
    bool applyAndClose();

    void showEvent(QShowEvent* event) override;

    document::TillSale v_;
    QVBoxLayout* main_;
};

} // namespace discounts
