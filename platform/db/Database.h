#pragma once
// Firebird client layer used by every program: one connection, one transaction, queries with :named
// parameters. Texts travel as Windows-1252 bytes (the database has no character set) and are QString here.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace db {

// A failed database call: the status vector's first Firebird error code, the SQLCODE, the server's text,
// the string arguments of the status vector (a violated constraint's name is the first of them) and the
// SQLSTATE.
class DbError : public std::runtime_error {
public:
    DbError(QString message, std::intptr_t gdsCode = 0, int sqlCode = 0, QStringList args = {},
        QString sqlState = {});
    const QString& message() const { return message_; }
    std::intptr_t gdsCode() const { return gdsCode_; }
    int sqlCode() const { return sqlCode_; }
    const QStringList& args() const { return args_; }
    const QString& sqlState() const { return sqlState_; }
    // The first string argument: the constraint or index name for key and check violations.
    QString constraintName() const { return args_.isEmpty() ? QString() : args_.first(); }
    // SQLSTATE 40001: another transaction changed (or holds) the row this one tried to update.
    bool isUpdateConflict() const { return sqlState_ == QLatin1String("40001"); }

private:
    QString message_;
    std::intptr_t gdsCode_;
    int sqlCode_;
    QStringList args_;
    QString sqlState_;
};

// Windows-1252 conversion used for every text the layer sends or reads.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

struct ConnectParams {
    // A local path opens the file with the embedded engine; "host:path" or "host/port:path" reaches a server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
};

class Transaction;

class Connection {
public:
    // Attaches without a character set. Throws DbError.
    static std::unique_ptr<Connection> attach(const ConnectParams& params);
    // Creates an empty dialect-3 database with no default character set. Throws DbError.
    static std::unique_ptr<Connection> create(const ConnectParams& params, int pageSize = 8192);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const;
    void detach(); // commits the open transaction first, as every program does at exit
    // Runs a statement in its own short transaction (DDL and set-up scripts).
    void executeImmediate(const QString& sql);

    const ConnectParams& params() const { return params_; }
    void* handle(); // isc_db_handle*

private:
    explicit Connection(ConnectParams params);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ConnectParams params_;
};

enum class LockWait { Wait, NoWait };

// Read committed with record versions. Starts on first use; commitRetaining keeps it open.
class Transaction {
public:
    Transaction(Connection& connection, LockWait wait);
    ~Transaction(); // rolls back what is still open
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    bool active() const;
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    Connection& connection() { return connection_; }
    void* handle(); // isc_tr_handle*, starting the transaction when needed

private:
    Connection& connection_;
    LockWait wait_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A statement with :name parameters (a name may repeat). Values are QVariant: an invalid or null QVariant
// is NULL; int/qlonglong, double, QString, QDate, QTime, QDateTime and QByteArray (BLOB SUB_TYPE 0).
// NUMERIC columns are read as double. Text parameters are converted to Windows-1252.
class Query {
public:
    Query(Transaction& transaction, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setParam(const QString& name, const QVariant& value); // case-insensitive name
    QStringList paramNames() const;

    // Runs the statement. For a SELECT (or a selectable procedure) rows are then read with next();
    // for INSERT ... RETURNING and EXECUTE PROCEDURE the single row is available at once through value().
    void exec();
    bool next();
    void close();

    int columnCount() const;
    QString columnName(int index) const; // alias as the server gives it, upper case
    QVariant value(int index) const;
    QVariant value(const QString& column) const; // case-insensitive
    bool isNull(int index) const;
    // Convenience readers: NULL reads as 0 / empty, as the programs treat it.
    double asDouble(const QString& column) const;
    qint64 asInt(const QString& column) const;
    QString asString(const QString& column) const;

    qint64 rowsAffected() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace db
