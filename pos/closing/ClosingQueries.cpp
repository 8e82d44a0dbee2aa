/*
 * Reads the figures of the closings on the caller's transaction and writes nothing: the company,
 * one shift's sales and fund, a day's figures for a till, and the amounts by category. Queries
 * over FACTURAS share one rule for what counts as a sale. takings() adds that rule to the SQL and
 * bindTakings() fills its parameters, so the two always go together, both steered by
 * quotesAreSales_.
 */
#include "closing/ClosingQueries.h"

#include "schema/ValueCodes.h"

namespace closing {

ClosingQueries::ClosingQueries(db::Transaction& transaction, bool quotesAreSales)
    : tr_(transaction), quotesAreSales_(quotesAreSales)
{
}

// Returns conditions starting with " and", so the SQL before them must already hold a where with a
// condition. The argument is the alias of FACTURAS in that query: "F" gives "coalesce(F.NCUPON,
// '') <> :cierre". Without coalesce a null NCUPON or PENDIENTE would make the comparison unknown
// and drop the sale from the sums.
QString ClosingQueries::takings(const QString& a) const
{
    QString terms = QStringLiteral(" and coalesce(%1.NCUPON, '') <> :cierre and coalesce(%1.PENDIENTE, 0) <> :pendiente")
                        .arg(a);
    // Has to be the same test as in bindTakings(): the parameter exists in the SQL only when this
    // term was added.
    if (!quotesAreSales_)
        terms += QStringLiteral(" and coalesce(%1.NCUPON, '') <> :presupuesto").arg(a);
    return terms;
}

// To be called before exec() on each query whose text includes takings().
void ClosingQueries::bindTakings(db::Query& q) const
{
    q.setParam(QStringLiteral("cierre"), QString::fromUtf8(codes::document::ShiftClosing));
    q.setParam(QStringLiteral("pendiente"), codes::pending::Pending);
    if (!quotesAreSales_)
        q.setParam(QStringLiteral("presupuesto"), QString::fromUtf8(codes::document::Quote));
}

// Returns empty strings when EMPRESAS has no row; a database error goes to the caller.
Company ClosingQueries::company()
{
    db::Query q(tr_, QStringLiteral("select first 1 NOMBRE, DOMICILIO, CIUDAD, TELEFONOS, CUIT, INGBRUT "
                                    "from EMPRESAS order by ID"));
    q.exec();
    Company c;
    if (q.next()) {
        c.NOMBRE = q.asString(QStringLiteral("NOMBRE"));
        c.DOMICILIO = q.asString(QStringLiteral("DOMICILIO"));
        c.CIUDAD = q.asString(QStringLiteral("CIUDAD"));
        c.TELEFONOS = q.asString(QStringLiteral("TELEFONOS"));
        c.CUIT = q.asString(QStringLiteral("CUIT"));
        c.INGBRUT = q.asString(QStringLiteral("INGBRUT"));
    }
    return c;
}

// Both ends of the shift are exclusive: with an opening at 08:00:00, a sale at 08:00:00 is left
// out and one at 08:00:01 counts. The time compared is HORA_TURNO, within a single FECHA.
SalesSum ClosingQueries::shiftSales(const QDate& fecha, int caja, const QTime& apertura, const QTime& cierre)
{
    db::Query q(tr_, QStringLiteral("select count(F.ID) as CANTIDAD, sum(F.TOTAL) as TOTAL from FACTURAS F "
                                    "where F.FECHA = :fech and F.IDCA = :caja "
                                    "and F.HORA_TURNO > :h_abre and F.HORA_TURNO < :h_cierre")
                         + takings(QStringLiteral("F")));
    q.setParam(QStringLiteral("fech"), fecha);
    q.setParam(QStringLiteral("caja"), caja);
    q.setParam(QStringLiteral("h_abre"), apertura);
    q.setParam(QStringLiteral("h_cierre"), cierre);
    bindTakings(q);
    q.exec();
    SalesSum s;
    if (q.next()) {
        s.count = int(q.asInt(QStringLiteral("CANTIDAD")));
        s.total = q.asDouble(QStringLiteral("TOTAL"));
    }
    return s;
}

// The same exclusive bounds, here on HORA. A fund row with a null date, till or time would match
// no shift, which is why CashFundTable refuses to post one. takings() has no place here, since
// FONDO holds no sales.
double ClosingQueries::shiftFund(const QDate& fecha, int caja, const QTime& apertura, const QTime& cierre)
{
    db::Query q(tr_, QStringLiteral("select sum(IMPORTE) as IMPORTE from FONDO where FECHA = :fech and CAJA = :caja "
                                    "and HORA > :h_abre and HORA < :h_cierre"));
    q.setParam(QStringLiteral("fech"), fecha);
    q.setParam(QStringLiteral("caja"), caja);
    q.setParam(QStringLiteral("h_abre"), apertura);
    q.setParam(QStringLiteral("h_cierre"), cierre);
    q.exec();
    return q.next() ? q.asDouble(QStringLiteral("IMPORTE")) : 0.0;
}

// Gathers the day from separate queries, each in its own block so that it is gone before the next
// begins. No hours are compared: the figures span all shifts of the till on that date.
CashFigures ClosingQueries::dayFigures(const QDate& fecha, int caja)
{
    CashFigures c;
    {
        db::Query q(tr_, QStringLiteral("select F.MEDIO, count(F.ID) as CANTIDAD, sum(F.TOTAL) as TOTAL from FACTURAS F "
                                        "where F.FECHA = :fech and F.IDCA = :caja")
                             + takings(QStringLiteral("F")) + QStringLiteral(" group by F.MEDIO"));
        q.setParam(QStringLiteral("fech"), fecha);
        q.setParam(QStringLiteral("caja"), caja);
        bindTakings(q);
        q.exec();
        while (q.next()) {
            // Added before the payment code is looked at, so a sale with a null or out-of-range
            // MEDIO still counts as a ticket although its amount enters no entry of medios.
            c.tickets += int(q.asInt(QStringLiteral("CANTIDAD")));
            const QVariant medio = q.value(QStringLiteral("MEDIO"));
            // A null would convert to 0 and pass for payment code 0; -1 keeps it apart.
            const int m = medio.isNull() ? -1 : medio.toInt();
            // The range test guards the array index. Plain assignment is enough because the
            // grouping returns one row for each MEDIO.
            if (m >= codes::payment::First && m <= codes::payment::Last)
                c.medios[std::size_t(m)] = q.asDouble(QStringLiteral("TOTAL"));
        }
    }
    {
        // Account sales come from their own table, and the takings() rule is not applied to them.
        db::Query q(tr_, QStringLiteral("select sum(TOTAL) as TOTAL from FACTURAS_CC where FECHA = :f1 and IDCA = :ca"));
        q.setParam(QStringLiteral("f1"), fecha);
        q.setParam(QStringLiteral("ca"), caja);
        q.exec();
        if (q.next())
            c.cuentasCorrientes = q.asDouble(QStringLiteral("TOTAL"));
    }
    {
        // The amount is worked out as PRUN * CANTIDAD, so 3 at 50 add 150. The date is the line's
        // and the till is the invoice's; the join also lets takings() leave out lines of invoices
        // that do not count as sales.
        db::Query q(tr_, QStringLiteral("select sum(D.CANTIDAD) as CANTIDAD, sum(D.PRUN * D.CANTIDAD) as TOTAL "
                                        "from DETALLE D inner join FACTURAS F on (D.IDFAC = F.ID) "
                                        "where D.CODFAB = :env and F.IDCA = :caja and D.FECHA = :fech")
                             + takings(QStringLiteral("F")));
        q.setParam(QStringLiteral("env"), QString::fromUtf8(codes::line::BottleVoucherCode));
        q.setParam(QStringLiteral("caja"), caja);
        q.setParam(QStringLiteral("fech"), fecha);
        bindTakings(q);
        q.exec();
        if (q.next()) {
            c.envasesCantidad = q.asDouble(QStringLiteral("CANTIDAD"));
            c.envasesImporte = q.asDouble(QStringLiteral("TOTAL"));
        }
    }
    {
        // Unlike shiftFund(), takes the fund rows of the whole day, whatever their HORA.
        db::Query q(tr_, QStringLiteral("select sum(IMPORTE) as IMPORTE from FONDO where FECHA = :fech and CAJA = :caja"));
        q.setParam(QStringLiteral("fech"), fecha);
        q.setParam(QStringLiteral("caja"), caja);
        q.exec();
        if (q.next())
            c.fondo = q.asDouble(QStringLiteral("IMPORTE"));
    }
    return c;
}

// Lists the itemised categories first and then sums each one, so a category without sales that day
// still has its entry. The first query sits in its own block and is finished before the sums
// start.
std::vector<CategoryAmount> ClosingQueries::categories(const QDate& fecha, int caja)
{
    std::vector<CategoryAmount> out;
    {
        db::Query q(tr_, QStringLiteral("Select RUBRO from RUBROS Where IMPRIME_DETALLE = :imprime"));
        q.setParam(QStringLiteral("imprime"), codes::ItemisedCategory);
        q.exec();
        while (q.next())
            out.push_back({q.asString(QStringLiteral("RUBRO")), 0.0});
    }
    // SUBTOTAL is the line's amount as the till stores it. Articles are met by their key: a weighed
    // line keeps the scale label in CODFAB.
    db::Query q(tr_, QStringLiteral("select sum(D.SUBTOTAL) as TOTAL from FACTURAS F "
                                    "inner join DETALLE D on (F.ID = D.IDFAC) "
                                    "inner join ARTICULOS A on (D.IDART = A.ID) "
                                    "where D.FECHA = :f and D.CAJA_NUM = :caja and A.RUBRO = :r")
                         + takings(QStringLiteral("F")));
    // One query object serves all categories: its parameters are bound again on each turn, those
    // of takings() included. The till is matched on the line's CAJA_NUM here, not on the invoice's
    // IDCA as in dayFigures().
    for (CategoryAmount& c : out) {
        q.setParam(QStringLiteral("f"), fecha);
        q.setParam(QStringLiteral("caja"), caja);
        q.setParam(QStringLiteral("r"), c.rubro);
        bindTakings(q);
        q.exec();
        if (q.next())
            c.importe = q.asDouble(QStringLiteral("TOTAL"));
        // Ends this category's result before the same query is bound and run for the next.
        q.close();
    }
    return out;
}

} // namespace closing
