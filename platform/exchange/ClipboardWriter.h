#pragma once
// "Windows Clipboard": the rows tab-separated on the system clipboard, quoted as the CSV file is.

#include "exchange/Writer.h"

namespace exchange {

class ClipboardWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override; // path unused
};

} // namespace exchange
