#include "CashierLogin.h"

#include "db/Database.h"
#include "payment/CashierCheck.h"

namespace pos {

QString CashierLogin::query()
{
    // The login field types names in upper case; a name stored in lower case by an
    // earlier back office still matches, after an exact one.
    return QStringLiteral("Select id, Nombre, tipo, codigo from cajeros where upper(Nombre) = :Nom "
                          "order by case when Nombre = :Nom then 0 else 1 end, id");
}

LoginOutcome CashierLogin::check(db::Transaction& transaction, const QString& name, const QString& code)
{
    LoginOutcome out;
    out.p1 = name;
    try {
        const payment::CashierMatch m = payment::CashierCheck::check(transaction, query(), name, code);
        if (m.found)
            out.ecov = QString::number(m.id);
        if (m.codeMatches) {
            out.accepted = true;
            out.p2 = out.ecov;
        }
    } catch (const db::DbError& e) {
        out.error = e.message();
    }
    return out;
}

} // namespace pos
