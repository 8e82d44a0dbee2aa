/*
 * Builds the negative line that takes an article or a printed item back out of a sale, and adds it
 * to the sale's state. The amounts come either from an article with quantity and price or from an
 * existing line; both forms stay positive until build turns the sign.
 */
#include "returns/ReturnLine.h"

#include "sale/SaleState.h"

namespace returns {

using sale::LineaVenta;

ReturnLineInput ReturnLine::forArticle(const sale::Articulo& a, double cantidad, double precio)
{
    ReturnLineInput in;
    in.cantidad = sale::amountText(cantidad);
    // Quantity 2 at 12.10 gives 24.20, which build writes as -24.20 in the line's total. An
    // article without a rate counts as 0 %.
    in.bruto = cantidad * precio;
    in.piva = a.piva.value_or(0);
    in.iva = sale::splitVat(in.bruto, in.piva);
    in.idArticulo = QString::number(a.id);
    in.porcentajeInterno = sale::internalTaxPercent(a.impint);
    return in;
}

ReturnLineInput ReturnLine::mirroring(const LineaVenta& item)
{
    ReturnLineInput in;
    in.cantidad = item[LineaVenta::Cantidad];
    in.bruto = sale::cellValue(item[LineaVenta::Total]);
    // The stored split is taken over, not worked out again, so rounding cannot make the two lines
    // differ.
    in.iva = {sale::cellValue(item[LineaVenta::Neto]), sale::cellValue(item[LineaVenta::Iva])};
    in.piva = sale::cellValue(item[LineaVenta::TasaIva]);
    // An empty id becomes "0", the same value a line without an article has by default.
    in.idArticulo = item[LineaVenta::IdArticulo].isEmpty() ? QStringLiteral("0") : item[LineaVenta::IdArticulo];
    in.porcentajeInterno = int(sale::cellValue(item[LineaVenta::PorcentajeInterno]));
    return in;
}

LineaVenta ReturnLine::build(const ReturnLineInput& in)
{
    using L = LineaVenta;
    L row;
    row[L::Descripcion] = in.descripcion;
    row[L::Cantidad] = in.cantidad;
    row[L::PrecioUnitario] = sale::amountText(-in.bruto);
    row[L::Iva] = sale::amountText(-in.iva.iva);
    row[L::ImpuestoInterno] = QStringLiteral("0");
    row[L::Total] = sale::amountText(-in.bruto);
    row[L::IdArticulo] = in.idArticulo;
    row[L::TotalLinea] = sale::amountText(-in.bruto);
    row[L::Neto] = sale::amountText(in.iva.neto);
    row[L::Codigo] = in.codigo;
    row[L::Comprador] = in.comprador;
    row[L::IvaArticulo] = sale::amountText(in.piva);
    row[L::Costo] = QStringLiteral("0.00");
    row[L::Cajero] = in.cajero;
    row[L::PorcentajeInterno] = QString::number(in.porcentajeInterno);
    row[L::TasaIva] = sale::amountText(in.piva);
    row[L::Caja] = in.caja;
    return row;
}

std::vector<int> ReturnLine::itemRows(const sale::SaleState& state)
{
    std::vector<int> rows;
    for (int r = int(state.Grid1.size()) - 1; r >= 0; --r) {
        const LineaVenta& l = state.Grid1[std::size_t(r)];
        // Compared in whole cents, so a remainder below half a cent is no item. With rows 0 to 3
        // and a return in row 1, the result is 3, 2, 0, and item number 1 is row 3.
        if (l.isLine() && sale::toCents(sale::cellValue(l[LineaVenta::Total])) > 0)
            rows.push_back(r);
    }
    return rows;
}

void ReturnLine::add(sale::SaleState& state, const LineaVenta& line)
{
    state.appendLine(line, {line[LineaVenta::Descripcion], line[LineaVenta::Total]});
    // Summed after the append, so the new line counts. If it brings the sale to zero or below,
    // both buttons go off.
    const double total = state.linesTotal();
    state.setTotal(total);
    state.BTotalEnabled = state.BTN_KalvoEnabled = sale::toCents(total) > 0;
    state.EcodEnabled = false;
    state.EdCantEnabled = false;
    state.eiva = sale::amountText(state.vatOfLines());
}

} // namespace returns
