#pragma once
// The start-up open of the till and the back office: the connection dialog's path first, else the
// local file after telling the user.

#include "connection/HostDatabase.h"

class QWidget;

namespace connection {

class TIBDatabaseEditForm;

enum class StartupResult { StoredPath, LocalFallback, Failed };

// Connects `host` to `path` and starts its transaction. When that fails, shows "Error de conexión al
// servidor! Conectando a base de datos Local" and tries the local file; when that fails too, shows
// the error and returns Failed (the program then ends). Uses the host's own parameters.
StartupResult openStartupDatabase(HostDatabase& host, const QString& path, QWidget* parent = nullptr);

// The same with the dialog's path (Captionruta), parameter lines and login choice.
StartupResult openStartupDatabase(HostDatabase& host, const TIBDatabaseEditForm& dialog, QWidget* parent = nullptr);

} // namespace connection
