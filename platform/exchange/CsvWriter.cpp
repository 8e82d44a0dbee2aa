/*
 * Turns a row source into separated text. write() checks the options, opens a UTF-8 sink and
 * commits it once writeRows() has sent the header and the rows; writeRows() does not commit, so a
 * caller with its own sink has to. Captions and cells all pass through field(), which puts the
 * formula guard on first and the quotes around the result.
 */
#include "exchange/CsvWriter.h"

#include "exchange/ExchangeError.h"
#include "exchange/ValueText.h"

namespace exchange {

bool CsvWriter::needsFormulaGuard(const QString& text)
{
    if (text.isEmpty())
        return false;
    // The apostrophe is in the list so that a text '=x is written as ''=x and stays distinct from
    // =x, which is written as '=x.
    switch (text.front().unicode()) {
    case '=': case '+': case '-': case '@': case '\t': case '\r': case '\'': return true;
    default: return false;
    }
}

QString CsvWriter::field(const QString& value, bool isText, QChar separator, QChar quote)
{
    // Other kinds are left unguarded, as the number -5 must stay -5. With ; and " as marks, a text
    // =A1;"x" comes out as "'=A1;""x""".
    QString text = isText && needsFormulaGuard(value) ? QLatin1Char('\'') + value : value;
    bool quoted = false;
    for (QChar c : text)
        if (c == separator || c == quote || c == u'\n' || c == u'\r') {
            quoted = true;
            break;
        }
    if (!quoted)
        return text;
    text.replace(quote, QString(2, quote));
    return quote + text + quote;
}

qint64 CsvWriter::writeRows(TextSink& out, RowSource& rows, const ExportOptions& options, QChar separator, QChar quote)
{
    const std::vector<Column>& cols = rows.columns();
    const ValueText text(options);
    if (options.header) {
        for (size_t c = 0; c < cols.size(); ++c) {
            if (c)
                out << QString(separator);
            out << field(cols[c].caption, true, separator, quote);
        }
        out << QLatin1StringView("\r\n");
    }
    qint64 n = 0;
    QString line;
    rows.restart();
    while (rows.next()) {
        line.clear();
        for (size_t c = 0; c < cols.size(); ++c) {
            if (c)
                line += separator;
            line += field(text.format(rows.value(int(c)), cols[c].kind), cols[c].kind == ValueKind::Text, separator, quote);
        }
        line += QLatin1String("\r\n");
        out << line;
        ++n;
    }
    return n;
}

WriteResult CsvWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    // front() below needs a character in each, and the check comes before the sink is opened so
    // that bad options leave the target path untouched.
    if (options.separator.size() != 1 || options.quote.size() != 1 || options.separator == options.quote)
        throw ExchangeError(QStringLiteral("El separador y el delimitador de textos deben ser un carácter cada uno, distintos entre sí."));
    TextSink out(path, TextSink::Encoding::Utf8WithBom);
    WriteResult result;
    result.rows = writeRows(out, rows, options, options.separator.front(), options.quote.front());
    out.commit();
    return result;
}

} // namespace exchange
