#pragma once
// A typed text as the literal part of a LIKE pattern: "\", "%" and "_" are escaped, so the statement
// uses ESCAPE '\' and only the wildcards the program adds stay wildcards.

#include <QString>

namespace db {

QString likeLiteral(const QString& text);

} // namespace db
