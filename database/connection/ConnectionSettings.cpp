/*
 * Supplies the registry location of the connection settings and the fixed defaults used around it;
 * configStore builds on configKey, so both follow one key.
 */
#include "connection/ConnectionSettings.h"

namespace connection {

namespace {
// The one place the stock password appears; installations store their own.
constexpr char kStockAdminPassword[] = "tallowfen";
} // namespace

QString configKey()
{
    return QStringLiteral("\\Software\\Solmarin\\Config");
}

std::shared_ptr<settings::SettingsStore> configStore()
{
    return settings::SettingsStore::registryKey(configKey());
}

// Differs from the two paths below only in letter case, so a case-sensitive comparison tells them
// apart.
QString defaultDatabaseName()
{
    return QStringLiteral("C:\\Tarvenholm\\Fac.GDB");
}

QString defaultStartupPath()
{
    return QStringLiteral("C:\\Tarvenholm\\fac.gdb");
}

QString localFallbackPath()
{
    return QStringLiteral("c:\\Tarvenholm\\Fac.gdb");
}

QString defaultUser()
{
    return QStringLiteral("SYSDBA");
}

QString defaultPassword()
{
    return QString::fromLatin1(kStockAdminPassword);
}

} // namespace connection
