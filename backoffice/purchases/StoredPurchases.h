#pragma once
// Stored purchase invoices: the date filter of the query window and deleting an invoice or one of its
// lines, each in one unit (the database reverts what the lines did to their articles).

#include "data/Dataset.h"
#include "db/Database.h"

#include <QDate>

namespace backoffice {

class StoredPurchases {
public:
    // Invoices dated from `from` to `to`, both included.
    static data::Dataset::Predicate dateFilter(const QDate& from, const QDate& to);
    // The invoice and all its lines.
    static void deleteInvoice(db::Transaction& transaction, qint64 invoiceId);
    static void deleteLine(db::Transaction& transaction, qint64 lineId);
};

} // namespace backoffice
