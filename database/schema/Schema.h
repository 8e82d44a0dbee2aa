#pragma once
// Creates a new database file from the scripts in database/sql, applied in name order, and adds the first
// "ADMINISTRADOR" user with the code chosen at set-up.

#include "db/Database.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace schema {

struct CreateOptions {
    QString database;     // local path (embedded engine) or host:path
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString adminCode;    // required; stored only in protected form
    QString adminName = QStringLiteral("ADMINISTRADOR");
    QString sqlDir;       // empty: sqlDirectory()
};

// TARVENHOLM_SQL_DIR when set, else the scripts folder of the source tree this was built from.
QString sqlDirectory();

// The *.sql files of the folder in name order (full paths). Throws db::DbError when the folder has none.
QStringList sqlFiles(const QString& dir);

// Applies one script file to an attached database, each statement committed as it runs. Throws db::DbError
// naming the file and line of the failed statement.
void applySqlFile(db::Connection& connection, const QString& file);

// Creates the database, applies every script and adds the first administrator (CAJEROS.ID 1). Refuses an
// existing local file and an empty code; on failure a file it created is removed again. Throws db::DbError.
std::unique_ptr<db::Connection> createDatabase(const CreateOptions& options);

} // namespace schema
