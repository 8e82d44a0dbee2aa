#pragma once
// Pictures named by Windows paths. A missing or unreadable file gives an empty picture, never a stop.

#include <QPixmap>
#include <QString>

namespace backoffice {

QPixmap loadPicture(const QString& windowsPath);

} // namespace backoffice
