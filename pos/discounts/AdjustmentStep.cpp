/*
 * Applies one discount or surcharge to the open sale. The request is checked against the sale,
 * turned into an amount in pesos, sent to the printer and then added to the grid and the total.
 * The printer comes before the sale because a printed adjustment can't be taken back here, while
 * an untouched sale needs no undoing. Each refusal returns before the sale is changed.
 */
#include "discounts/AdjustmentStep.h"

#include "document/DocumentPrinter.h"
#include "fiscal/FiscalError.h"
#include "ui/DialogService.h"

namespace discounts {

namespace {

using L = sale::LineaVenta;
using sale::amountText;

QString money(double v) { return QStringLiteral("$ ") + amountText(v); }

} // namespace

bool AdjustmentStep::isArticleLine(const sale::LineaVenta& line)
{
    // Adjustment lines are kept out by their empty code, since line() never sets one; a surcharge
    // has a positive total and would pass the other test. A discount line fails on both.
    return line.isLine() && !line[L::Codigo].isEmpty() && sale::toCents(sale::cellValue(line[L::Total])) > 0;
}

sale::LineaVenta AdjustmentStep::line(double amount, bool discount, const QString& cajero, const QString& caja)
{
    L row;
    row[L::Descripcion] = discount ? QStringLiteral("DESCUENTO") : QStringLiteral("RECARGO");
    // One amount: quantity 1, so that quantity x price is the line's total when stored.
    row[L::Cantidad] = QStringLiteral("1.00");
    // The unit price stays positive and only the total carries the sign: a discount of 50 has
    // price 50 and total -50.
    row[L::PrecioUnitario] = amountText(amount);
    row[L::Total] = amountText(discount ? -amount : amount);
    // These cells get a zero so that no numeric cell listed here is left empty.
    for (int col : {int(L::Iva), int(L::ImpuestoInterno), int(L::IdArticulo), int(L::TotalLinea), int(L::Costo),
             int(L::PorcentajeInterno), int(L::TasaIva)})
        row[col] = QStringLiteral("0");
    row[L::Cajero] = cajero;
    row[L::Oferta] = QStringLiteral("1");
    // The till the line is stored under.
    row[L::Caja] = caja;
    return row;
}

void AdjustmentStep::refuse(const QString& text) { ui::DialogService::instance().warning(parent_, text); }

bool AdjustmentStep::applyTo(const document::TillSale& sale, const AdjustmentRequest& r, QWidget* parent)
{
    bool applied = false;
    // The result comes back through a captured local, and it stays false if the step is not
    // carried out.
    sale.run([&] { applied = AdjustmentStep(sale.state, sale.options, parent).apply(r); });
    return applied;
}

bool AdjustmentStep::apply(const AdjustmentRequest& r)
{
    const QString kind = r.discount ? QStringLiteral("descuento") : QStringLiteral("recargo");
    if (!s_.Chk_estado) {
        refuse(QStringLiteral("No hay un comprobante abierto: abra un ticket o una factura antes de aplicar un %1.")
                   .arg(kind));
        return false;
    }
    const QString typed = r.amount.trimmed();
    // A blank field is treated as not a number here, without asking readCell.
    const std::optional<double> value = typed.isEmpty() ? std::nullopt : sale::readCell(typed);
    if (!value) {
        refuse(QStringLiteral("El monto o porcentaje \"%1\" no es un número.").arg(typed));
        return false;
    }
    if (*value < 0) {
        refuse(QStringLiteral("El monto o porcentaje no puede ser negativo."));
        return false;
    }

    const double total = s_.total();
    const bool lastItem = r.target == AdjustmentTarget::LastItem;
    double itemAmount = 0;
    if (lastItem) {
        const int row = s_.fila;
        // The range is checked first, because the row number may be negative and is then converted
        // to an unsigned index.
        if (row < 0 || row >= int(s_.Grid1.size()) || !isArticleLine(s_.Grid1[std::size_t(row)])) {
            refuse(QStringLiteral("El último ítem de la venta no es un artículo: no se le puede aplicar un %1.").arg(kind));
            return false;
        }
        itemAmount = sale::cellValue(s_.Grid1[std::size_t(row)][L::Total]);
    }
    const double base = lastItem ? itemAmount : total;
    // In cents, so that the printer, the line and the total carry the same amount.
    const double amount = sale::toCents(r.mode == AdjustmentMode::Percent ? *value * base / 100 : *value) / 100.0;
    // Comparing whole cents keeps floating-point noise from refusing a discount equal to the item,
    // which is allowed. Surcharges have no upper limit.
    if (r.discount && lastItem && sale::toCents(amount) > sale::toCents(itemAmount)) {
        refuse(QStringLiteral("El descuento de %1 supera el importe del último artículo (%2).")
                   .arg(money(amount), money(itemAmount)));
        return false;
    }
    // This applies to last-item discounts as well, so that neither kind can take the sale below
    // zero.
    if (r.discount && sale::toCents(amount) > sale::toCents(total)) {
        refuse(QStringLiteral("El descuento de %1 supera el total de la venta (%2).").arg(money(amount), money(total)));
        return false;
    }

    printers::DocumentAdjustment a;
    a.texto = r.printerText;
    a.monto = amount;
    a.descuento = r.discount;
    a.ultimoItem = lastItem;
    document::DocumentPrinter printer(s_, o_);
    try {
        const auto doc = printer.document();
        // False means this printer has no adjustments at all; a printer that fails throws instead
        // and is reported as an error below.
        if (!doc->adjustment(s_.LLetra, a)) {
            refuse(QStringLiteral("La impresora en uso no admite descuentos ni recargos."));
            return false;
        }
    } catch (const fiscal::FiscalError& e) {
        ui::DialogService::instance().error(parent_,
            QStringLiteral("La impresora no aceptó el %1: %2\nLa venta no cambió.").arg(kind, e.message()));
        return false;
    }

    // From here on the printer has accepted the adjustment, so nothing may refuse it any more. The
    // new total starts from the one read before the line was inserted, so the amount is counted
    // once.
    const L added = line(amount, r.discount, s_.p1, o_.ncaja);
    s_.insertLine(added, {added[L::Descripcion], added[L::Total]});
    s_.setTotal(r.discount ? total - amount : total + amount);
    return true;
}

} // namespace discounts
