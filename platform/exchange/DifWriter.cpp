/*
 * Writes the rows as DIF text: a header block with the table's size, then one tuple per row and an
 * end mark. The size goes out before the data, so rowCount() must agree with the number of rows
 * that next() yields. Integers and decimals are written as numeric values, other kinds as quoted,
 * formatted texts.
 */
#include "exchange/DifWriter.h"

#include "exchange/TextSink.h"
#include "exchange/ValueText.h"

namespace exchange {

QString DifWriter::quoted(const QString& text)
{
    return u'"' + ValueText::singleLine(text).replace(u'"', QLatin1String("\"\"")) + u'"';
}

WriteResult DifWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    TextSink out(path, TextSink::Encoding::Cp1252);
    const std::vector<Column>& cols = rows.columns();
    // The captions form a tuple of their own: 20 rows with a header give TUPLES 0,21.
    const qint64 count = rows.rowCount() + (options.header ? 1 : 0);
    out << QStringLiteral("TABLE\r\n0,1\r\n%1\r\nVECTORS\r\n0,%2\r\n\"\"\r\nTUPLES\r\n0,%3\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n")
               .arg(quoted(options.title)).arg(cols.size()).arg(count);
    if (options.header) {
        out << QLatin1StringView("-1,0\r\nBOT\r\n");
        for (const Column& c : cols)
            out << QLatin1StringView("1,0\r\n") << quoted(c.caption) << QLatin1StringView("\r\n");
    }
    const ValueText text(options);
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        QString tuple = QStringLiteral("-1,0\r\nBOT\r\n");
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = rows.value(int(c));
            const ValueKind kind = cols[c].kind;
            // A null still takes its place as an empty text; left out, it would shift the later
            // values one column to the left.
            if (v.isNull())
                tuple += QLatin1String("1,0\r\n\"\"\r\n");
            else if (kind == ValueKind::Integer || kind == ValueKind::Decimal)
                tuple += QLatin1String("0,") + ValueText::canonical(v, kind) + QLatin1String("\r\nV\r\n");
            else
                tuple += QLatin1String("1,0\r\n") + quoted(text.format(v, kind)) + QLatin1String("\r\n");
        }
        out << tuple;
        ++result.rows;
    }
    out << QLatin1StringView("-1,0\r\nEOD\r\n");
    out.commit();
    return result;
}

} // namespace exchange
