/*
 * Corrects stored sales with SQL run on the caller's transaction. Both public methods hand their
 * statements to asOneUnit as a lambda, and it brackets them with a savepoint. Nothing here
 * commits, so the caller has to do that once the method returns.
 */
#include "SaleCorrections.h"

#include "SalesQuery.h"

#include <functional>

namespace backoffice {

namespace {
void asOneUnit(db::Transaction& transaction, const std::function<void()>& unit)
{
    const QString savepoint = QStringLiteral("SALE_CORRECTION");
    transaction.savepoint(savepoint);
    try {
        unit();
    } catch (...) {
        // Undoes this unit alone: what the caller did earlier in the transaction stays. The
        // rethrow lets the caller see the error and skip its commit.
        transaction.rollbackToSavepoint(savepoint);
        throw;
    }
    transaction.releaseSavepoint(savepoint);
}
} // namespace

bool SaleCorrections::returnLine(db::Transaction& transaction, qint64 lineId)
{
    // Read before the delete, as afterwards nothing tells which voucher the line belonged to.
    const QVariant voucher = SalesQuery::scalar(transaction, {QStringLiteral("select IDFAC from DETALLE where ID = :d_ID")},
                                                {{QStringLiteral("d_ID"), lineId}});
    if (voucher.isNull())
        return false;
    asOneUnit(transaction, [&] {
        // With lines of 121 (VAT 21) and 242 (VAT 42), returning the second leaves TOTAL 121, IVA
        // 21 and NETO 100.
        SalesQuery::execute(transaction, QStringLiteral("delete from DETALLE where ID = :d_ID"),
                            {{QStringLiteral("d_ID"), lineId}});
        // The till stores the total as the sum of the lines, the VAT as the sum of their VAT and the
        // net as the difference.
        SalesQuery::execute(transaction,
            QStringLiteral("update FACTURAS set "
                           "TOTAL = (select COALESCE(SUM(SUBTOTAL), 0) from DETALLE where IDFAC = :idf), "
                           "IVA = (select COALESCE(SUM(IVA), 0) from DETALLE where IDFAC = :idf), "
                           "NETO = (select COALESCE(SUM(SUBTOTAL), 0) - COALESCE(SUM(IVA), 0) from DETALLE "
                           "where IDFAC = :idf) "
                           "where ID = :idf"),
            {{QStringLiteral("idf"), voucher}});
    });
    return true;
}

void SaleCorrections::deleteAllSales(db::Transaction& transaction)
{
    asOneUnit(transaction, [&] {
        // Lines go before vouchers, so that no line refers to a voucher already deleted.
        SalesQuery::execute(transaction, QStringLiteral("delete from DETALLE"), {});
        SalesQuery::execute(transaction, QStringLiteral("delete from FACTURAS"), {});
    });
}

} // namespace backoffice
