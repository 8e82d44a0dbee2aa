#include "manual/ManualLine.h"

#include "sale/SaleLinePricer.h"

namespace manual {

std::optional<double> manualQuantity(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return sale::readCell(text);
}

double manualRate(int tipoIva)
{
    switch (tipoIva) {
    case 0: return 0;
    case 1: return 10.5;
    default: return 21;
    }
}

ManualLine buildManualLine(const ManualInput& in, double cantidad, const ManualContext& ctx)
{
    using L = sale::LineaVenta;
    const double rate = manualRate(in.tipoIva);
    const double gross = in.precio * cantidad;
    const sale::VatSplit v = sale::splitVat(gross, rate);
    const QString base = in.descripcion.trimmed().isEmpty() ? ctx.sinNombre : in.descripcion;
    // The code entry's rule: the code before the text when asked, short texts for the printers that need them.
    const QString descripcion = sale::lineDescription(base, in.codigo, ctx.ponercodfab, ctx.cutTo19);

    ManualLine m;
    L& row = m.row;
    row[L::Descripcion] = descripcion;
    row[L::Cantidad] = sale::shortText(cantidad);
    row[L::PrecioUnitario] = sale::amountText(in.precio);
    row[L::Iva] = sale::amountText(v.iva);
    row[L::ImpuestoInterno] = in.interno;
    row[L::Total] = row[L::TotalLinea] = sale::amountText(gross);
    row[L::IdArticulo] = in.id;
    row[L::Neto] = sale::amountText(v.neto);
    row[L::Codigo] = in.codigo;
    row[L::Comprador] = ctx.comprador;
    row[L::IvaArticulo] = sale::shortText(rate);
    row[L::Costo] = sale::amountText(in.costo);
    row[L::Cajero] = ctx.cajero;
    // The tax totals group lines by this column: the picked article's own, as a code entry writes it.
    row[L::PorcentajeInterno] = QString::number(sale::internalTaxPercent(in.impint));
    row[L::TasaIva] = sale::amountText(rate);
    row[L::Caja] = ctx.caja;
    m.item = {descripcion, in.codigo, cantidad, in.precio, rate, 0};
    m.iva = v.iva;
    return m;
}

} // namespace manual
