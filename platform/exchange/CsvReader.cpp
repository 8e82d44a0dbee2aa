/*
 * Parses separated text, loaded whole by the constructor, handing out one record per next() call
 * while `pos_` keeps the place between calls. A record ends at CR, LF or CR LF outside quotes, or
 * at the end of the text; line breaks inside quotes stay in the cell. An unclosed quote or too
 * many rows or columns raises ExchangeError.
 */
#include "exchange/CsvReader.h"

#include "exchange/CsvWriter.h"
#include "exchange/ExchangeError.h"
#include "exchange/TextDecoding.h"

namespace exchange {

CsvReader::CsvReader(const QString& path, QChar separator, QChar quote)
    : text_(TextDecoding::readFile(path)), separator_(separator), quote_(quote)
{
    if (separator_ == quote_)
        throw ExchangeError(QStringLiteral("El separador y el delimitador de textos deben ser distintos."));
}

bool CsvReader::next(QVariantList& cells)
{
    cells.clear();
    if (pos_ >= text_.size())
        return false;
    if (++row_ > kMaxRecords)
        throw ExchangeError(QStringLiteral("El archivo tiene más de %1 filas.").arg(kMaxRecords));
    const qsizetype n = text_.size();
    const QChar* s = text_.constData();
    QString field;
    bool quotedField = false;
    auto push = [&] {
        if (cells.size() >= kMaxCells)
            throw ExchangeError(QStringLiteral("Fila %1: tiene más de %2 columnas.").arg(row_).arg(kMaxCells));
        // The apostrophe before a formula-like text is the export's, not part of the value.
        if (field.size() > 1 && field.front() == u'\'' && CsvWriter::needsFormulaGuard(field.mid(1, 1)))
            field.remove(0, 1);
        cells << QVariant(field);
        field.clear();
        quotedField = false;
    };
    while (pos_ < n) {
        const QChar c = s[pos_];
        // A quote opens a quoted run only at the start of a cell; in `ab"c` it is an ordinary
        // character.
        if (c == quote_ && field.isEmpty() && !quotedField) {
            quotedField = true;
            ++pos_;
            for (;;) {
                if (pos_ >= n)
                    throw ExchangeError(QStringLiteral("Fila %1: un texto entre comillas no se cierra.").arg(row_));
                if (s[pos_] == quote_) {
                    // A doubled quote stands for one, so `"a""b"` gives `a"b`.
                    if (pos_ + 1 < n && s[pos_ + 1] == quote_) {
                        field += quote_;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                field += s[pos_++];
            }
            continue;
        }
        if (c == separator_) {
            push();
            ++pos_;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            pos_ += (c == u'\r' && pos_ + 1 < n && s[pos_ + 1] == u'\n') ? 2 : 1;
            break;
        }
        field += c;
        ++pos_;
    }
    // The last cell has no separator after it, so it is added here. With `;` as separator `a;`
    // gives two cells, and a blank line gives one empty cell.
    push();
    return true;
}

} // namespace exchange
