#pragma once
// "DIF File": the data interchange format, one vector per column; texts quoted, quotes doubled.

#include "exchange/Writer.h"

namespace exchange {

class DifWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    static QString quoted(const QString& text);
};

} // namespace exchange
