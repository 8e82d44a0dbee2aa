/*
 * Writes the rows as an HTML table, one line of markup per row, with captions, title and values
 * all passing through escape. Values are first put into text by the export's formats and only then
 * escaped, so the tags added around them stay intact.
 */
#include "exchange/HtmlWriter.h"

#include "exchange/TextSink.h"
#include "exchange/ValueText.h"

namespace exchange {

QString HtmlWriter::escape(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // Has to follow toHtmlEscaped, which would turn the ampersand of this entity into another
    // entity.
    out.replace(u'\'', QLatin1String("&#39;"));
    // The pair goes before the single characters, so that a CRLF gives one break and not two.
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    out.replace(u'\n', QLatin1String("<br>"));
    out.replace(u'\r', QLatin1String("<br>"));
    return out;
}

WriteResult HtmlWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    TextSink out(path, TextSink::Encoding::Utf8);
    const std::vector<Column>& cols = rows.columns();
    out << QLatin1StringView("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") << escape(options.title)
        << QLatin1StringView("</title>\n</head>\n<body>\n<table border=\"1\">\n");
    if (options.header) {
        out << QLatin1StringView("<tr>");
        for (const Column& c : cols)
            out << QLatin1StringView("<th>") << escape(c.caption) << QLatin1StringView("</th>");
        out << QLatin1StringView("</tr>\n");
    }
    const ValueText text(options);
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        QString line = QStringLiteral("<tr>");
        for (size_t c = 0; c < cols.size(); ++c) {
            // Only whole and decimal numbers go to the right; the other kinds keep the browser's
            // default alignment.
            const bool number = cols[c].kind == ValueKind::Integer || cols[c].kind == ValueKind::Decimal;
            line += number ? QLatin1String("<td align=\"right\">") : QLatin1String("<td>");
            line += escape(text.format(rows.value(int(c)), cols[c].kind));
            line += QLatin1String("</td>");
        }
        out << line << QLatin1StringView("</tr>\n");
        ++result.rows;
    }
    out << QLatin1StringView("</table>\n</body>\n</html>\n");
    out.commit();
    return result;
}

} // namespace exchange
