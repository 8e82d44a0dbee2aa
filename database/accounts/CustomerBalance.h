#pragma once
// A customer's current-account balance: their current-account sales (FACTURAS_CC.TOTAL by IDCLI) less
// their payments (PAGOS_CC.PAGO by COD_CLIENTE), empty amounts as 0. The database sums the rows in
// the same statement that stores CLIENTES.ACTUAL, so whichever program writes last stores the same
// figure, and no writer stores a sum it read earlier or a sum of the rows a window happens to show.

#include "db/Database.h"

namespace accounts {

struct AccountFigures {
    double debt = 0; // sum of the sales charged to the account
    double paid = 0; // sum of the payments received
    double balance() const { return debt - paid; }
};

class CustomerBalance {
public:
    // The figures of the whole account as the transaction sees them.
    static AccountFigures figures(db::Transaction& transaction, qint64 customerId);
    // Sets CLIENTES.ACTUAL of the customer to the balance; false when there is no such customer.
    // Not committed here: the caller commits as its program does.
    static bool store(db::Transaction& transaction, qint64 customerId);
};

} // namespace accounts
