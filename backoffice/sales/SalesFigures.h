#pragma once
// The single figures of the sales windows: one article's units on one day, the current-account
// total of a period, and the statement of a till's VAT and gross-income totals.

#include "db/Database.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace backoffice {

class SalesFigures {
public:
    // Empty when the article has no sales that day.
    static std::optional<double> articleUnits(db::Transaction& transaction, const QString& code, const QDate& day);
    static double currentAccountTotal(db::Transaction& transaction, const QDate& from, const QDate& to);
    static QString taxTotalsSql();
    static QVariantMap taxTotalsParams(const QDate& from, const QDate& to, int till);
};

} // namespace backoffice
