#pragma once
// "PDF": the list as a table report of the report engine (captions repeated on each page), saved as PDF.

#include "exchange/Writer.h"

namespace exchange {

class PdfWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
};

} // namespace exchange
