#pragma once
// Where plain printouts, raw printer commands and the drawer kick go: a file, a character device
// (serial port, parallel port, USB printer) or a print queue reached with lp. The till's plain printer
// device is chosen freely in its options; the drawer port `pcom` is held to device names and files
// under the drives folder, since whatever it names is opened and overwritten.

#include "report/Result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace device {

struct DeviceTarget {
    enum class Kind { File, Device, Queue };
    Kind kind = Kind::File;
    QString path; // file or device path; the queue's name for a Queue (empty: lp's default queue)

    bool operator==(const DeviceTarget&) const = default;
};

// The plain printer's file when the setting is empty: under the install folder.
QString defaultLineFile();

// The plain printer setting: empty gives defaultLineFile(); "lp" or "lp:NAME" a print queue; a path
// under /dev/ a device; anything else a file (Windows drive paths mapped, relative names under the
// install folder).
DeviceTarget lineDeviceTarget(const QString& setting);

// "COM1".."COM99" as /dev/ttyS0.., "LPT1".."LPT9" as /dev/lp0.. (a trailing ":" allowed); none for any
// other text, with the reason in `error` when it names a port that cannot exist.
std::optional<QString> windowsPortDevice(const QString& name, QString* error = nullptr);

// `pcom`: "COM1".."COM99" stand for /dev/ttyS0.., "LPT1".."LPT9" for /dev/lp0..; a path under /dev/
// must be a character device; a file must lie under the drives folder (settings::drivesRoot()).
// None, with the reason in `error`, for anything else.
std::optional<DeviceTarget> drawerDeviceTarget(const QString& pcom, QString* error = nullptr);

// Writes the bytes in one go: a file is replaced (`append` false) or added to; a device is opened
// without becoming the controlling terminal; a queue gets one job. Closed in every case.
report::Result writeToDevice(const DeviceTarget& target, const QByteArray& bytes, bool append);

} // namespace device
