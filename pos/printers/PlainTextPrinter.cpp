/*
 * Encodes printer lines as Windows code page bytes and hands them to the configured device in a
 * single write, so one call is one job. The drawer kick uses the same device writer with its own
 * target and no appending.
 */
#include "printers/PlainTextPrinter.h"

#include "db/Database.h"
#include "report/DocumentPrinter.h"

namespace printers {

report::Result PlainTextPrinter::print(const QStringList& lines, const QString& document) const
{
    const report::DocumentPrinter printer(document);
    // Tested before any bytes are built: the PDF replaces the whole printout, never part of it.
    if (target_.kind == device::DeviceTarget::Kind::Queue && !report::DocumentPrinter::queueReachable(target_.path))
        return printer.toPdf(report::linePages(lines, document));
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += db::toCp1252(line) + "\r\n";
    const report::Result written = device::writeToDevice(target_, bytes, true);
    return written ? written : report::Result::failure(printer.failure(written.error));
}

QByteArray drawerKickBytes()
{
    // The NUL is added by count, since a plain C string would end there.
    return QByteArray("\x1b" "p0d", 4) + QByteArray(1, '\0') + QByteArray("\r\n");
}

report::Result kickDrawer(const QString& pcom)
{
    QString error;
    const auto target = device::drawerDeviceTarget(pcom, &error);
    if (!target)
        return report::Result::failure(error);
    // Opened as a text file: a file is rewritten with the kick alone.
    return device::writeToDevice(*target, drawerKickBytes(), false);
}

} // namespace printers
