/*
 * Builds the select from the stored lines and the master condition, and binds the stored
 * parameters to the query.
 */
#include "data/QueryDataset.h"

namespace data {

QueryDataset::QueryDataset(Session& session, QString name, QObject* parent)
    : Dataset(session, std::move(name), parent)
{
}

void QueryDataset::setSql(const QStringList& lines)
{
    close();
    lines_ = lines;
}

void QueryDataset::setParam(const QString& name, const QVariant& value)
{
    params_.insert(name, value);
}

QString QueryDataset::selectSql() const
{
    QString sql = lines_.join(u'\n').trimmed();
    // A semicolon left in place would end the statement inside the parentheses of the outer
    // select.
    if (sql.endsWith(u';'))
        sql.chop(1);
    // A detail query reads its rows through an outer select, so any statement can be linked.
    const QString cond = masterCondition();
    if (!cond.isEmpty())
        sql = QStringLiteral("select * from (%1) where %2").arg(sql, cond);
    return sql;
}

void QueryDataset::bindParams(db::Query& query) const
{
    // Parameters the statement does not name are skipped, since setSql keeps those stored for an
    // earlier one.
    const QStringList names = query.paramNames();
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        if (names.contains(it.key(), Qt::CaseInsensitive))
            query.setParam(it.key(), it.value());
}

} // namespace data
