#pragma once
// A dataset over one whole table, in the order of its index fields; it writes back to that table by key.
// Its blob columns are read row by row, when asked for, so opening a big table with photos stays quick.

#include "data/Dataset.h"

namespace data {

class TableDataset : public Dataset {
    Q_OBJECT
public:
    TableDataset(Session& session, QString name, const QString& table, QObject* parent = nullptr);

    const QString& tableName() const { return table_; }
    // Order of the rows, as "NOMBRE" or "RUBRO;ID"; re-reads an open table.
    void setIndexFieldNames(const QString& fields);
    const QString& indexFieldNames() const { return index_; }

protected:
    QString selectSql() const override;
    // Pictures and memos are read for the rows they are asked for, when the table has a key.
    QStringList deferredColumns() const override;

private:
    QString table_;
    QString index_;
};

} // namespace data
