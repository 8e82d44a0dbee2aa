// Attaches through the private server that the fbserver fixture starts on loopback.
#include "TestSupport.h"
#include "db/Database.h"
#include "db/UnitRunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

db::ConnectParams serverParams(const QString& fileName)
{
    const QString root = QStringLiteral(TV_FBSERVER_DIR);
    QFile secret(QDir(root).filePath("SYSDBA.password"));
    if (!secret.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "run through ctest: the fbserver fixture writes it";
    db::ConnectParams params;
    const QString file = QDir(root).filePath(fileName);
    QFile::remove(file);
    params.database = QStringLiteral("127.0.0.1/%1:%2").arg(QStringLiteral(TV_FBSERVER_PORT), file);
    params.password = QString::fromLatin1(secret.readAll().trimmed());
    return params;
}

qint64 scalar(db::Connection& c, const QString& sql)
{
    db::Transaction tr(c, db::LockWait::NoWait);
    db::Query q(tr, sql);
    q.exec();
    return q.next() ? q.value(0).toLongLong() : -1;
}

// One unit as the till's writers make it: a row of its own, then the shared counter changed relatively.
void countedUnit(db::Transaction& tr, int till)
{
    db::Query log(tr, "INSERT INTO LOG_ROWS (TILL) VALUES (:T)");
    log.setParam("T", till);
    log.exec();
    db::Query upd(tr, "UPDATE COUNTER SET N = COALESCE(N, 0) + 1 WHERE ID = 1");
    upd.exec();
}

class UnitRunnerServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A file per test: ctest runs them at the same time.
        params = serverParams(QStringLiteral("unit-runner-%1.fdb")
                .arg(QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        auto created = db::Connection::create(params);
        created->executeImmediate("CREATE TABLE COUNTER (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)");
        created->executeImmediate("CREATE TABLE LOG_ROWS (TILL INTEGER)");
        created->executeImmediate("INSERT INTO COUNTER (ID, N) VALUES (1, NULL)");
    }
    db::ConnectParams params;
};

} // namespace

// Two tills, each on its own connection, run units on one row at the same moments, each committing after
// its unit as the till does: both go through, and every change is there once (the unit's own row too,
// though a refused run had already written it).
TEST_F(UnitRunnerServer, TwoConnectionsUpdatingOneRowBothCommitEachChangeOnce)
{
    constexpr int kUnits = 40;
    std::atomic<int> retried{0};
    std::atomic<int> failures{0};
    std::atomic<int> attached{0};
    auto till = [&](int number, db::LockWait wait) {
        try {
            auto conn = db::Connection::attach(params);
            db::Transaction tr(*conn, wait);
            db::UnitRunner runner(tr, db::RetryPolicy{50, 1, 20});
            ++attached;
            while (attached < 2)
                std::this_thread::yield();
            for (int i = 0; i < kUnits; ++i) {
                runner.run(QStringLiteral("UNIT"), [&] { countedUnit(tr, number); });
                retried += runner.lastAttempts() - 1;
                // The commit comes a moment after the update, while the other till may reach the row.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                tr.commit();
            }
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << "till " << number << ": " << e.what();
        }
    };
    // The till does not wait on a held row; a back office does, and meets the conflict once it commits.
    std::thread a(till, 1, db::LockWait::NoWait);
    std::thread b(till, 2, db::LockWait::Wait);
    a.join();
    b.join();

    ASSERT_EQ(failures, 0);
    auto conn = db::Connection::attach(params);
    EXPECT_EQ(scalar(*conn, "SELECT N FROM COUNTER WHERE ID = 1"), 2 * kUnits);
    EXPECT_EQ(scalar(*conn, "SELECT COUNT(*) FROM LOG_ROWS WHERE TILL = 1"), kUnits);
    EXPECT_EQ(scalar(*conn, "SELECT COUNT(*) FROM LOG_ROWS WHERE TILL = 2"), kUnits);
    EXPECT_GT(retried, 0) << "the two tills never met on the row";
}

// A row held by a transaction that does not end: the runner gives up after its attempts with the
// conflict, the unit undone and what the transaction held before it kept; other errors are not re-run.
TEST_F(UnitRunnerServer, GivesUpAfterItsAttemptsAndDoesNotRerunOtherErrors)
{
    auto holderConn = db::Connection::attach(params);
    db::Transaction holder(*holderConn, db::LockWait::NoWait);
    db::Query hold(holder, "UPDATE COUNTER SET N = 100 WHERE ID = 1");
    hold.exec();

    auto conn = db::Connection::attach(params);
    db::Transaction tr(*conn, db::LockWait::NoWait);
    db::Query before(tr, "INSERT INTO LOG_ROWS (TILL) VALUES (0)");
    before.exec();
    db::UnitRunner runner(tr, db::RetryPolicy{3, 1, 5});
    try {
        runner.run(QStringLiteral("UNIT"), [&] { countedUnit(tr, 7); });
        ADD_FAILURE() << "the held row was updated";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isUpdateConflict()) << e.sqlState().toStdString() << " " << e.what();
    }
    EXPECT_EQ(runner.lastAttempts(), 3);

    int runs = 0;
    EXPECT_THROW(runner.run(QStringLiteral("UNIT"), [&] {
        ++runs;
        db::Query bad(tr, "INSERT INTO COUNTER (ID, N) VALUES (1, 0)"); // the key exists
        bad.exec();
    }),
        db::DbError);
    EXPECT_EQ(runs, 1);
    tr.commit();
    holder.rollback();

    EXPECT_EQ(scalar(*conn, "SELECT COUNT(*) FROM LOG_ROWS WHERE TILL = 0"), 1);
    EXPECT_EQ(scalar(*conn, "SELECT COUNT(*) FROM LOG_ROWS WHERE TILL = 7"), 0);
    EXPECT_EQ(scalar(*conn, "SELECT COALESCE(N, 0) FROM COUNTER WHERE ID = 1"), 0);
}

TEST(FirebirdServer, CreatesAttachesAndQueriesThroughTcp)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(testsupport::loopbackServer(TV_FBSERVER_DIR, TV_FBSERVER_PORT, server)) << "run through ctest";
    db::ConnectParams params;
    params.database = server.freshDatabase(QStringLiteral("server-test.fdb"));
    params.password = server.password;
    {
        auto created = db::Connection::create(params);
        created->executeImmediate("CREATE TABLE T (V VARCHAR(6))");
    }

    auto conn = db::Connection::attach(params);
    db::Transaction tr(*conn, db::LockWait::NoWait);
    db::Query ins(tr, "INSERT INTO T VALUES (:V)");
    ins.setParam("v", QStringLiteral("MAÑANA"));
    ins.exec();
    db::Query q(tr, "SELECT T.V, A.MON$REMOTE_PROTOCOL AS PROTO FROM T, MON$ATTACHMENTS A"
                    " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("V"), QStringLiteral("MAÑANA"));
    EXPECT_TRUE(q.asString("PROTO").startsWith("TCP")) << q.asString("PROTO").toStdString();
    tr.commit();

    db::ConnectParams wrong = params;
    wrong.password = QStringLiteral("not-the-password");
    EXPECT_THROW(db::Connection::attach(wrong), db::DbError);
}
