/*
 * Builds the SQL and the parameters for listing stored vouchers by date range, till, cashier and
 * kind, and runs the matching totals. conditions writes the clauses that the list and the totals
 * share, and params supplies their values. The two follow the same tests on the filter, so a
 * change to one has to be made in the other, or a placeholder stays unbound.
 */
#include "VoucherSummary.h"

#include "SalesQuery.h"

namespace backoffice {

namespace {
bool byLetter(VoucherKind k) { return k == VoucherKind::InvoiceA || k == VoucherKind::Quotes; }
bool byMeans(VoucherKind k)
{
    return k == VoucherKind::Cards || k == VoucherKind::Cheques || k == VoucherKind::Vouchers
        || k == VoucherKind::OtherMeans;
}
// Meaningful only for kinds that pass byMeans; the default then stands for OtherMeans alone.
int means(VoucherKind k)
{
    switch (k) {
    case VoucherKind::Cards: return 1;
    case VoucherKind::Cheques: return 2;
    case VoucherKind::Vouchers: return 3;
    default: return 4;
    }
}
} // namespace

// Each line starts with "and" because the callers put the date clause first. Cheques at till 3 for
// cashier 7 gives the clauses on IDCA, VENDEDOR, PENDIENTE and MEDIO, and params binds ca 3, ve
// "7" and ME 2.
QStringList VoucherSummary::conditions(const VoucherFilter& f)
{
    QStringList lines;
    if (byLetter(f.kind))
        lines << QStringLiteral("and NCUPON =:cup");
    if (f.till) {
        // The cashier counts only together with a till, and params nests its test the same way.
        lines << QStringLiteral("and IDCA =:ca");
        if (f.cashier)
            lines << QStringLiteral("and VENDEDOR =:ve");
    }
    // Without a till, "T&odos" lists every pending state too.
    if (f.till || f.kind != VoucherKind::All)
        lines << QStringLiteral("and PENDIENTE =0");
    if (byMeans(f.kind))
        lines << QStringLiteral("and MEDIO =:ME");
    if (f.kind == VoucherKind::DeliveryNotes)
        lines << QStringLiteral("and NCUPON =:R");
    return lines;
}

QStringList VoucherSummary::listSql(const VoucherFilter& f)
{
    return QStringList{QStringLiteral("select * from FACTURAS"), QStringLiteral("Where FECHA >= :fecha1"),
                       QStringLiteral("and FECHA <= :fecha2")}
        + conditions(f) + QStringList{QStringLiteral("ORDER BY NRO")};
}

QVariantMap VoucherSummary::params(const VoucherFilter& f)
{
    QVariantMap p{{QStringLiteral("fecha1"), f.from}, {QStringLiteral("fecha2"), f.to}};
    if (f.till) {
        p.insert(QStringLiteral("ca"), *f.till);
        if (f.cashier)
            p.insert(QStringLiteral("ve"), QString::number(*f.cashier)); // VENDEDOR is a text
    }
    if (f.kind == VoucherKind::InvoiceA)
        p.insert(QStringLiteral("cup"), QStringLiteral("A"));
    if (f.kind == VoucherKind::Quotes)
        p.insert(QStringLiteral("cup"), QStringLiteral("P"));
    if (byMeans(f.kind))
        p.insert(QStringLiteral("ME"), means(f.kind));
    if (f.kind == VoucherKind::DeliveryNotes)
        p.insert(QStringLiteral("R"), QStringLiteral("R"));
    return p;
}

VoucherTotals VoucherSummary::totals(db::Transaction& transaction, const VoucherFilter& f)
{
    // Vouchers with NCUPON 'X' are listed but not counted or summed. IS DISTINCT FROM keeps rows
    // whose NCUPON is null, which <> would drop, and COALESCE turns the null sum of an empty range
    // into 0.
    const QStringList sql = QStringList{
        QStringLiteral("select COUNT(*), COALESCE(SUM(TOTAL), 0), COALESCE(SUM(IVA), 0), COALESCE(SUM(NETO), 0)"),
        QStringLiteral("from FACTURAS"), QStringLiteral("Where FECHA >= :fecha1"), QStringLiteral("and FECHA <= :fecha2")}
        + conditions(f) + QStringList{QStringLiteral("and NCUPON IS DISTINCT FROM 'X'")};
    db::Query q(transaction, sql.join(u'\n'));
    SalesQuery::bind(q, params(f));
    q.exec();
    VoucherTotals t;
    if (q.next()) {
        t.count = q.value(0).toLongLong();
        t.total = q.value(1).toDouble();
        t.vat = q.value(2).toDouble();
        t.net = q.value(3).toDouble();
    }
    return t;
}

} // namespace backoffice
