/*
 * Loads a whole text file at construction, splits it into lines, and then cuts one line into
 * trimmed cells on each call of next. Bad column positions are refused before the file is read.
 */
#include "exchange/FixedTextReader.h"

#include "exchange/ExchangeError.h"
#include "exchange/TextDecoding.h"

#include <QRegularExpression>

namespace exchange {

FixedTextReader::FixedTextReader(const QString& path, std::vector<int> starts) : starts_(std::move(starts))
{
    if (starts_.empty() || int(starts_.size()) > kMaxCells)
        throw ExchangeError(QStringLiteral("Indique dónde empieza cada columna del archivo de texto."));
    for (size_t i = 0; i < starts_.size(); ++i)
        if (starts_[i] < 0 || (i && starts_[i] <= starts_[i - 1]))
            throw ExchangeError(QStringLiteral("Las posiciones de las columnas deben ir en orden creciente."));
    // The pair comes first in the pattern, or each CRLF would count as two breaks and leave an
    // empty line between rows.
    lines_ = TextDecoding::readFile(path).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines_.isEmpty() && lines_.back().isEmpty())
        lines_.removeLast();
    if (lines_.size() > kMaxRecords)
        throw ExchangeError(QStringLiteral("El archivo tiene más de %1 filas.").arg(kMaxRecords));
}

bool FixedTextReader::next(QVariantList& cells)
{
    cells.clear();
    if (row_ >= lines_.size())
        return false;
    const QString& line = lines_[row_++];
    for (size_t i = 0; i < starts_.size(); ++i) {
        const qsizetype from = starts_[i];
        // With starts 0, 10, 25 and a line of 18 characters, the second cell gets characters 10 to
        // 17 and the third is empty.
        const qsizetype to = i + 1 < starts_.size() ? starts_[i + 1] : line.size();
        cells << QVariant(from < line.size() ? line.mid(from, std::max<qsizetype>(0, to - from)).trimmed() : QString());
    }
    return true;
}

} // namespace exchange
