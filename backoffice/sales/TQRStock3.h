#pragma once
// "VENTAS DIARIAS": sales, cost and profit by article over a date range, with their totals.

#include "DailySales.h"
#include "QueryReport.h"

namespace backoffice {

class TQRStock3 : public QueryReport {
    Q_OBJECT
public:
    explicit TQRStock3(QObject* parent = nullptr);
    // VAT and gross-income totals print for every article only.
    void prepareFor(db::Transaction& transaction, const DailySalesFilter& filter, const DailySalesTotals& totals);
};

} // namespace backoffice
