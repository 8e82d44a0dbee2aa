#pragma once
// A customer who may buy on account: found by the document number typed (by equality, as a bound
// parameter) or by key, with the credit still available as the database holds it now.

#include "db/Database.h"

#include <QString>

#include <optional>

namespace account {

struct CustomerCredit {
    int id = 0;
    QString NOMBRE, DOCUMEN, RESPIVA;
    std::optional<double> CREDITO_MAX; // no limit stored: no buying on account
    double ACTUAL = 0;                 // balance; none stored counts as 0

    // CREDITO_MAX - ACTUAL; none without a limit.
    std::optional<double> available() const;
    // The total may go on the account only when strictly below the available credit.
    bool allows(double total) const;

    static std::optional<CustomerCredit> byDocument(db::Transaction& transaction, const QString& documen);
    static std::optional<CustomerCredit> byId(db::Transaction& transaction, int id);
};

} // namespace account
