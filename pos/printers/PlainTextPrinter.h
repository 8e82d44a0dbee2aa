#pragma once
// The default printer used as a line device (printer kind 2): each line written is one printed line,
// and one printout is one job. Texts go out in the Windows code page, as ticket printers expect.

#include "device/LineDevice.h"

#include <QStringList>

namespace printers {

class PlainTextPrinter {
public:
    // `device` is the plain printer setting (see lineDeviceTarget).
    explicit PlainTextPrinter(const QString& device = QString()) : target_(device::lineDeviceTarget(device)) {}

    const device::DeviceTarget& target() const { return target_; }
    // One printout, `document` naming it: every line ends in CR LF. A file keeps the earlier printouts
    // before this one; a print queue that is not there gets a PDF in its place (report::DocumentPrinter).
    report::Result print(const QStringList& lines, const QString& document = QStringLiteral("Impresión")) const;

private:
    device::DeviceTarget target_;
};

// The five bytes that open a drawer on a ticket printer's port (ESC p 0 d NUL), and the line end.
QByteArray drawerKickBytes();

// Drawer kick to `pcom`: refused (and nothing written) unless drawerDeviceTarget accepts it.
report::Result kickDrawer(const QString& pcom);

} // namespace printers
