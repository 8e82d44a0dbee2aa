#pragma once
// "SYLK File": one cell record per value; semicolons doubled inside texts.

#include "exchange/Writer.h"

namespace exchange {

class SylkWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    static QString quoted(const QString& text);
};

} // namespace exchange
