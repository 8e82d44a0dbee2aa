#pragma once
// The till's login check against CAJEROS through the till's one cashier-code check: the name must match
// exactly, the code its stored code. The role is not looked at here.

#include <QString>
#include <optional>

namespace db {
class Transaction;
}

namespace pos {

struct LoginOutcome {
    bool accepted = false;
    QString ecov; // the found user's ID as text; empty when no row was found
    QString p1;   // the name as typed
    QString p2;   // the user's ID as text, only when accepted
    std::optional<QString> error; // the database's text when the query failed
};

class CashierLogin {
public:
    static QString query(); // "Select id, Nombre, tipo, codigo from cajeros where Nombre = :Nom"
    // Never throws: a database failure comes back in `error`, with the login refused.
    static LoginOutcome check(db::Transaction& transaction, const QString& name, const QString& code);
};

} // namespace pos
