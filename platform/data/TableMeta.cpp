/*
 * Reads a table's description from the Firebird system tables: first the columns with their
 * computed and blob flags, then the columns each computed expression mentions, then the update
 * triggers and last the key. All the queries use the upper-cased table name.
 */
#include "data/TableMeta.h"

#include <QRegularExpression>

namespace data {

namespace {

// The sort puts a primary key's index first, then orders by index name and segment position, so
// the columns of the first index seen are the answer, in key order. With no primary key and unique
// indexes UQ_A (X, Y) and UQ_B (Z), the result is X, Y.
QStringList keyOf(db::Transaction& tr, const QString& table)
{
    // The primary key's index first, then any unique index (some keys are unique indexes only).
    db::Query q(tr, QStringLiteral(
        "select trim(i.rdb$index_name) as iname, trim(s.rdb$field_name) as fname, "
        "case when c.rdb$constraint_type = 'PRIMARY KEY' then 0 else 1 end as pk "
        "from rdb$indices i "
        "join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
        "left join rdb$relation_constraints c on c.rdb$index_name = i.rdb$index_name "
        "where i.rdb$relation_name = :t and i.rdb$unique_flag = 1 "
        "order by 3, 1, s.rdb$field_position"));
    q.setParam(QStringLiteral("t"), table);
    q.exec();
    QStringList key;
    QString first;
    while (q.next()) {
        const QString index = q.asString(QStringLiteral("INAME"));
        if (first.isEmpty())
            first = index;
        if (index != first)
            break;
        key << q.asString(QStringLiteral("FNAME"));
    }
    return key;
}

} // namespace

TableMeta TableMeta::read(db::Transaction& tr, const QString& table)
{
    TableMeta meta;
    meta.table = table.toUpper();
    db::Query q(tr, QStringLiteral(
        "select trim(rf.rdb$field_name) as fname, "
        "case when f.rdb$computed_blr is null then 0 else 1 end as computed, f.rdb$field_type as ftype, "
        "f.rdb$computed_source as csource "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name = :t order by rf.rdb$field_position"));
    q.setParam(QStringLiteral("t"), meta.table);
    q.exec();
    QHash<QString, QString> sources;
    while (q.next()) {
        const QString name = q.asString(QStringLiteral("FNAME"));
        meta.columns << name;
        if (q.asInt(QStringLiteral("COMPUTED")) != 0) {
            meta.computed.insert(name);
            sources.insert(name, q.asString(QStringLiteral("CSOURCE")).toUpper());
        }
        if (q.asInt(QStringLiteral("FTYPE")) == 261)
            meta.blobs.insert(name);
    }
    // An unknown table gives no rows rather than a server error, so the empty list is what reveals
    // it.
    if (meta.columns.isEmpty())
        throw db::DbError(QStringLiteral("La tabla %1 no existe en la base de datos.").arg(meta.table));
    // A word of the expression that is a column name counts as a use of it (too many is harmless).
    static const QRegularExpression word(QStringLiteral("[A-Z_][A-Z0-9_$]*"));
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // Creates the entry even when no column is found, so each computed column has one.
        // "(PRECIO * CANTIDAD)" yields both names if both are columns; keywords and function names
        // drop out.
        QSet<QString>& from = meta.computedFrom[it.key()];
        for (auto m = word.globalMatch(it.value()); m.hasNext();) {
            const QString w = m.next().captured();
            if (meta.columns.contains(w))
                from.insert(w);
        }
    }
    // Before-update triggers (multi-action ones included: their types are odd too) may change a row.
    db::Query t(tr, QStringLiteral("select count(*) from rdb$triggers where rdb$relation_name = :t "
                                   "and coalesce(rdb$trigger_inactive, 0) = 0 "
                                   "and mod(rdb$trigger_type, 2) = 1 and rdb$trigger_type not in (1, 5)"));
    t.setParam(QStringLiteral("t"), meta.table);
    t.exec();
    // The two types excluded by number are odd ones that do not fire on an update.
    meta.updateTriggers = t.next() && t.value(0).toInt() > 0;
    meta.key = keyOf(tr, meta.table);
    return meta;
}

} // namespace data
