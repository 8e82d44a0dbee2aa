#pragma once
// The till's one check of a cashier's name and code against CAJEROS, used by the login and the cancel
// prompt: the code is checked against the stored protected form (or a plain code of earlier versions),
// and an unknown name costs the same check as a known one, so the answer's time tells nothing.

#include <QString>

namespace db {
class Transaction;
}

namespace payment {

struct CashierMatch {
    bool found = false;       // a row of that name
    bool codeMatches = false; // found, and the code is its code
    int id = 0;
    QString tipo;
};

class CashierCheck {
public:
    // `sql` selects ID (when asked for), TIPO and CODIGO of the cajeros row whose Nombre is :Nom.
    // Throws db::DbError.
    static CashierMatch check(db::Transaction& transaction, const QString& sql, const QString& name,
        const QString& code);

    // A code kept outside CAJEROS (the administrator's card in the till's settings): its protected form,
    // and whether a typed code is the kept one. A kept value in plain form matches nothing.
    static QString protect(const QString& code);
    static bool matchesProtected(const QString& kept, const QString& typed);
};

} // namespace payment
