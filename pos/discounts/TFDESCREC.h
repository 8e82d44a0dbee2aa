#pragma once
// "Descuentos / Recargos" for the Ostrak printers and the plain ticket printer: a discount or surcharge
// on the last item or the whole sale, as a fixed amount or a percentage. Shown without waiting by the
// administrator's card; keeps its option, mode and amount between uses.

#include "discounts/AdjustmentWindow.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace discounts {

class TFDESCREC : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit TFDESCREC(const document::TillSale& sale, QWidget* parent = nullptr);

    enum Opcion { DescuentoUltimo = 0, RecargoUltimo = 1, DescuentoGeneral = 2, RecargoGeneral = 3 };
    int option() const;
    void setOption(int opcion);
    bool isPercent() const;

    // "&Aplicar": true when applied (the window then closes).
    bool aplicClick() { return applyAndClose(); }
    // Enter in the amount field: applies, then the field goes back to 0.
    void EporEnter();
    AdjustmentRequest request() const override;

    QGroupBox* RGrup;
    QRadioButton* RGrupItems[4];
    QRadioButton* Rfijo;
    QRadioButton* Rporcentaje;
    QPushButton* aplic;

private:
    QButtonGroup* opciones_;
};

} // namespace discounts
