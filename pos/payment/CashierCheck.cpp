/*
 * Looks up a cashier by name and compares the typed code with the stored one. check() reads the
 * first row returned, closes the query and then calls CashierCode::check once, with unknownCode()
 * taking the stored code's place when no row came back. protect() and matchesProtected() use the
 * same CashierCode on a value the caller keeps.
 */
#include "payment/CashierCheck.h"

#include "db/Database.h"
#include "schema/CashierCode.h"

#include <QUuid>

namespace payment {

namespace {

// A protected code nobody knows, checked when the name is not found so that the answer takes as long.
const QString& unknownCode()
{
    static const QString hash = CashierCode::protect(QUuid::createUuid().toString());
    return hash;
}

} // namespace

CashierMatch CashierCheck::check(db::Transaction& transaction, const QString& sql, const QString& name,
    const QString& code)
{
    CashierMatch m;
    QString stored;
    {
        db::Query q(transaction, sql);
        q.setParam(QStringLiteral("Nom"), name);
        q.exec();
        if (q.next()) {
            m.found = true;
            // CancelAuthorisation's query selects no ID, so the column is looked for first;
            // without it id stays 0.
            for (int i = 0; i < q.columnCount(); ++i)
                if (q.columnName(i) == QLatin1String("ID"))
                    m.id = int(q.asInt(QStringLiteral("ID")));
            m.tipo = q.asString(QStringLiteral("TIPO"));
            stored = q.asString(QStringLiteral("CODIGO"));
        }
        q.close();
    }
    // m.found comes last: put first, && would skip the comparison for an unknown name.
    m.codeMatches = CashierCode::check(m.found ? stored : unknownCode(), code) && m.found;
    stored.fill(QLatin1Char(' '));
    stored.clear();
    return m;
}

QString CashierCheck::protect(const QString& code) { return CashierCode::protect(code); }

bool CashierCheck::matchesProtected(const QString& kept, const QString& typed)
{
    return !CashierCode::isLegacy(kept) && CashierCode::check(kept, typed);
}

} // namespace payment
