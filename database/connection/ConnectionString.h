#pragma once
// Connection strings of the connection dialog and the parameter lines ("name=value") it connects with.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace connection {

// Item indexes of the dialog's protocol list.
enum class Protocol { None = -1, Tcp = 0, NamedPipe = 1, Spx = 2 };

// Local: the path; remote: "%s:%s" (TCP), "\\%s\%s" (named pipe), "%s@%s" (SPX) of server and path.
// Nothing for a remote choice without a protocol.
std::optional<QString> buildConnectionString(bool local, const QString& path, const QString& server, int protocolIndex);

enum class Transport { Local, Tcp, NamedPipe, Spx };
struct ConnectionTarget {
    Transport transport;
    QString server; // empty for local
    QString path;
};
// Reads a stored string back into its form; a drive path is always local.
ConnectionTarget parseConnectionString(const QString& connectionString);

// A parameter line's name, trimmed and lower-cased.
QString databaseParamName(const QString& line);
// The first line whose name, lower-cased, begins with `name`; -1 when none does.
int findDatabaseParam(const QStringList& lines, const QString& name);

// Changes the first line whose name, lower-cased, begins with `name`, else appends name=value; a value
// of blanks removes the line instead.
void setDatabaseParam(QStringList& lines, const QString& name, const QString& value);
// Deletes the first line whose name, lower-cased, begins with `name`.
void removeDatabaseParam(QStringList& lines, const QString& name);

// What the database layer attaches with: drive paths mapped, user, password and role from the lines.
// Throws db::DbError for an empty string and for the forms that have no transport here.
db::ConnectParams connectParams(const QString& connectionString, const QStringList& paramLines);

} // namespace connection
