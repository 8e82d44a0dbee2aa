/*
 * Fills a memory buffer through the CSV writer's row code, with tabs as separators, then puts the
 * whole text on the clipboard in one call.
 */
#include "exchange/ClipboardWriter.h"

#include "exchange/CsvWriter.h"

#include <QClipboard>
#include <QGuiApplication>

namespace exchange {

WriteResult ClipboardWriter::write(RowSource& rows, const ExportOptions& options, const QString&)
{
    TextSink out;
    WriteResult result;
    result.rows = CsvWriter::writeRows(out, rows, options, u'\t', u'"');
    QGuiApplication::clipboard()->setText(QString::fromUtf8(out.buffer()));
    return result;
}

} // namespace exchange
