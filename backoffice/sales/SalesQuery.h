#pragma once
// Running the summaries' statements: their named parameters from a map, and one-value aggregates.

#include "db/Database.h"

#include <QStringList>
#include <QVariantMap>

namespace data {
class QueryDataset;
}

namespace backoffice {

class SalesQuery {
public:
    static void bind(db::Query& query, const QVariantMap& params);
    // The first column of the first row; null when there is no row or the value is null.
    static QVariant scalar(db::Transaction& transaction, const QStringList& sql, const QVariantMap& params);
    // A list dataset re-opened on another statement.
    static void reopen(data::QueryDataset& dataset, const QStringList& sql, const QVariantMap& params);
    static void execute(db::Transaction& transaction, const QString& sql, const QVariantMap& params);
};

} // namespace backoffice
