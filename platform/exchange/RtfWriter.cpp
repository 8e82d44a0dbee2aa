/*
 * Builds an RTF table as text: a document head, an optional bold title and caption row, then one
 * table row per source row. The texts that come from outside go through escape(), so that they
 * cannot open groups or start control words. The row definition is computed once and repeated
 * before each row, because RTF keeps no table-wide column layout. The file appears only at
 * commit(), so an exception on the way leaves no partial document.
 */
#include "exchange/RtfWriter.h"

#include "db/Database.h"
#include "exchange/TextSink.h"
#include "exchange/ValueText.h"

namespace exchange {

QString RtfWriter::escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); continue;
        case '{': out += QLatin1String("\\{"); continue;
        case '}': out += QLatin1String("\\}"); continue;
        case '\t': out += QLatin1String("\\tab "); continue;
        // CR LF counts as one break: "a\r\nb" gives a single \line, and a lone CR gives one too.
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QLatin1String("\\line ");
            continue;
        case '\n': out += QLatin1String("\\line "); continue;
        default: break;
        }
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        const QByteArray ansi = db::toCp1252(QString(c));
        if (ansi.size() == 1 && ansi[0] != '?')
            out += QStringLiteral("\\'%1").arg(uchar(ansi[0]), 2, 16, QLatin1Char('0'));
        else // outside the code page: its Unicode number, with "?" for readers without Unicode
            out += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
    }
    return out;
}

WriteResult RtfWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    TextSink out(path, TextSink::Encoding::Utf8); // every byte written is ASCII
    const std::vector<Column>& cols = rows.columns();
    QString rowHead = QStringLiteral("\\trowd\\trgaph70");
    // The columns share 9600 twips equally, and \cellx takes the right edge of a cell, not its
    // width: four columns end at 2400, 4800, 7200 and 9600. The test avoids a division by zero.
    const int width = cols.empty() ? 0 : 9600 / int(cols.size());
    for (size_t c = 0; c < cols.size(); ++c)
        rowHead += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(width * int(c + 1));
    out << QLatin1StringView("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs18\n");
    if (!options.title.isEmpty())
        out << QLatin1StringView("{\\b ") << escape(options.title) << QLatin1StringView("}\\par\n");
    if (options.header) {
        out << rowHead << u'\n';
        for (const Column& c : cols)
            out << QLatin1StringView("\\pard\\intbl{\\b ") << escape(c.caption) << QLatin1StringView("}\\cell\n");
        out << QLatin1StringView("\\row\n");
    }
    const ValueText text(options);
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        QString line = rowHead + u'\n';
        for (size_t c = 0; c < cols.size(); ++c) {
            const bool number = cols[c].kind == ValueKind::Integer || cols[c].kind == ValueKind::Decimal;
            line += number ? QLatin1String("\\pard\\intbl\\qr ") : QLatin1String("\\pard\\intbl ");
            line += escape(text.format(rows.value(int(c)), cols[c].kind)) + QLatin1String("\\cell\n");
        }
        out << line << QLatin1StringView("\\row\n");
        ++result.rows;
    }
    out << QLatin1StringView("\\pard\\par\n}\n");
    out.commit();
    return result;
}

} // namespace exchange
