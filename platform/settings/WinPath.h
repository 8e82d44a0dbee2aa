#pragma once
// Maps Windows drive paths onto this system. The folder that stands for the drives is set by the
// environment variable TARVENHOLM_DRIVES (default: <user data dir>/tarvenholm-drives); drive C: is its
// sub-folder "c". Names are matched without regard to case against what exists.
//   "C:\Tarvenholm\Fac.gdb" -> "$TARVENHOLM_DRIVES/c/Tarvenholm/Fac.gdb"

#include <QString>

namespace settings {

QString drivesRoot();
bool isDrivePath(const QString& path);        // "c:\...", "C:/..."
QString mapWindowsPath(const QString& path);  // non-drive paths come back unchanged
QString installFolder();                      // mapWindowsPath("C:\Tarvenholm")

} // namespace settings
