#pragma once
// The till's login check against CAJEROS through the till's one cashier-code check: the name matches
// without regard to case (an exact match first), the code its stored code. The role is not looked at here.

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
    static QString query(); // by Nombre, an exact match first
    // Never throws: a database failure comes back in `error`, with the login refused.
    static LoginOutcome check(db::Transaction& transaction, const QString& name, const QString& code);
};

} // namespace pos
