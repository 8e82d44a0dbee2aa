/*
 * Provides the query window's date predicate and deletes stored invoices or single lines. Each
 * delete runs as a named unit on the caller's transaction and does not commit, so the caller has
 * to.
 */
#include "StoredPurchases.h"

#include "db/UnitRunner.h"

namespace backoffice {

data::Dataset::Predicate StoredPurchases::dateFilter(const QDate& from, const QDate& to)
{
    return [from, to](const data::RowRef& row) {
        const QDate date = row.value(QStringLiteral("FECHAFAC")).toDate();
        // Rows without a valid date are left out, and a range whose start lies after its end
        // matches nothing.
        return date.isValid() && date >= from && date <= to;
    };
}

void StoredPurchases::deleteInvoice(db::Transaction& transaction, qint64 invoiceId)
{
    db::UnitRunner(transaction).run(QStringLiteral("BORRA_COMPRA"), [&] {
        // Lines go before their header, so that no line is left naming an invoice already deleted.
        db::Query lines(transaction, QStringLiteral("delete from DETCOMPRAS where IDCOMPRAS = :id"));
        lines.setParam(QStringLiteral("id"), invoiceId);
        lines.exec();
        db::Query header(transaction, QStringLiteral("delete from COMPRAS where ID = :id"));
        header.setParam(QStringLiteral("id"), invoiceId);
        header.exec();
    });
}

void StoredPurchases::deleteLine(db::Transaction& transaction, qint64 lineId)
{
    db::UnitRunner(transaction).run(QStringLiteral("BORRA_LINEA"), [&] {
        db::Query line(transaction, QStringLiteral("delete from DETCOMPRAS where ID = :id"));
        line.setParam(QStringLiteral("id"), lineId);
        line.exec();
    });
}

} // namespace backoffice
