/*
 * Asks for an INI file through the dialog service and passes it to a callback that writes or reads
 * the caller's settings. Cancelling the file dialog ends either operation silently, while a failed
 * save or load is reported to the user.
 */
#include "SettingsFile.h"

#include "settings/WinPath.h"
#include "ui/DialogService.h"

namespace backoffice {

namespace {
const QString kFilter = QStringLiteral("Configuración (*.ini)");
} // namespace

void SettingsFile::save(QWidget* parent, const std::function<void(settings::IniFile&)>& write)
{
    const QString path = ui::DialogService::instance().saveFileName(parent, QStringLiteral("Guardar configuración"),
                                                                    settings::installFolder(), kFilter);
    if (path.isEmpty())
        return;
    settings::IniFile ini(path);
    // Loading before write() brings in what the file already holds, so that saving keeps the
    // sections the callback does not touch.
    ini.load();
    write(ini);
    if (!ini.save())
        ui::DialogService::instance().error(parent, QStringLiteral("No se pudo guardar la configuración en %1.").arg(path));
}

void SettingsFile::load(QWidget* parent, const std::function<void(const settings::IniFile&)>& read)
{
    const QString path = ui::DialogService::instance().openFileName(parent, QStringLiteral("Cargar configuración"),
                                                                    settings::installFolder(), kFilter);
    if (path.isEmpty())
        return;
    settings::IniFile ini(path);
    // On failure read() is not called, so the caller's current settings stay unchanged.
    if (!ini.load()) {
        ui::DialogService::instance().error(parent, QStringLiteral("No se pudo leer la configuración de %1.").arg(path));
        return;
    }
    read(ini);
}

} // namespace backoffice
