/*
 * Computes a customer's debt and payments in SQL from two shared subqueries, so figures, which
 * reads them, and store, which writes their difference, follow the same rule.
 */
#include "accounts/CustomerBalance.h"

#include "db/UnitRunner.h"

namespace accounts {

namespace {
const QString kDebt = QStringLiteral("coalesce((select sum(TOTAL) from FACTURAS_CC where IDCLI = :CLIENTE), 0)");
const QString kPaid = QStringLiteral("coalesce((select sum(PAGO) from PAGOS_CC where COD_CLIENTE = :CLIENTE), 0)");
} // namespace

AccountFigures CustomerBalance::figures(db::Transaction& transaction, qint64 customerId)
{
    // RDB$DATABASE holds one row, so a customer without movements still yields a row, with 0 and
    // 0.
    db::Query q(transaction, QStringLiteral("select %1 as DEUDA, %2 as TPAGOS from RDB$DATABASE").arg(kDebt, kPaid));
    q.setParam(QStringLiteral("CLIENTE"), customerId);
    q.exec();
    AccountFigures f;
    if (q.next()) {
        f.debt = q.asDouble(QStringLiteral("DEUDA"));
        f.paid = q.asDouble(QStringLiteral("TPAGOS"));
    }
    return f;
}

bool CustomerBalance::store(db::Transaction& transaction, qint64 customerId)
{
    // Tills and back offices write this row at the same moments: a conflict is run again.
    bool stored = false;
    db::UnitRunner(transaction).run(QStringLiteral("SALDO_CLIENTE"), [&] {
        db::Query q(transaction, QStringLiteral("update CLIENTES set ACTUAL = %1 - %2 where ID = :CLIENTE").arg(kDebt, kPaid));
        q.setParam(QStringLiteral("CLIENTE"), customerId);
        q.exec();
        // Assigned inside the unit, so a repeated run replaces the earlier result. No matching ID
        // means no affected row, hence false.
        stored = q.rowsAffected() > 0;
    });
    return stored;
}

} // namespace accounts
