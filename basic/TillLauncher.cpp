/*
 * Maps the till's fixed Windows path and starts it as a detached process, which keeps running
 * after this program ends.
 */
#include "TillLauncher.h"

#include "settings/WinPath.h"

#include <QProcess>

namespace basic {

QString TillLauncher::windowsPath()
{
    return QStringLiteral("C:\\Tarvenholm\\Solmarin\\Solmarin.exe");
}

QString TillLauncher::mappedPath()
{
    return settings::mapWindowsPath(windowsPath());
}

bool TillLauncher::start(QString* error)
{
    const QString program = mappedPath();
    if (QProcess::startDetached(program, {}, QString()))
        return true;
    // `error` may be null when the caller needs only the result.
    if (error)
        *error = QStringLiteral("No se pudo iniciar el punto de venta:\n%1").arg(program);
    return false;
}

} // namespace basic
