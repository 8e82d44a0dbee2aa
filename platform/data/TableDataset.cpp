#include "data/TableDataset.h"

namespace data {

TableDataset::TableDataset(Session& session, QString name, const QString& table, QObject* parent)
    : Dataset(session, std::move(name), parent)
    , table_(table.toUpper())
{
    setWriteTable(table_);
}

void TableDataset::setIndexFieldNames(const QString& fields)
{
    index_ = fields;
    if (active())
        refresh();
}

QString TableDataset::selectSql() const
{
    QString sql = QStringLiteral("select * from ") + table_;
    const QString cond = masterCondition();
    if (!cond.isEmpty())
        sql += QStringLiteral(" where ") + cond;
    if (!index_.isEmpty())
        sql += QStringLiteral(" order by ") + QString(index_).replace(u';', u',');
    return sql;
}

} // namespace data
