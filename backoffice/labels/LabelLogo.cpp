/*
 * Chooses one of two fixed picture files and reads it through the mapped form of its Windows path.
 */
#include "LabelLogo.h"

#include "settings/WinPath.h"

#include <QFileInfo>
#include <QImageReader>

namespace backoffice {

QString LabelLogo::logoPath()
{
    return QStringLiteral("C:\\Tarvenholm\\Logo.jpg");
}

QString LabelLogo::noLogoPath()
{
    return QStringLiteral("C:\\Tarvenholm\\noLogo.jpg");
}

std::optional<QString> LabelLogo::load(bool includeLogo, QImage& image)
{
    const QString windowsPath = includeLogo ? logoPath() : noLogoPath();
    const QString path = settings::mapWindowsPath(windowsPath);
    // Emptied first, so the caller never keeps an earlier picture when the file is missing. The
    // message below names the Windows path, not the mapped one.
    image = QImage();
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path);
        reader.read(&image);
    }
    if (image.isNull() && includeLogo)
        return QStringLiteral("No se puede leer el archivo de logo %1.").arg(windowsPath);
    return std::nullopt;
}

} // namespace backoffice
