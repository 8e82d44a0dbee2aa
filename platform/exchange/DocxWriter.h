#pragma once
// "MS Word": a .docx document holding one table; its XML written by Qt's writer (entities included)
// and zipped with libzip.

#include "exchange/Writer.h"

namespace exchange {

class DocxWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
};

} // namespace exchange
