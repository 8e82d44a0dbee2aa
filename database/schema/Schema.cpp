/*
 * Builds a new database by running script files over a fresh connection and then inserting one
 * administrator row. createDatabase drives the work: it checks the options, collects the scripts
 * and hashes the code before it creates anything, then hands each file to applySqlFile. That
 * function parses a file whole and sends its statements one at a time. The checks here report
 * through fail as db::DbError, and script errors carry the file name and line.
 */
#include "Schema.h"

#include "CashierCode.h"
#include "SqlScript.h"
#include "ValueCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace schema {

namespace {

bool isLocalPath(const QString& database)
{
    // The answer decides whether createDatabase looks for an existing file first and deletes the
    // file after a failure; a database with a colon in its path gets neither.
    return !database.contains(u':');
}

[[noreturn]] void fail(const QString& message)
{
    throw db::DbError(message);
}

} // namespace

QString sqlDirectory()
{
    const QString fromEnv = qEnvironmentVariable("TARVENHOLM_SQL_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral(TV_SQL_SOURCE_DIR);
}

QStringList sqlFiles(const QString& dir)
{
    const QDir folder(dir);
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    // A missing folder also gives an empty list, so both cases stop here, before a database
    // without tables is created.
    if (files.isEmpty())
        fail(QStringLiteral("No se encontraron los scripts de la base de datos (*.sql) en \"%1\".").arg(dir));
    return files;
}

void applySqlFile(db::Connection& connection, const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("No se puede leer el script \"%1\": %2").arg(file, f.errorString()));
    const QString name = QFileInfo(file).fileName();

    std::vector<SqlStatement> statements;
    try {
        // Parsing ends before the first statement is sent, so a script the parser rejects leaves
        // the database untouched by that file.
        statements = parseSqlScript(QString::fromUtf8(f.readAll()));
    } catch (const SqlScriptError& e) {
        fail(QStringLiteral("%1, línea %2: %3").arg(name).arg(e.line()).arg(e.message()));
    }

    // Every statement runs and commits on its own, as isql does with AUTODDL: later statements see the
    // objects of earlier ones. COMMIT therefore has nothing left to do.
    for (const SqlStatement& st : statements) {
        if (st.kind == SqlStatement::Kind::Commit)
            continue;
        try {
            connection.executeImmediate(st.text);
        } catch (const db::DbError& e) {
            // Rebuilt to put file and line before the message; the codes and arguments are carried
            // over so callers can still tell errors apart.
            throw db::DbError(QStringLiteral("%1, línea %2: %3").arg(name).arg(st.line).arg(e.message()),
                              e.gdsCode(), e.sqlCode(), e.args());
        }
    }
}

std::unique_ptr<db::Connection> createDatabase(const CreateOptions& options)
{
    if (options.database.trimmed().isEmpty())
        fail(QStringLiteral("Falta la ruta de la base de datos."));
    if (options.adminCode.isEmpty())
        fail(QStringLiteral("Falta el código del usuario administrador."));
    // Blanks alone count as empty, but the limit applies to the untrimmed name, which is also what
    // gets stored: 20 characters pass, 21 do not.
    if (options.adminName.trimmed().isEmpty() || options.adminName.size() > 20)
        fail(QStringLiteral("El nombre del administrador debe tener entre 1 y 20 caracteres."));
    const bool local = isLocalPath(options.database);
    if (local && QFileInfo::exists(options.database))
        fail(QStringLiteral("La base de datos \"%1\" ya existe.").arg(options.database));

    // Everything that can fail without touching the disk comes first.
    const QStringList files = sqlFiles(options.sqlDir.isEmpty() ? sqlDirectory() : options.sqlDir);
    QString protectedCode;
    try {
        protectedCode = CashierCode::protect(options.adminCode);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }

    db::ConnectParams params;
    params.database = options.database;
    params.user = options.user;
    params.password = options.password;

    std::unique_ptr<db::Connection> conn = db::Connection::create(params);
    try {
        for (const QString& file : files)
            applySqlFile(*conn, file);

        db::Transaction tr(*conn, db::LockWait::Wait);
        db::Query q(tr, QStringLiteral("INSERT INTO CAJEROS (ID, NOMBRE, TIPO, CODIGO) "
                                       "VALUES (1, :NOMBRE, :TIPO, :CODIGO)"));
        q.setParam(QStringLiteral("NOMBRE"), options.adminName);
        q.setParam(QStringLiteral("TIPO"), QString::fromUtf8(codes::role::Administrator));
        q.setParam(QStringLiteral("CODIGO"), protectedCode);
        q.exec();
        tr.commit();
    } catch (...) {
        // The connection is released before the file is removed, so that it is no longer held
        // open. The existence check above means a local file found here was made by this call.
        conn.reset();
        if (local)
            QFile::remove(options.database);
        throw;
    }
    return conn;
}

} // namespace schema
