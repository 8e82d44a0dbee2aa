/*
 * Works out the amounts of one sale line from an article, a quantity and a unit price, then turns
 * them into the text cells of a grid row. priceLine takes the offer discount off first, splits the
 * VAT out of what remains and charges the internal tax on the net part, so each step needs the one
 * before. codeEntryRow only formats the finished figures. Nothing is kept between calls.
 */
#include "sale/SaleLinePricer.h"

#include "sale/SaleSettings.h"

#include <cmath>

namespace sale {

std::optional<int> priceListFromEdlista(const QString& text)
{
    if (text == QLatin1String("1"))
        return 0;
    if (text == QLatin1String("2"))
        return 1;
    if (text == QLatin1String("3"))
        return 2;
    return std::nullopt;
}

namespace {
// Compares in tenths of a percent, so a 10.5 read as 10.4999 still matches: both round to 105.
bool sameRate(double a, double b) { return std::llround(a * 10) == std::llround(b * 10); }
} // namespace

double vatRateForUnitSale(const std::optional<double>& piva, const QString& defaultRate)
{
    // A missing rate becomes 0, which the test below accepts, so only a stored rate such as 27
    // reaches the default.
    const double p = piva.value_or(0);
    if (sameRate(p, 21) || sameRate(p, 10.5) || sameRate(p, 0))
        return p;
    return cellValue(defaultRate);
}

double vatRateForWeighedSale(const std::optional<double>& piva)
{
    const double p = piva.value_or(0);
    return sameRate(p, 10) ? 10.5 : p;
}

VatSplit splitVat(double amount, double rate)
{
    if (!(rate > 0))
        return {amount, 0};
    // The amount already includes VAT: 121 at 21 percent gives 100 net and 21 VAT.
    const double neto = amount / (1 + rate / 100);
    return {neto, neto * rate / 100};
}

Offer offerFor(const Articulo& a, double unitPrice, double quantity)
{
    // A later tier that is reached replaces the earlier one, whatever its percent. With thresholds
    // 3, 6 and 0 and a quantity of 8, tier 2 applies; the 0 switches tier 3 off.
    Offer o;
    if (a.cantMinOferta <= quantity)
        o = {1, a.descuento};
    if (a.cantMinOferta2 != 0 && a.cantMinOferta2 <= quantity)
        o = {2, a.oferta2};
    if (a.cantMinOferta3 != 0 && a.cantMinOferta3 <= quantity)
        o = {3, a.oferta3};
    o.descuento = o.tier ? unitPrice * quantity * o.percent / 100 : 0;
    o.precioNeto = o.tier ? unitPrice - o.percent * unitPrice / 100 : unitPrice;
    // At 100 percent the net price would be 0, so the unit price is put back; descuento keeps the
    // full discount.
    if (o.precioNeto == 0)
        o.precioNeto = unitPrice;
    return o;
}

int internalTaxPercent(double impint) { return int(std::trunc(impint)); }

double internalTax(double impint, double neto) { return internalTaxPercent(impint) / 100.0 * neto; }

PricedLine priceLine(const Articulo& a, const QString& descripcion, double quantity, double unitPrice,
    double vatRate, double cost, bool offers)
{
    PricedLine p;
    p.descripcion = descripcion;
    p.cantidad = quantity;
    p.precio = unitPrice;
    p.tasaIva = vatRate;
    p.importe = unitPrice * quantity;
    if (offers)
        p.oferta = offerFor(a, unitPrice, quantity);
    else
        p.oferta.precioNeto = unitPrice;
    // Four units at 30.25 make 121; a 10 percent offer leaves 108.90, which at 21 percent splits
    // into 90 net and 18.90 VAT.
    p.total = p.importe - p.oferta.descuento;
    p.iva = splitVat(p.total, vatRate);
    p.interno = internalTax(a.impint, p.iva.neto);
    p.costo = cost;
    return p;
}

double weighedCost(double costoIva, double quantity)
{
    if (quantity >= 1)
        return costoIva / quantity;
    return costoIva * quantity;
}

QString lineDescription(const QString& description, const QString& code, bool ponercodfab, bool cutTo19)
{
    // The 58 characters are counted before the code goes in front, whereas the cut to 19 includes
    // the code.
    QString d = description.left(58);
    if (ponercodfab)
        d = code + QLatin1Char(' ') + d;
    return cutTo19 ? d.left(19) : d;
}

LineaVenta codeEntryRow(const PricedLine& p, const Articulo& a, const QString& code, const LineContext& ctx)
{
    using L = LineaVenta;
    L row;
    const bool bonif = toCents(p.oferta.descuento) != 0;
    row[L::Descripcion] = bonif ? QStringLiteral("Bonif. ") + p.descripcion : p.descripcion;
    row[L::Cantidad] = quantityText(p.cantidad);
    row[L::PrecioUnitario] = quantityText(p.precio);
    row[L::Iva] = amountText(p.iva.iva);
    row[L::ImpuestoInterno] = amountText(p.interno);
    row[L::Total] = amountText(p.total);
    row[L::IdArticulo] = QString::number(a.id);
    row[L::TotalLinea] = row[L::Total];
    row[L::Neto] = amountText(p.iva.neto);
    row[L::Codigo] = code;
    row[L::Comprador] = ctx.comprador;
    // Stays blank for an article without a stored rate; TasaIva below holds the rate applied.
    row[L::IvaArticulo] = a.piva ? shortText(*a.piva) : QString();
    row[L::Costo] = amountText(p.costo);
    row[L::Cajero] = ctx.cajero;
    row[L::Oferta] = a.oferta == 1 ? QStringLiteral("1") : QString();
    row[L::PorcentajeInterno] = QString::number(internalTaxPercent(a.impint));
    row[L::TasaIva] = shortText(p.tasaIva);
    row[L::Caja] = ctx.caja;
    row[L::Descuento] = amountText(p.oferta.descuento);
    row[L::PrecioNeto] = amountText(p.oferta.precioNeto);
    return row;
}

} // namespace sale
