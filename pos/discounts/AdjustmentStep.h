#pragma once
// The cashier's discount or surcharge at the end of a sale (Alt+D), on the one sale state: checked, sent
// to the printer of the open document first and, only once the printer took it, added as a "DESCUENTO"
// or "RECARGO" line at the insertion row with the total changed by the same amount. A refusal shows its
// reason and changes nothing.

#include "document/DocumentOptions.h"
#include "document/TillSale.h"
#include "sale/SaleState.h"

#include <QString>

class QWidget;

namespace discounts {

enum class AdjustmentTarget { LastItem, General };
enum class AdjustmentMode { Fixed, Percent };

struct AdjustmentRequest {
    AdjustmentTarget target = AdjustmentTarget::General;
    bool discount = true; // else a surcharge
    AdjustmentMode mode = AdjustmentMode::Fixed;
    QString amount;      // as typed: pesos, or a percentage
    QString printerText; // what the printer prints for it
};

class AdjustmentStep {
public:
    AdjustmentStep(sale::SaleState& state, document::DocumentOptions& options, QWidget* parent = nullptr)
        : s_(state), o_(options), parent_(parent)
    {
    }

    // True when the adjustment is on the printer and on the sale.
    bool apply(const AdjustmentRequest& r);
    // The same as a step of the sale screen, so that the screen shows the sale after it.
    static bool applyTo(const document::TillSale& sale, const AdjustmentRequest& r, QWidget* parent);

    // A line the cashier's adjustment can go on: an article line (a code or a manual line), not another
    // adjustment nor a voucher.
    static bool isArticleLine(const sale::LineaVenta& line);
    // The grid line of an adjustment of `amount` pesos.
    static sale::LineaVenta line(double amount, bool discount, const QString& cajero, const QString& caja);

private:
    void refuse(const QString& text);

    sale::SaleState& s_;
    document::DocumentOptions& o_;
    QWidget* parent_;
};

} // namespace discounts
