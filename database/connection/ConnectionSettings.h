#pragma once
// Where the connection settings live and what they are when nothing is stored.

#include "settings/SettingsStore.h"

#include <QString>
#include <memory>

namespace connection {

// The registry key the connection dialog and the till's options share.
QString configKey(); // "\Software\Solmarin\Config"
std::shared_ptr<settings::SettingsStore> configStore();

// Stored value names, one per dialog control.
namespace value {
inline const char* const databaseName = "BasedeDatos";
inline const char* const localConnection = "Conexionlocal";
inline const char* const remoteConnection = "ConexionRemota";
inline const char* const server = "IPservidor";
inline const char* const protocol = "NumeroItem";
inline const char* const user = "Usuario";
inline const char* const password = "Password";
inline const char* const loginPrompt = "Login";
inline const char* const startupPath = "Captionruta";
} // namespace value

QString defaultDatabaseName(); // "C:\Tarvenholm\Fac.GDB"
QString defaultStartupPath();  // "C:\Tarvenholm\fac.gdb"
QString localFallbackPath();   // "c:\Tarvenholm\Fac.gdb", opened when the stored path fails
QString defaultUser();         // "SYSDBA"
// The server's stock administrator password: only the default of the password setting.
QString defaultPassword();

} // namespace connection
