#pragma once
// Sales, cost and profit by article over a date range, for every article or one category: one row
// per code, description, category and unit cost, its VAT and internal tax summed; the totals are
// the same sums over the same lines.

#include "db/Database.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace backoffice {

struct DailySalesFilter {
    QDate from;
    QDate to;
    std::optional<QString> category; // "Ventas por Rubros": ARTICULOS.RUBRO equal to it
};

struct DailySalesTotals {
    double sales = 0;
    double cost = 0; // unit cost times quantity
    double vat = 0;
    double internalTax = 0;
    double profit() const { return sales - cost; }
};

class DailySales {
public:
    // Columns CODFAB, ARTZIP, IMPORTE, CANT, RUBRO, COSTO, IVA, INTERNO, COSTO_TOTAL.
    static QStringList sql(const DailySalesFilter& filter);
    static QVariantMap params(const DailySalesFilter& filter);
    static DailySalesTotals totals(db::Transaction& transaction, const DailySalesFilter& filter);

private:
    static QStringList fromWhere(const DailySalesFilter& filter);
};

} // namespace backoffice
