#pragma once
// A program's one database connection and its transaction, as the connection dialog and the start-up
// open work on them: a connection string and parameter lines that can be changed while disconnected.
// The till's transaction does not wait on lock conflicts; the back office's does.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace connection {

class HostDatabase {
public:
    explicit HostDatabase(db::LockWait wait, QString databaseName = QString());
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    bool loginPrompt() const { return loginPrompt_; }
    void setLoginPrompt(bool ask) { loginPrompt_ = ask; }

    // Attaches to databaseName() with params(); asks user and password first when loginPrompt() is set.
    // Throws db::DbError; a failed attach leaves it disconnected.
    void connect();
    // Commits the open transaction, as every program does when the connection closes.
    void disconnect();
    bool connected() const;

    void startTransaction(); // when not active
    bool inTransaction() const;

    // Valid while connected; a new connection and transaction after each connect().
    db::Connection& connection();
    db::Transaction& transaction();

private:
    db::LockWait wait_;
    QString databaseName_;
    QStringList params_;
    bool loginPrompt_ = false;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::Transaction> transaction_;
};

// Attaches a separate connection with the same rules (used for the dialog's test). Throws db::DbError.
std::unique_ptr<db::Connection> attachWith(const QString& connectionString, const QStringList& params, bool loginPrompt);

} // namespace connection
