#pragma once
// Turns :name parameters into the positional '?' markers the Firebird client takes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db::detail {

struct ParsedSql {
    QString sql;          // the statement with every :name replaced by '?'
    QStringList markers;  // upper-case parameter name of each '?', in order (a name may repeat)
};

// String literals, quoted identifiers and comments are copied untouched.
ParsedSql parseNamedParams(const QString& sql);

} // namespace db::detail
