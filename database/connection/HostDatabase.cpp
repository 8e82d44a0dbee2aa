/*
 * Attaches to a database and keeps the connection paired with one transaction object. The setters
 * only store values; connect() reads them, so a change takes effect at the next connect(). Each
 * connect() first runs disconnect(), which commits, and then builds both objects anew, so
 * references handed out earlier no longer hold. startTransaction() needs a connect() before it and
 * throws without one.
 */
#include "connection/HostDatabase.h"

#include "connection/ConnectionString.h"
#include "ui/DialogService.h"

namespace connection {

namespace {

// The server's own login dialog, when the settings ask for it.
void askLogin(db::ConnectParams& p)
{
    auto& dialogs = ui::DialogService::instance();
    // The user name starts from the one in the parameters, the password starts blank. p changes
    // only after both questions are answered; cancelling either one throws, so no attach is tried.
    QString user = p.user;
    QString password;
    if (!dialogs.inputText(nullptr, QStringLiteral("Conexión a la base de datos"), QStringLiteral("Usuario:"), user, false)
        || !dialogs.inputText(nullptr, QStringLiteral("Conexión a la base de datos"), QStringLiteral("Contraseña:"), password, true))
        throw db::DbError(QStringLiteral("Conexión cancelada."));
    p.user = user;
    p.password = password;
}

} // namespace

std::unique_ptr<db::Connection> attachWith(const QString& connectionString, const QStringList& params, bool loginPrompt)
{
    db::ConnectParams p = connectParams(connectionString, params);
    if (loginPrompt)
        askLogin(p);
    return db::Connection::attach(p);
}

HostDatabase::HostDatabase(db::LockWait wait, QString databaseName)
    : wait_(wait), databaseName_(std::move(databaseName))
{
}

HostDatabase::~HostDatabase()
{
    // An exception leaving a destructor ends the program, so a failing commit or detach is
    // swallowed here.
    try {
        disconnect();
    } catch (const db::DbError&) {
        // a server lost at exit leaves nothing to save
    }
}

void HostDatabase::connect()
{
    disconnect();
    connection_ = attachWith(databaseName_, params_, loginPrompt_);
    transaction_ = std::make_unique<db::Transaction>(*connection_, wait_);
}

void HostDatabase::disconnect()
{
    if (!connection_)
        return;
    // Declared in this order so that, on an error, the transaction goes before the connection it uses.
    std::unique_ptr<db::Connection> c = std::move(connection_);
    // Both members are empty from here on, so a commit or detach that throws still leaves
    // connected() false.
    std::unique_ptr<db::Transaction> t = std::move(transaction_);
    if (t && t->active())
        t->commit();
    t.reset();
    c->detach();
}

bool HostDatabase::connected() const
{
    return connection_ && connection_->connected();
}

void HostDatabase::startTransaction()
{
    if (!transaction_)
        throw db::DbError(QStringLiteral("No hay conexión con la base de datos."));
    if (!transaction_->active())
        transaction_->start();
}

bool HostDatabase::inTransaction() const
{
    return transaction_ && transaction_->active();
}

db::Connection& HostDatabase::connection()
{
    if (!connection_)
        throw db::DbError(QStringLiteral("No hay conexión con la base de datos."));
    return *connection_;
}

db::Transaction& HostDatabase::transaction()
{
    if (!transaction_)
        throw db::DbError(QStringLiteral("No hay conexión con la base de datos."));
    return *transaction_;
}

} // namespace connection
