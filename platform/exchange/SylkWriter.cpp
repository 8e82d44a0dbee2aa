/*
 * Writes the rows as SYLK cell records, each carrying its own row (Y) and column (X) counted from
 * 1, between an ID and an E record. Numbers go out bare and in canonical form, everything else as
 * quoted text in the export's formats.
 */
#include "exchange/SylkWriter.h"

#include "exchange/TextSink.h"
#include "exchange/ValueText.h"

namespace exchange {

QString SylkWriter::quoted(const QString& text)
{
    // Line breaks must go first, because a record ends at the line. A text a;b comes out as
    // "a;;b".
    QString out = ValueText::singleLine(text);
    out.replace(u';', QLatin1String(";;"));
    out.replace(u'"', QLatin1String("\"\""));
    return u'"' + out + u'"';
}

WriteResult SylkWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    TextSink out(path, TextSink::Encoding::Cp1252);
    const std::vector<Column>& cols = rows.columns();
    out << QLatin1StringView("ID;PTARVENHOLM;N;E\r\n");
    int y = 0;
    if (options.header) {
        ++y;
        for (size_t c = 0; c < cols.size(); ++c)
            out << QStringLiteral("C;Y%1;X%2;K").arg(y).arg(c + 1) << quoted(cols[c].caption) << QLatin1StringView("\r\n");
    }
    const ValueText text(options);
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        // Advances even if all the cells are null, so an empty row keeps its place. With a header
        // the first data row is Y2.
        ++y;
        QString record;
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = rows.value(int(c));
            // A null cell needs no record; the explicit X of the next one leaves the gap.
            if (v.isNull())
                continue;
            const ValueKind kind = cols[c].kind;
            record += QStringLiteral("C;Y%1;X%2;K").arg(y).arg(c + 1);
            if (kind == ValueKind::Integer || kind == ValueKind::Decimal)
                record += ValueText::canonical(v, kind);
            else
                record += quoted(text.format(v, kind));
            record += QLatin1String("\r\n");
        }
        out << record;
        ++result.rows;
    }
    out << QLatin1StringView("E\r\n");
    out.commit();
    return result;
}

} // namespace exchange
