#include "CashierLogin.h"

#include "db/Database.h"
#include "schema/CashierCode.h"

namespace pos {

QString CashierLogin::query()
{
    return QStringLiteral("Select id, Nombre, tipo, codigo from cajeros where Nombre = :Nom");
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
