#pragma once
// "TOTALES DIARIOS  DE VENTAS POR VENDEDOR": a seller's cash sales of a day, each with its lines, and
// the day's figures.

#include "QueryReport.h"
#include "SellerDay.h"

namespace backoffice {

class TQRcomi : public QueryReport {
    Q_OBJECT
public:
    explicit TQRcomi(QObject* parent = nullptr);
    // The rows and labels of one seller's day; without `detailed` only the sales' headers print.
    void prepareFor(db::Transaction& transaction, const QDate& day, const QString& seller,
                    const SellerDayTotals& totals, bool detailed);
};

} // namespace backoffice
