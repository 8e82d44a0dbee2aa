#pragma once
// A dataset over one whole table, in the order of its index fields; it writes back to that table by key.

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

private:
    QString table_;
    QString index_;
};

} // namespace data
