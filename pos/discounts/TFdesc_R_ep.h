#pragma once
// "Descuentos / Recargos" for the Epson printer: a fixed discount or surcharge on the whole sale. Shown
// without waiting by the administrator's card; keeps its option and amount between uses.

#include "discounts/AdjustmentWindow.h"

class QRadioButton;

namespace discounts {

class TFdesc_R_ep : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit TFdesc_R_ep(const document::TillSale& sale, QWidget* parent = nullptr);

    // "&Aplicar": true when applied (the window then closes).
    bool SpeedButton4Click() { return applyAndClose(); }
    AdjustmentRequest request() const override;

    QRadioButton* Rdescuento;
    QRadioButton* Rrecargo;
    QPushButton* SpeedButton4;
};

} // namespace discounts
