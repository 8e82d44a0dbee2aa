/*
 * Writes the rows as INSERT statements followed by a COMMIT. The checks on table name and columns
 * come before the TextSink is created, so a refused export touches no file. The column list is
 * fixed once in the statement head, and each row adds its literals in that same order.
 */
#include "exchange/SqlWriter.h"

#include "exchange/ExchangeError.h"
#include "exchange/TextSink.h"
#include "exchange/ValueText.h"

#include <QRegularExpression>

namespace exchange {

namespace {

// A name of capitals, digits, _ and $ that starts with a capital stays bare; another is quoted
// with its inner quotes doubled, so Precio becomes "Precio" and keeps its case.
QString identifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

} // namespace

// The column's kind, not the variant's type, decides the form. Numbers stay unquoted and ignore
// the export's chosen formats. A timestamp swaps the ISO "T" for a blank: '2024-03-05
// 10:20:30.000'.
QString SqlWriter::literal(const QVariant& value, ValueKind kind)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (kind) {
    case ValueKind::Integer: return QString::number(value.toLongLong());
    case ValueKind::Decimal: return ValueText::canonical(value, kind);
    case ValueKind::Date:
    case ValueKind::Time: return u'\'' + ValueText::canonical(value, kind) + u'\'';
    case ValueKind::DateTime: return u'\'' + ValueText::canonical(value, kind).replace(u'T', u' ') + u'\'';
    default: return u'\'' + value.toString().replace(u'\'', QLatin1String("''")) + u'\'';
    }
}

WriteResult SqlWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    if (options.tableName.trimmed().isEmpty())
        throw ExchangeError(QStringLiteral("Falta el nombre de la tabla para las sentencias INSERT."));
    const std::vector<Column>& cols = rows.columns();
    // Positions in the source of the columns that are written. With column 1 of 0..2 computed this
    // holds 0 and 2, so value() and cols must be indexed through it, not by the loop counter.
    std::vector<int> written;
    QStringList names;
    for (size_t c = 0; c < cols.size(); ++c)
        if (!cols[c].computed) {
            written.push_back(int(c));
            names << identifier(cols[c].name);
        }
    if (written.empty())
        throw ExchangeError(QStringLiteral("Ninguno de los campos elegidos se puede insertar: son todos calculados."));
    // UTF-8, as the schema's script runner and isql with a UTF8 connection read it.
    TextSink out(path, TextSink::Encoding::Utf8);
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(identifier(options.tableName.toUpper()), names.join(QLatin1String(", ")));
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        QString line = head;
        for (size_t i = 0; i < written.size(); ++i) {
            if (i)
                line += QLatin1String(", ");
            line += literal(rows.value(written[i]), cols[size_t(written[i])].kind);
        }
        out << line << QLatin1StringView(");\n");
        ++result.rows;
    }
    out << QLatin1StringView("COMMIT WORK;\n");
    out.commit();
    return result;
}

} // namespace exchange
