#pragma once
// How one sale line is priced: VAT rate, VAT split, internal tax, quantity offers and the printed
// description. Plain arithmetic on an article and a quantity; no window, no printer, no database.

#include "sale/ArticleLookup.h"
#include "sale/LineaVenta.h"

#include <QString>

namespace sale {

// The article's PIVA when it is 21, 10.5 or 0, else the default rate (`Editiva1`).
double vatRateForUnitSale(const std::optional<double>& piva, const QString& defaultRate);
// Weighed articles take PIVA as stored, 10 read as 10.5.
double vatRateForWeighedSale(const std::optional<double>& piva);

struct VatSplit {
    double neto = 0;
    double iva = 0;
};
// VAT contained in an amount that includes it. A rate of 0 (or below) has no VAT.
VatSplit splitVat(double amount, double rate);

struct Offer {
    int tier = 0;          // 0 none, 1 to 3
    double percent = 0;
    double descuento = 0;  // unit price x quantity x percent / 100
    double precioNeto = 0; // unit price after the offer (the unit price when that would be 0)
};
// The highest threshold reached wins; a first threshold of 0 always applies.
Offer offerFor(const Articulo& a, double unitPrice, double quantity);

// IMPINT read as a whole percent of the line's net amount, once for the whole line.
int internalTaxPercent(double impint);
double internalTax(double impint, double neto);

struct PricedLine {
    QString descripcion;     // printed text, without the offer prefix
    double cantidad = 0;
    double precio = 0;       // unit price before the offer
    double tasaIva = 0;      // rate applied
    double importe = 0;      // unit price x quantity
    Offer oferta;
    double total = 0;        // importe - discount
    VatSplit iva;            // of the total after the discount
    double interno = 0;
    double costo = 0;
};

// Prices a line: the VAT split and the internal tax work on the amount after the offer discount.
// Without offers (search pick) the line keeps its full amount.
PricedLine priceLine(const Articulo& a, const QString& descripcion, double quantity, double unitPrice,
    double vatRate, double cost, bool offers = true);

// The cost column of a weighed line: COSTO_IVA divided by the weight from 1 kg up, multiplied below.
double weighedCost(double costoIva, double quantity);

// The first 58 characters of the description, after the code and a blank when `ponercodfab` is ticked;
// cut to 19 characters when items go to a printer that only takes short texts.
QString lineDescription(const QString& description, const QString& code, bool ponercodfab, bool cutTo19);

struct LineContext {
    QString comprador; // `Ednombre`
    QString cajero;    // `p1`
    QString caja;      // `ncaja`
};

// The grid row of a code entry.
LineaVenta codeEntryRow(const PricedLine& p, const Articulo& a, const QString& code, const LineContext& ctx);

} // namespace sale
