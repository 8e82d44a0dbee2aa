#pragma once
// "CSV File": one line per row, fields quoted when they hold the separator, the quote or a line break
// (quotes doubled); a text that a spreadsheet would take for a formula gets a leading apostrophe.

#include "exchange/TextSink.h"
#include "exchange/Writer.h"

namespace exchange {

class CsvWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    // The rows as separated text into a sink; the clipboard writes the same with a tab.
    static qint64 writeRows(TextSink& out, RowSource& rows, const ExportOptions& options, QChar separator, QChar quote);
    static QString field(const QString& text, bool isText, QChar separator, QChar quote);
    // The apostrophe is put before texts starting with these, and before texts starting with one itself.
    static bool needsFormulaGuard(const QString& text);
};

} // namespace exchange
