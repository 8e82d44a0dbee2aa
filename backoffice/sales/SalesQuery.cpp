/*
 * Runs parameterised statements for the sales code, either directly on a transaction or through a
 * list dataset. Parameters come as a map from name, without the colon, to value.
 */
#include "SalesQuery.h"

#include "data/QueryDataset.h"

namespace backoffice {

void SalesQuery::bind(db::Query& query, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

QVariant SalesQuery::scalar(db::Transaction& transaction, const QStringList& sql, const QVariantMap& params)
{
    // Joining with line breaks keeps the clauses apart; without them "from FACTURAS" and "Where"
    // would run together.
    db::Query q(transaction, sql.join(u'\n'));
    bind(q, params);
    q.exec();
    if (!q.next() || q.isNull(0))
        return {};
    return q.value(0);
}

void SalesQuery::reopen(data::QueryDataset& dataset, const QStringList& sql, const QVariantMap& params)
{
    dataset.close();
    dataset.setSql(sql);
    // Drops the previous statement's parameters before the new ones are set, as the two may use
    // different names.
    dataset.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        dataset.setParam(it.key(), it.value());
    dataset.open();
}

void SalesQuery::execute(db::Transaction& transaction, const QString& sql, const QVariantMap& params)
{
    db::Query q(transaction, sql);
    bind(q, params);
    q.exec();
}

} // namespace backoffice
