/*
 * Writes rows as padded text in two passes over the source: the first finds each column's width,
 * the second writes the lines. The source must therefore give the same rows again after restart.
 */
#include "exchange/FixedTextWriter.h"

#include "exchange/TextSink.h"
#include "exchange/ValueText.h"

namespace exchange {

WriteResult FixedTextWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    const std::vector<Column>& cols = rows.columns();
    const ValueText text(options);
    // Starting at 1 keeps a column without texts from vanishing. A caption of 5 characters over a
    // longest value of 7 gives width 7, so a number of 4 gets three blanks before it.
    std::vector<qsizetype> widths(cols.size(), 1);
    for (size_t c = 0; c < cols.size(); ++c)
        if (options.header)
            widths[c] = std::max(widths[c], cols[c].caption.size());
    rows.restart();
    while (rows.next())
        for (size_t c = 0; c < cols.size(); ++c)
            widths[c] = std::max(widths[c], text.format(rows.value(int(c)), cols[c].kind).size());

    TextSink out(path, TextSink::Encoding::Utf8WithBom);
    auto line = [&](const std::function<QString(size_t)>& cell, bool header) {
        QString s;
        for (size_t c = 0; c < cols.size(); ++c) {
            if (c)
                s += u' ';
            // Captions stay to the left even above numbers, which is why the header flag is passed
            // in.
            const bool number = !header && (cols[c].kind == ValueKind::Integer || cols[c].kind == ValueKind::Decimal);
            const QString v = ValueText::singleLine(cell(c));
            s += number ? v.rightJustified(widths[c]) : v.leftJustified(widths[c]);
        }
        out << s << QLatin1StringView("\r\n");
    };
    if (options.header)
        line([&](size_t c) { return cols[c].caption; }, true);
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        line([&](size_t c) { return text.format(rows.value(int(c)), cols[c].kind); }, false);
        ++result.rows;
    }
    out.commit();
    return result;
}

} // namespace exchange
