#pragma once
// What a table dataset needs to know to write rows back: its columns, key, computed and blob columns.

#include "db/Database.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace data {

struct TableMeta {
    QString table;
    QStringList columns;  // in table order
    QStringList key;      // primary key, else the first unique index; empty when the table has none
    QSet<QString> computed;
    QSet<QString> blobs;
    // The table's columns each computed column's expression names.
    QHash<QString, QSet<QString>> computedFrom;
    bool updateTriggers = false; // a before-update trigger may change a row as it is stored

    bool writable(const QString& column) const { return !computed.contains(column); }
    static TableMeta read(db::Transaction& transaction, const QString& table); // throws db::DbError
};

} // namespace data
