/*
 * Reads a table's column definitions from Firebird's system tables, in field order, and translates
 * the numeric type codes into ValueKind. The query resolves each column through its domain, where
 * type, scale and length are stored.
 */
#include "exchange/TableColumns.h"

namespace exchange {

namespace {

ValueKind kindOf(int type, int scale, int subType)
{
    switch (type) {
    // These types also store scaled numbers: a scale of -2 makes the column Decimal, 0 makes it
    // Integer.
    case 7: case 8: case 16: return scale < 0 ? ValueKind::Decimal : ValueKind::Integer;
    case 10: case 11: case 27: return ValueKind::Decimal;
    case 12: return ValueKind::Date;
    case 13: return ValueKind::Time;
    case 35: return ValueKind::DateTime;
    case 261: return subType == 1 ? ValueKind::Text : ValueKind::Blob;
    default: return ValueKind::Text;
    }
}

} // namespace

std::vector<Column> TableColumns::read(db::Transaction& tr, const QString& table)
{
    db::Query q(tr, QStringLiteral(
        "select trim(rf.rdb$field_name) as fname, f.rdb$field_type as ftype, coalesce(f.rdb$field_scale, 0) as fscale, "
        "coalesce(f.rdb$field_sub_type, 0) as fsub, coalesce(f.rdb$character_length, f.rdb$field_length, 0) as flen, "
        "case when f.rdb$computed_blr is null then 0 else 1 end as computed, "
        "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0) as notnull "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name = :t order by rf.rdb$field_position"));
    q.setParam(QStringLiteral("t"), table.toUpper());
    q.exec();
    std::vector<Column> out;
    while (q.next()) {
        Column c;
        c.name = q.asString(QStringLiteral("FNAME"));
        c.caption = c.name;
        const int type = int(q.asInt(QStringLiteral("FTYPE")));
        // The system table holds the scale as a negative power of ten; Column keeps the count of
        // decimals. A stored -2 becomes 2, and the call below turns the sign back for kindOf().
        c.scale = -int(q.asInt(QStringLiteral("FSCALE")));
        c.kind = kindOf(type, -c.scale, int(q.asInt(QStringLiteral("FSUB"))));
        // A text blob (type 261, subtype 1) is Text as well, but gets no length from here.
        if (c.kind == ValueKind::Text && (type == 14 || type == 37))
            c.length = int(q.asInt(QStringLiteral("FLEN")));
        c.computed = q.asInt(QStringLiteral("COMPUTED")) != 0;
        c.required = q.asInt(QStringLiteral("NOTNULL")) != 0;
        out.push_back(c);
    }
    // An unknown table yields no rows rather than an SQL error, so it is detected here.
    if (out.empty())
        throw db::DbError(QStringLiteral("La tabla %1 no existe en la base de datos.").arg(table.toUpper()));
    return out;
}

} // namespace exchange
