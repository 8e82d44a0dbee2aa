#pragma once
// One seller's sales of one day: cash sales of FACTURAS (completed ones, shift-closing rows left out:
// on the plain printer the "X" row carries the shift's total under the cashier's number) and the
// current-account sales of FACTURAS_CC (all stored as pending, all counted).

#include "db/Database.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace backoffice {

struct SellerDayTotals {
    double cash = 0;
    double currentAccount = 0;
    double day() const { return cash + currentAccount; }
};

class SellerDay {
public:
    enum class Order { ByNumber, BySeller };
    static QStringList cashSql(Order order);
    static QStringList currentAccountSql(Order order);
    // The cash sales with their lines, ordered and grouped by sale, for the printed report.
    static QStringList reportSql();
    static QVariantMap params(const QDate& day, const QString& seller);
    static SellerDayTotals totals(db::Transaction& transaction, const QDate& day, const QString& seller);
};

} // namespace backoffice
