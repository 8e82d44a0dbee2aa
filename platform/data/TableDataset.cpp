/*
 * Builds the select for one table: a column list, the master condition as its where clause and the
 * index fields as its order by. The list is a plain * unless blobs are deferred; then each column
 * is named and the blobs become placeholders.
 */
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

QStringList TableDataset::deferredColumns() const
{
    // Without a key a row could not be found again to fetch its blob, so nothing is deferred.
    const TableMeta& m = tableMeta();
    QStringList cols;
    if (!m.key.isEmpty())
        for (const QString& c : m.columns)
            if (m.blobs.contains(c))
                cols << c;
    return cols;
}

QString TableDataset::selectSql() const
{
    const QStringList deferred = deferredColumns();
    QString list = QStringLiteral("*");
    if (!deferred.isEmpty()) {
        QStringList cols;
        for (const QString& c : tableMeta().columns)
            cols << (deferred.contains(c) ? deferredPlaceholder(c) : c);
        list = cols.join(QStringLiteral(", "));
    }
    QString sql = QStringLiteral("select %1 from %2").arg(list, table_);
    const QString cond = masterCondition();
    if (!cond.isEmpty())
        sql += QStringLiteral(" where ") + cond;
    // "RUBRO;ID" becomes "order by RUBRO,ID".
    if (!index_.isEmpty())
        sql += QStringLiteral(" order by ") + QString(index_).replace(u';', u',');
    return sql;
}

} // namespace data
