#include "CashierLogin.h"

#include "db/Database.h"
#include "schema/CashierCode.h"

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
    bool found = false;
    QString id;
    QString stored;
    try {
        db::Query q(transaction, query());
        q.setParam(QStringLiteral("Nom"), name);
        q.exec();
        if (q.next()) {
            found = true;
            id = QString::number(q.asInt(QStringLiteral("ID")));
            stored = q.asString(QStringLiteral("CODIGO"));
        }
        q.close();
    } catch (const db::DbError& e) {
        out.error = e.message();
    }
    out.ecov = id;
    if (found && CashierCode::check(stored, code)) {
        out.accepted = true;
        out.p2 = id;
    }
    return out;
}

} // namespace pos
