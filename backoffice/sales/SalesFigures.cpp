/*
 * Computes single sales figures with aggregate queries, and supplies the statement and parameters
 * of the tax totals for a caller to run. The two aggregates go through SalesQuery::scalar on the
 * caller's transaction and change nothing.
 */
#include "SalesFigures.h"

#include "SalesQuery.h"

namespace backoffice {

std::optional<double> SalesFigures::articleUnits(db::Transaction& transaction, const QString& code, const QDate& day)
{
    const QVariant v = SalesQuery::scalar(transaction,
        {QStringLiteral("SELECT Sum(CANTIDAD) FROM DETALLE WHERE CODFAB= :I and FECHA= :F")},
        {{QStringLiteral("I"), code.trimmed()}, {QStringLiteral("F"), day}});
    // SUM over no rows gives null, which becomes "no sales"; lines of 3 and -3 units give a real 0
    // instead.
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

double SalesFigures::currentAccountTotal(db::Transaction& transaction, const QDate& from, const QDate& to)
{
    // Both end dates count. COALESCE turns a period without rows into 0.
    return SalesQuery::scalar(transaction,
        {QStringLiteral("select COALESCE(SUM(TOTAL), 0) from FACTURAS_cc"), QStringLiteral("Where FECHA >= :f1"),
         QStringLiteral("and FECHA <= :f2")},
        {{QStringLiteral("f1"), from}, {QStringLiteral("f2"), to}}).toDouble();
}

QString SalesFigures::taxTotalsSql()
{
    return QStringLiteral("select * from SP_IMPUESTOS(:FECHA1, :FECHA2, :CAJA1);");
}

// The keys must match the placeholders of taxTotalsSql. The till is bound as text, so 2 goes as
// "2".
QVariantMap SalesFigures::taxTotalsParams(const QDate& from, const QDate& to, int till)
{
    return {{QStringLiteral("FECHA1"), from}, {QStringLiteral("FECHA2"), to}, {QStringLiteral("CAJA1"), QString::number(till)}};
}

} // namespace backoffice
