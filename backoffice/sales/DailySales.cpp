/*
 * Builds the per-article sales query and computes its grand totals. Both statements take their
 * FROM and WHERE from fromWhere() and their values from params(), so rows and totals cover the
 * same lines. A change to the filter has to be made in those two methods together.
 */
#include "DailySales.h"

#include "SalesQuery.h"

namespace backoffice {

// Both dates are included. The :R condition is added only when a category is set, and params()
// must follow the same test, or the statement and its values no longer match. Lines whose IDART
// has no article drop out.
QStringList DailySales::fromWhere(const DailySalesFilter& f)
{
    QStringList lines{QStringLiteral("FROM ARTICULOS, DETALLE"),
                      QStringLiteral("WHERE (DETALLE.IDART = ARTICULOS.ID)"),
                      QStringLiteral("AND (DETALLE.FECHA >= :eldia1 and DETALLE.FECHA <= :eldia2)")};
    if (f.category)
        lines << QStringLiteral("AND (ARTICULOS.RUBRO = :R)");
    return lines;
}

// Cost is part of the grouping, so an article sold at unit costs 10 and 12 gives two rows. Three
// units and then two at cost 10 share a row with COSTO_TOTAL 50.
QStringList DailySales::sql(const DailySalesFilter& f)
{
    return QStringList{QStringLiteral("SELECT DETALLE.CODFAB, DETALLE.ARTZIP, COALESCE(SUM(DETALLE.SUBTOTAL), 0) AS IMPORTE,"),
                       QStringLiteral(" COALESCE(SUM(DETALLE.CANTIDAD), 0) AS CANT, ARTICULOS.RUBRO, DETALLE.COSTO,"),
                       QStringLiteral(" COALESCE(SUM(DETALLE.IVA), 0) AS IVA, COALESCE(SUM(DETALLE.INTERNO), 0) AS INTERNO,"),
                       QStringLiteral(" COALESCE(SUM(COALESCE(DETALLE.COSTO, 0) * COALESCE(DETALLE.CANTIDAD, 0)), 0) AS COSTO_TOTAL")}
        + fromWhere(f)
        + QStringList{QStringLiteral("GROUP BY DETALLE.CODFAB, DETALLE.ARTZIP, ARTICULOS.RUBRO, DETALLE.COSTO"),
                      QStringLiteral("ORDER BY ARTICULOS.RUBRO")};
}

QVariantMap DailySales::params(const DailySalesFilter& f)
{
    QVariantMap p{{QStringLiteral("eldia1"), f.from}, {QStringLiteral("eldia2"), f.to}};
    if (f.category)
        p.insert(QStringLiteral("R"), *f.category);
    return p;
}

DailySalesTotals DailySales::totals(db::Transaction& transaction, const DailySalesFilter& f)
{
    const QStringList sql = QStringList{
        QStringLiteral("SELECT COALESCE(SUM(DETALLE.SUBTOTAL), 0),"),
        QStringLiteral(" COALESCE(SUM(COALESCE(DETALLE.COSTO, 0) * COALESCE(DETALLE.CANTIDAD, 0)), 0),"),
        QStringLiteral(" COALESCE(SUM(DETALLE.IVA), 0), COALESCE(SUM(DETALLE.INTERNO), 0)")} + fromWhere(f);
    db::Query q(transaction, sql.join(u'\n'));
    SalesQuery::bind(q, params(f));
    q.exec();
    DailySalesTotals t;
    // Without GROUP BY the sums return one row even when no line matches, and COALESCE turns its
    // nulls into 0.
    if (q.next()) {
        t.sales = q.value(0).toDouble();
        t.cost = q.value(1).toDouble();
        t.vat = q.value(2).toDouble();
        t.internalTax = q.value(3).toDouble();
    }
    return t;
}

} // namespace backoffice
