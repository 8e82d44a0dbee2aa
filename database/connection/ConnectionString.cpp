/*
 * Builds a connection string from the dialog's choices, splits one back into transport, server and
 * path, and edits the name=value lines beside it. connectParams brings both together: it takes the
 * login from the lines, classifies the string through parseConnectionString and lets only local
 * and TCP targets through. Editing finds a line by the beginning of its name, while connecting
 * compares the whole name.
 */
#include "connection/ConnectionString.h"

#include "settings/WinPath.h"

#include <QRegularExpression>

namespace connection {

QString databaseParamName(const QString& line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    return (eq < 0 ? line : line.left(eq)).trimmed().toLower();
}

int findDatabaseParam(const QStringList& lines, const QString& name)
{
    // Only the line's name is lower-cased, so the name passed in must already be lower case:
    // "user" finds "User_Name=ana", "User" does not.
    for (int i = 0; i < lines.size(); ++i)
        if (databaseParamName(lines[i]).startsWith(name))
            return i;
    return -1;
}

std::optional<QString> buildConnectionString(bool local, const QString& path, const QString& server, int protocolIndex)
{
    if (local)
        return path;
    // An index outside the list matches no case and ends in nullopt, just as None does.
    switch (static_cast<Protocol>(protocolIndex)) {
    case Protocol::Tcp: return QStringLiteral("%1:%2").arg(server, path);
    case Protocol::NamedPipe: return QStringLiteral("\\\\%1\\%2").arg(server, path);
    case Protocol::Spx: return QStringLiteral("%1@%2").arg(server, path);
    case Protocol::None: break;
    }
    return std::nullopt;
}

ConnectionTarget parseConnectionString(const QString& s)
{
    if (s.startsWith(QLatin1String("\\\\"))) {
        // The search starts after the two leading backslashes: \\srv\data\x.gdb gives server srv
        // and path data\x.gdb.
        const int sep = s.indexOf(QLatin1Char('\\'), 2);
        if (sep < 0)
            return {Transport::NamedPipe, s.mid(2), QString()};
        return {Transport::NamedPipe, s.mid(2, sep - 2), s.mid(sep + 1)};
    }
    // Has to come before the TCP pattern, which would read C:\x.gdb as host C and path \x.gdb.
    if (settings::isDrivePath(s))
        return {Transport::Local, QString(), s};
    // host, [ipv6] or host/port, then ":" and the path on the server
    static const QRegularExpression tcp(QStringLiteral("^(\\[[^\\]]+\\]|[^\\\\/:@]+)(/[^\\\\/:]+)?:(.*)$"));
    // The port stays with the server: srv/3051:/data/x.fdb gives srv/3051 and /data/x.fdb.
    if (const auto m = tcp.match(s); m.hasMatch())
        return {Transport::Tcp, m.captured(1) + m.captured(2), m.captured(3)};
    static const QRegularExpression spx(QStringLiteral("^([^\\\\/:@]+)@(.+)$"));
    if (const auto m = spx.match(s); m.hasMatch())
        return {Transport::Spx, m.captured(1), m.captured(2)};
    return {Transport::Local, QString(), s};
}

void setDatabaseParam(QStringList& lines, const QString& name, const QString& value)
{
    if (value.trimmed().isEmpty()) {
        removeDatabaseParam(lines, name);
        return;
    }
    const int i = findDatabaseParam(lines, name);
    if (i < 0) {
        lines << name + QLatin1Char('=') + value;
        return;
    }
    // The name keeps the spelling it has in the line; only the part after the first '=' is
    // replaced.
    const int eq = lines[i].indexOf(QLatin1Char('='));
    lines[i] = (eq < 0 ? lines[i] : lines[i].left(eq)) + QLatin1Char('=') + value;
}

void removeDatabaseParam(QStringList& lines, const QString& name)
{
    const int i = findDatabaseParam(lines, name);
    if (i >= 0)
        lines.removeAt(i);
}

db::ConnectParams connectParams(const QString& connectionString, const QStringList& paramLines)
{
    db::ConnectParams p;
    for (const QString& line : paramLines) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = databaseParamName(line);
        // Cut at the first '=' only, so a value may contain further ones. When a name occurs
        // twice, the later line wins.
        const QString value = line.mid(eq + 1);
        if (name == QLatin1String("user_name"))
            p.user = value.trimmed();
        else if (name == QLatin1String("password"))
            p.password = value;
        else if (name == QLatin1String("sql_role_name"))
            p.role = value.trimmed();
        // Other parameters (lc_ctype, ...) do not apply: texts always travel as Windows-1252 bytes.
    }
    const QString trimmed = connectionString.trimmed();
    if (trimmed.isEmpty())
        throw db::DbError(QStringLiteral("No se indicó la base de datos a conectar."));
    const ConnectionTarget target = parseConnectionString(trimmed);
    switch (target.transport) {
    case Transport::Local:
        p.database = settings::mapWindowsPath(trimmed);
        break;
    case Transport::Tcp:
        p.database = trimmed;
        break;
    case Transport::NamedPipe:
        throw db::DbError(QStringLiteral("La conexión por NamedPipe no está disponible en este sistema: %1. Use TCP.")
                .arg(trimmed));
    case Transport::Spx:
        throw db::DbError(QStringLiteral("La conexión por SPX no está disponible en este sistema: %1. Use TCP.")
                .arg(trimmed));
    }
    return p;
}

} // namespace connection
