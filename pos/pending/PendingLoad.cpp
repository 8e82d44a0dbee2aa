/*
 * Turns the stored lines of a pending sale into sale-grid rows with one query, in the order of
 * their DETALLE keys. Quantity, price and tax come from the stored line, while name, rate and cost
 * come from the article as it is now. Figures are stored as text, the form the grid's cells take.
 */
#include "pending/PendingLoad.h"

namespace pending {

namespace {

// One statement for the lines and their articles; a line whose article is gone still loads.
const QString kLines = QStringLiteral(
    "select D.ID, D.CANTIDAD, D.CODFAB, D.IDART, D.IVA, D.PRUN, D.ARTZIP, A.ARTICULO, A.NOMBREPRO, "
    "A.CODFAB as ART_CODFAB, A.PIVA, A.COSTO_IVA "
    "from DETALLE D left join ARTICULOS A on A.ID = D.IDART where D.IDFAC = :ID1 order by D.ID");

} // namespace

std::vector<sale::LineaVenta> pendingLines(db::Transaction& tr, int saleId, const LoadOptions& o)
{
    using L = sale::LineaVenta;
    using sale::amountText;
    using sale::shortText;
    db::Query q(tr, kLines);
    q.setParam("ID1", saleId);
    q.exec();
    std::vector<L> rows;
    while (q.next()) {
        const double cantidad = q.asDouble(QStringLiteral("CANTIDAD"));
        const double prun = q.asDouble(QStringLiteral("PRUN"));
        const double iva = q.asDouble(QStringLiteral("IVA"));
        const QVariant storedRate = q.value(QStringLiteral("PIVA"));
        // The rate is null when the article is gone or has none set; 21 is then used, whereas a
        // stored 0 is kept.
        const double piva = storedRate.isNull() ? 21 : storedRate.toDouble();
        QString articulo = q.asString(QStringLiteral("ARTICULO"));
        // The name falls back in steps: the article's own, then the text saved with the line, then
        // "ARTICULO " and the article number.
        if (articulo.isEmpty())
            articulo = q.asString(QStringLiteral("ARTZIP"));
        if (articulo.isEmpty())
            articulo = QStringLiteral("ARTICULO ") + shortText(q.asDouble(QStringLiteral("IDART")));
        L row;
        // This key tells a loaded line from one entered at the till, and the send to the printer
        // uses it to avoid repeats.
        row.detalle = q.value(QStringLiteral("ID")).toLongLong();
        row[L::Descripcion] = o.ponercodfab ? q.asString(QStringLiteral("ART_CODFAB")) + QLatin1Char(' ') + articulo
                                            : articulo;
        row[L::Cantidad] = shortText(cantidad);
        row[L::PrecioUnitario] = amountText(prun);
        row[L::Iva] = amountText(iva);
        row[L::ImpuestoInterno] = QStringLiteral("0");
        // Example: quantity 3 at 12.50 gives 37.50.
        row[L::Total] = amountText(cantidad * prun);
        row[L::IdArticulo] = shortText(q.asDouble(QStringLiteral("IDART")));
        row[L::TotalLinea] = amountText(prun);
        // The line's tax is an amount per unit contained in the price: 121.00 with 21.00 of tax
        // leaves 100.00 net.
        row[L::Neto] = amountText(prun - iva);
        row[L::Codigo] = q.asString(QStringLiteral("CODFAB"));
        row[L::Comprador] = q.asString(QStringLiteral("NOMBREPRO"));
        row[L::IvaArticulo] = shortText(piva);
        // Read by storing: cost, internal-tax percent, rate, till and discount of the line.
        row[L::Costo] = amountText(q.asDouble(QStringLiteral("COSTO_IVA")));
        row[L::PorcentajeInterno] = QStringLiteral("0");
        row[L::TasaIva] = shortText(piva);
        row[L::Caja] = o.caja;
        row[L::Descuento] = amountText(0);
        row[L::PrecioNeto] = amountText(prun);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace pending
