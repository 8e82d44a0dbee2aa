#pragma once
// "MS Excel": an .xlsx workbook with one sheet; texts are string cells (never formulas), numbers and
// dates typed. A list longer than a sheet holds is refused before anything is written.

#include "exchange/Writer.h"

namespace exchange {

class XlsxWriter : public Writer {
public:
    static constexpr qint64 kMaxRows = 1048576;
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
};

} // namespace exchange
