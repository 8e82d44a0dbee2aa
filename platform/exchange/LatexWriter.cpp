/*
 * Writes the rows as a LaTeX longtable with ruled columns of equal width. The preamble, the column
 * specification and escape depend on each other: the paragraph columns let the line breaks from
 * escape work inside a cell, and the T1 font encoding supplies the straight double quote it asks
 * for.
 */
#include "exchange/LatexWriter.h"

#include "exchange/TextSink.h"
#include "exchange/ValueText.h"

namespace exchange {

QString LatexWriter::escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    // A single pass over the input, so the backslashes and braces it adds are not escaped again.
    // The empty braces end a command's name and keep it apart from the text after it: "a<b"
    // becomes "a\textless{}b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\textbackslash{}"); break;
        case '{': case '}': case '&': case '%': case '$': case '#': case '_':
            out += u'\\';
            out += c;
            break;
        case '~': out += QLatin1String("\\textasciitilde{}"); break;
        case '^': out += QLatin1String("\\textasciicircum{}"); break;
        case '<': out += QLatin1String("\\textless{}"); break;
        case '>': out += QLatin1String("\\textgreater{}"); break;
        case '|': out += QLatin1String("\\textbar{}"); break;
        case '"': out += QLatin1String("\\textquotedbl{}"); break;
        case '\t': out += u' '; break;
        case '\r':
            // Skips the line feed of a CRLF, which would otherwise give a second break.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QLatin1String("\\newline{}");
            break;
        case '\n': out += QLatin1String("\\newline{}"); break;
        default: out += c;
        }
    }
    return out;
}

WriteResult LatexWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    TextSink out(path, TextSink::Encoding::Utf8);
    const std::vector<Column>& cols = rows.columns();
    QString spec = QStringLiteral("|");
    // The columns share nine tenths of the line and leave the rest for the gaps between them: four
    // columns get 0.225 each. Without columns the 1.0 only avoids dividing by zero, since the loop
    // below adds nothing.
    const QString width = QStringLiteral("p{%1\\linewidth}|").arg(cols.empty() ? 1.0 : 0.9 / double(cols.size()), 0, 'f', 3);
    for (size_t c = 0; c < cols.size(); ++c)
        spec += width;
    out << QLatin1StringView("\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage[T1]{fontenc}\n"
                             "\\usepackage{longtable}\n\\begin{document}\n");
    if (!options.title.isEmpty())
        out << QLatin1StringView("\\section*{") << escape(options.title) << QLatin1StringView("}\n");
    out << QLatin1StringView("\\begin{longtable}{") << spec << QLatin1StringView("}\n\\hline\n");
    if (options.header) {
        QStringList heads;
        for (const Column& c : cols)
            heads << QLatin1String("\\textbf{") + escape(c.caption) + u'}';
        // Rows before \endhead are repeated by longtable at the top of each page, so the captions
        // must come before the first data row.
        out << heads.join(QLatin1String(" & ")) << QLatin1StringView(" \\\\\n\\hline\n\\endhead\n");
    }
    const ValueText text(options);
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        QString line;
        for (size_t c = 0; c < cols.size(); ++c) {
            if (c)
                line += QLatin1String(" & ");
            line += escape(text.format(rows.value(int(c)), cols[c].kind));
        }
        out << line << QLatin1StringView(" \\\\\n\\hline\n");
        ++result.rows;
    }
    out << QLatin1StringView("\\end{longtable}\n\\end{document}\n");
    out.commit();
    return result;
}

} // namespace exchange
