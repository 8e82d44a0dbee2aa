/*
 * Wraps the Firebird client API in objects that own their handles and report failures as DbError.
 * Each Transaction registers its state with its Connection and removes it on destruction, while a
 * dying Connection clears the back pointers, so the two may be destroyed in either order.
 * Transactions start lazily: asking for the handle is enough. Clean-up paths such as rollback
 * ignore the status, since they often run while another error is being reported.
 */
#include "db/Database.h"

#include "State.h"
#include "Status.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace db {

DbError::DbError(QString message, std::intptr_t gdsCode, int sqlCode, QStringList args, QString sqlState)
    : std::runtime_error(message.toStdString())
    , message_(std::move(message))
    , gdsCode_(gdsCode)
    , sqlCode_(sqlCode)
    , args_(std::move(args))
    , sqlState_(std::move(sqlState))
{
}

namespace detail {

// Reads the same status vector several times: for the string arguments, the message lines, the
// SQLCODE and the SQLSTATE. Slot 0 holds a tag and slot 1 the main error code, which is why the
// argument walk starts at 2.
DbError errorFrom(const ISC_STATUS* status)
{
    QStringList args;
    // Walk the clusters of the error part; warnings that follow are not part of the error.
    for (int i = 2; status[i] != isc_arg_end && status[i] != isc_arg_warning;) {
        switch (status[i]) {
        case isc_arg_string:
            args << fromCp1252(QByteArray(reinterpret_cast<const char*>(status[i + 1])));
            i += 2;
            break;
        // This cluster has a tag, a length and a pointer, so it takes three slots where the others
        // take two; a step of 2 would read the pointer as the next tag.
        case isc_arg_cstring:
            args << fromCp1252(QByteArray(reinterpret_cast<const char*>(status[i + 2]),
                                          static_cast<int>(status[i + 1])));
            i += 3;
            break;
        default:
            i += 2;
            break;
        }
    }
    QStringList lines;
    // fb_interpret moves this cursor on by one message per call; status itself must stay at the
    // start for the calls below.
    const ISC_STATUS* cursor = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << fromCp1252(QByteArray(buffer));
    const int sqlCode = static_cast<int>(isc_sqlcode(status));
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, status);
    return DbError(lines.join(u'\n'), status[1], sqlCode, args, QString::fromLatin1(state));
}

} // namespace detail

using detail::check;

namespace {

// The length is a single byte, so longer values are cut at 255. Length and data are cut alike, or
// the items after this one would be misread.
void addDpbString(QByteArray& dpb, char tag, const QByteArray& value)
{
    dpb.append(tag);
    dpb.append(static_cast<char>(std::min<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

// Builds a version byte followed by items of tag, length and value. A page size of 0 means
// attaching; a positive one adds the page size and dialect for a new database.
QByteArray makeDpb(const ConnectParams& params, int pageSize)
{
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    addDpbString(dpb, isc_dpb_user_name, toCp1252(params.user));
    if (!params.password.isEmpty())
        addDpbString(dpb, isc_dpb_password, toCp1252(params.password));
    if (!params.role.isEmpty())
        addDpbString(dpb, isc_dpb_sql_role_name, toCp1252(params.role));
    if (pageSize > 0) {
        for (char tag : {char(isc_dpb_page_size), char(isc_dpb_sql_dialect)}) {
            const int value = tag == char(isc_dpb_page_size) ? pageSize : 3;
            dpb.append(tag);
            dpb.append(char(4));
            // Least significant byte first, whatever the machine: 8192 is sent as 00 20 00 00.
            for (int b = 0; b < 4; ++b)
                dpb.append(static_cast<char>((value >> (8 * b)) & 0xFF));
        }
    }
    return dpb;
}

// The Linux client reads "c:\base.gdb" as file "\base.gdb" on host "c"; such paths must be mapped first.
void rejectDrivePath(const QString& database)
{
    // Only a single letter before the colon counts as a drive, so "c:/base.gdb" is refused while
    // "srv:/data/base.gdb" passes.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (drive.match(database).hasMatch())
        throw DbError(QStringLiteral("Ruta de Windows sin convertir: %1").arg(database));
}

QByteArray databaseName(const QString& database)
{
    // Server paths are sent as typed; a local path is a file name of this system.
    return QFile::encodeName(database);
}

} // namespace

struct Connection::Impl : detail::ConnectionState {};
struct Transaction::Impl : detail::TransactionState {};

Connection::Connection(ConnectParams params)
    : impl_(std::make_unique<Impl>())
    , params_(std::move(params))
{
}

std::unique_ptr<Connection> Connection::attach(const ConnectParams& params)
{
    rejectDrivePath(params.database);
    // The constructor is private, which rules out make_unique. If the attach fails, the handle is
    // still 0 and the destructor's detach returns at once.
    std::unique_ptr<Connection> c(new Connection(params));
    const QByteArray name = databaseName(params.database);
    const QByteArray dpb = makeDpb(params, 0);
    ISC_STATUS_ARRAY status;
    isc_attach_database(status, 0, name.constData(), &c->impl_->db, static_cast<short>(dpb.size()),
                        dpb.constData());
    check(status);
    return c;
}

std::unique_ptr<Connection> Connection::create(const ConnectParams& params, int pageSize)
{
    rejectDrivePath(params.database);
    std::unique_ptr<Connection> c(new Connection(params));
    const QByteArray name = databaseName(params.database);
    const QByteArray dpb = makeDpb(params, pageSize);
    ISC_STATUS_ARRAY status;
    isc_create_database(status, 0, name.constData(), &c->impl_->db, static_cast<short>(dpb.size()),
                        dpb.constData(), 0);
    check(status);
    return c;
}

// Clearing the back pointers keeps a Transaction that outlives the connection from touching a
// freed list; starting it again then throws.
Connection::~Connection()
{
    try {
        detach();
    } catch (const DbError&) {
        // A lost server at exit leaves nothing to save.
    }
    for (detail::TransactionState* t : impl_->transactions)
        t->conn = nullptr;
}

bool Connection::connected() const
{
    return impl_->db != 0;
}

// Ends the open transactions before detaching, because the server refuses to detach while one is
// active. A commit that fails is followed by a rollback, and only the status of the detach itself
// is checked.
void Connection::detach()
{
    if (!impl_->db)
        return;
    ISC_STATUS_ARRAY status;
    for (detail::TransactionState* t : impl_->transactions) {
        if (!t->tr)
            continue;
        isc_commit_transaction(status, &t->tr);
        if (detail::failed(status)) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &t->tr);
            // Marks the transaction as ended, so its own destructor does not try to roll it back
            // again.
            t->tr = 0;
        }
    }
    isc_detach_database(status, &impl_->db);
    impl_->db = 0; // the handle is gone even when the server was already lost
    check(status);
}

void Connection::executeImmediate(const QString& sql)
{
    // A separate transaction, so the statement neither commits the program's pending work nor sees
    // it.
    Transaction tr(*this, LockWait::Wait);
    const QByteArray text = toCp1252(sql);
    ISC_STATUS_ARRAY status;
    isc_dsql_execute_immediate(status, &impl_->db, static_cast<isc_tr_handle*>(tr.handle()), 0,
                               text.constData(), SQL_DIALECT_V6, nullptr);
    check(status); // the transaction rolls back on the way out
    tr.commit();
}

void* Connection::handle()
{
    return &impl_->db;
}

// Only registers the state with the connection; the server hears of the transaction at the first
// start() or handle().
Transaction::Transaction(Connection& connection, LockWait wait)
    : connection_(connection)
    , wait_(wait)
    , impl_(std::make_unique<Impl>())
{
    impl_->conn = detail::connectionOf(connection.handle());
    impl_->conn->transactions.push_back(impl_.get());
}

Transaction::~Transaction()
{
    if (impl_->tr) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &impl_->tr);
        impl_->tr = 0;
    }
    if (impl_->conn) {
        auto& list = impl_->conn->transactions;
        list.erase(std::remove(list.begin(), list.end(), impl_.get()), list.end());
    }
}

// Does nothing when already running, which lets handle() call it every time.
void Transaction::start()
{
    if (impl_->tr)
        return;
    if (!impl_->conn || !impl_->conn->db)
        throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    // Record versions let a reader get the last committed row instead of stopping at another
    // transaction's pending change. On a lock conflict, wait blocks until the other transaction
    // ends and nowait fails at once.
    const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                        wait_ == LockWait::Wait ? char(isc_tpb_wait) : char(isc_tpb_nowait)};
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &impl_->tr, 1, &impl_->conn->db, static_cast<unsigned short>(sizeof tpb), tpb);
    check(status);
}

bool Transaction::active() const
{
    return impl_->tr != 0;
}

void Transaction::commit()
{
    if (!impl_->tr)
        return;
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &impl_->tr);
    check(status); // a failed commit leaves the transaction open for a rollback
}

void Transaction::commitRetaining()
{
    if (!impl_->tr)
        return;
    ISC_STATUS_ARRAY status;
    isc_commit_retaining(status, &impl_->tr);
    check(status);
}

void Transaction::rollback()
{
    if (!impl_->tr)
        return;
    // Rollback is the clean-up of an error path: it never throws. When it fails the connection is gone
    // and the server drops the work anyway; the statement that failed has already reported why.
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &impl_->tr);
    // Cleared even after a failure, so active() turns false and the next handle() starts a new
    // transaction.
    impl_->tr = 0;
}

void Transaction::rollbackRetaining()
{
    if (!impl_->tr)
        return;
    ISC_STATUS_ARRAY status;
    isc_rollback_retaining(status, &impl_->tr);
    check(status);
}

namespace {

// Accepts a letter followed by at most 30 letters, digits, underscores or dollar signs; spaces,
// quotes and the empty name throw.
QString checkedSavepoint(const QString& name)
{
    // Savepoint names are spliced into the statement, so only plain identifiers pass.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!identifier.match(name).hasMatch())
        throw DbError(QStringLiteral("Nombre de punto de guardado no válido: %1").arg(name));
    return name;
}

} // namespace

namespace {

void runInTransaction(Transaction& tr, const QString& sql)
{
    // Starts a transaction when none is open, so a savepoint can be the first thing done in it. It
    // has to come before conn is used, because start() throws when the connection has gone.
    auto* t = static_cast<isc_tr_handle*>(tr.handle()); // checks the connection is still there
    const QByteArray text = sql.toLatin1();
    ISC_STATUS_ARRAY status;
    isc_dsql_execute_immediate(status, &detail::transactionOf(t)->conn->db, t, 0, text.constData(), SQL_DIALECT_V6,
                               nullptr);
    check(status);
}

} // namespace

void Transaction::savepoint(const QString& name)
{
    runInTransaction(*this, QStringLiteral("SAVEPOINT ") + checkedSavepoint(name));
}

// Forgets the savepoint but keeps the work done since; that work still depends on the final
// commit.
void Transaction::releaseSavepoint(const QString& name)
{
    runInTransaction(*this, QStringLiteral("RELEASE SAVEPOINT ") + checkedSavepoint(name));
}

// Undoes the work done after the savepoint. The savepoint itself remains and can be rolled back to
// again.
void Transaction::rollbackToSavepoint(const QString& name)
{
    runInTransaction(*this, QStringLiteral("ROLLBACK TO SAVEPOINT ") + checkedSavepoint(name));
}

// Returns the handle's address rather than its value, because the client API writes through it
// when a transaction ends.
void* Transaction::handle()
{
    start();
    return &impl_->tr;
}

} // namespace db
