/*
 * Opens the database at program start, falling back to a local one. Both attempts go through
 * tryOpen(), which turns a db::DbError into false and closes what it had opened. After a fallback,
 * the host's databaseName() is the local path.
 */
#include "connection/StartupOpen.h"

#include "connection/ConnectionSettings.h"
#include "connection/TIBDatabaseEditForm.h"
#include "ui/DialogService.h"

#include <QCheckBox>

namespace connection {

namespace {

bool tryOpen(HostDatabase& host, const QString& path, QString* error)
{
    try {
        host.disconnect();
        host.setDatabaseName(path);
        host.connect();
        host.startTransaction();
        return true;
    } catch (const db::DbError& e) {
        if (error)
            *error = e.message();
        // Needed when connect() worked but startTransaction() threw: the connection is still open
        // then.
        try {
            host.disconnect();
        } catch (const db::DbError&) {
        }
        return false;
    }
}

} // namespace

StartupResult openStartupDatabase(HostDatabase& host, const QString& path, QWidget* parent)
{
    if (tryOpen(host, path, nullptr))
        return StartupResult::StoredPath;
    auto& dialogs = ui::DialogService::instance();
    dialogs.warning(parent, QStringLiteral("Error de conexión al servidor! Conectando a base de datos Local"));
    QString error;
    if (tryOpen(host, localFallbackPath(), &error))
        return StartupResult::LocalFallback;
    dialogs.error(parent, error);
    return StartupResult::Failed;
}

StartupResult openStartupDatabase(HostDatabase& host, const TIBDatabaseEditForm& dialog, QWidget* parent)
{
    // Set before the open, since connect() reads them; the fallback attempt uses them too.
    host.setParams(dialog.connectionParams());
    host.setLoginPrompt(dialog.LoginPrompt->isChecked());
    return openStartupDatabase(host, dialog.startupPath(), parent);
}

} // namespace connection
