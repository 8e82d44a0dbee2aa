/*
 * Reads one customer from CLIENTES and works out whether a sale fits the credit left; both lookups
 * share first() and differ just in the condition.
 */
#include "account/CustomerCredit.h"

#include "sale/LineaVenta.h"

namespace account {

namespace {

// where is joined into the SQL, so it must be fixed text naming :V; value is bound. With
// duplicates the lowest ID wins.
std::optional<CustomerCredit> first(db::Transaction& tr, const QString& where, const QVariant& value)
{
    db::Query q(tr, QStringLiteral("select ID, NOMBRE, DOCUMEN, RESPIVA, CREDITO_MAX, ACTUAL from CLIENTES where ")
            + where + QStringLiteral(" order by ID"));
    q.setParam(QStringLiteral("V"), value);
    q.exec();
    if (!q.next())
        return std::nullopt;
    CustomerCredit c;
    c.id = int(q.asInt(QStringLiteral("ID")));
    c.NOMBRE = q.asString(QStringLiteral("NOMBRE"));
    c.DOCUMEN = q.asString(QStringLiteral("DOCUMEN"));
    c.RESPIVA = q.asString(QStringLiteral("RESPIVA"));
    // 4 is the place of CREDITO_MAX in the select list, counted from 0.
    if (!q.isNull(4))
        c.CREDITO_MAX = q.asDouble(QStringLiteral("CREDITO_MAX"));
    c.ACTUAL = q.asDouble(QStringLiteral("ACTUAL"));
    return c;
}

} // namespace

std::optional<double> CustomerCredit::available() const
{
    if (!CREDITO_MAX)
        return std::nullopt;
    return *CREDITO_MAX - ACTUAL;
}

bool CustomerCredit::allows(double total) const
{
    // Whole cents are compared: limit 1000 and balance 400 leave 600, so 599.99 passes and 600.00
    // doesn't.
    const auto a = available();
    return a && sale::toCents(total) < sale::toCents(*a);
}

std::optional<CustomerCredit> CustomerCredit::byDocument(db::Transaction& tr, const QString& documen)
{
    return first(tr, QStringLiteral("DOCUMEN = :V"), documen);
}

std::optional<CustomerCredit> CustomerCredit::byId(db::Transaction& tr, int id)
{
    return first(tr, QStringLiteral("ID = :V"), id);
}

} // namespace account
