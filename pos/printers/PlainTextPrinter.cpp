#include "printers/PlainTextPrinter.h"

#include "db/Database.h"

namespace printers {

report::Result PlainTextPrinter::print(const QStringList& lines) const
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += db::toCp1252(line) + "\r\n";
    return device::writeToDevice(target_, bytes, true);
}

QByteArray drawerKickBytes()
{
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
