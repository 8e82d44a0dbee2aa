#include "Picture.h"

#include "settings/WinPath.h"

namespace backoffice {

QPixmap loadPicture(const QString& windowsPath)
{
    QPixmap pixmap;
    pixmap.load(settings::mapWindowsPath(windowsPath)); // stays null when the file is missing
    return pixmap;
}

} // namespace backoffice
