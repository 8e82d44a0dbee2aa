/*
 * Builds the statements that list, total and print one seller's sales of one day. They share the
 * placeholders :fecha1 and :NP, so the one map from params serves them all. totals runs two sums
 * with the same conditions as the two lists, which keeps the totals in step with the rows shown.
 */
#include "SellerDay.h"

#include "SalesQuery.h"

namespace backoffice {

namespace {
// Shared by cashSql and totals, so a change here reaches both; reportSql spells the same
// conditions out with the F prefix. IS DISTINCT FROM keeps rows whose NCUPON is null, which <>
// would drop.
const QStringList kCashConditions = {QStringLiteral("and PENDIENTE = 0"),
                                     QStringLiteral("and NCUPON IS DISTINCT FROM 'X'")};

QString orderLine(SellerDay::Order order)
{
    return order == SellerDay::Order::ByNumber ? QStringLiteral("ORDER BY nro") : QStringLiteral("ORDER BY VENDEDOR");
}
} // namespace

QStringList SellerDay::cashSql(Order order)
{
    return QStringList{QStringLiteral("select * from FACTURAS"), QStringLiteral("Where FECHA = :fecha1"),
                       QStringLiteral("and VENDEDOR =:NP")}
        + kCashConditions + QStringList{orderLine(order)};
}

QStringList SellerDay::currentAccountSql(Order order)
{
    return {QStringLiteral("select * from FACTURAS_cc"), QStringLiteral("Where FECHA = :fecha1"),
            QStringLiteral("and VENDEDOR =:NP"), orderLine(order)};
}

QStringList SellerDay::reportSql()
{
    // The left join keeps a sale without lines as one row with null D columns. A sale with three
    // lines gives three rows, each repeating F.TOTAL, so that column must be counted once per
    // sale. F.ID in the order keeps sales with equal numbers apart.
    return {QStringLiteral("select F.ID, F.NRO, F.VENDEDOR, F.TOTAL, D.CODFAB, D.ARTZIP, D.PRUN, D.CANTIDAD, D.SUBTOTAL"),
            QStringLiteral("from FACTURAS F left join DETALLE D on D.IDFAC = F.ID"),
            QStringLiteral("Where F.FECHA = :fecha1"), QStringLiteral("and F.VENDEDOR =:NP"),
            QStringLiteral("and F.PENDIENTE = 0"), QStringLiteral("and F.NCUPON IS DISTINCT FROM 'X'"),
            QStringLiteral("ORDER BY F.VENDEDOR, F.NRO, F.ID, D.ID")};
}

QVariantMap SellerDay::params(const QDate& day, const QString& seller)
{
    return {{QStringLiteral("fecha1"), day}, {QStringLiteral("NP"), seller.trimmed()}};
}

SellerDayTotals SellerDay::totals(db::Transaction& transaction, const QDate& day, const QString& seller)
{
    const QVariantMap p = params(day, seller);
    SellerDayTotals t;
    t.cash = SalesQuery::scalar(transaction,
        QStringList{QStringLiteral("select COALESCE(SUM(TOTAL), 0) from FACTURAS"), QStringLiteral("Where FECHA = :fecha1"),
                    QStringLiteral("and VENDEDOR =:NP")} + kCashConditions, p).toDouble();
    t.currentAccount = SalesQuery::scalar(transaction,
        {QStringLiteral("select COALESCE(SUM(TOTAL), 0) from FACTURAS_cc"), QStringLiteral("Where FECHA = :fecha1"),
         QStringLiteral("and VENDEDOR =:NP")}, p).toDouble();
    return t;
}

} // namespace backoffice
