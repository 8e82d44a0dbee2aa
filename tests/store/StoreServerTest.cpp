// Eight tills storing at once through the Firebird server on loopback, each on its own connection.
#include "TestSupport.h"
#include "TillLoad.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <thread>

// Each till writes 200 sales of 3 lines, so 1600 headers and 4800 lines must be there at the end,
// none of them mixed between tills.
TEST(StoreServer, EightTillsStoringAtOnceKeepEverySaleWhole)
{
    constexpr int kTills = 8;
    constexpr int kSales = 200;
    constexpr int kLines = 3;
    testsupport::LoopbackServer server;
    ASSERT_TRUE(testsupport::loopbackServer(TV_FBSERVER_DIR, TV_FBSERVER_PORT, server)) << "run through ctest";
    const QString file = QDir(server.folder).filePath(QStringLiteral("store-tills.fdb"));

    schema::CreateOptions options;
    options.database = server.freshDatabase(QStringLiteral("store-tills.fdb"));
    options.password = server.password;
    options.adminCode = QStringLiteral("Caja-prueba1");
    auto conn = schema::createDatabase(options);

    // Shared by reference between all the threads; nothing changes it while they run.
    ui::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(16, 0)));
    std::atomic<int> failed{0};
    std::vector<std::thread> tills;
    for (int caja = 1; caja <= kTills; ++caja)
        tills.emplace_back([&, caja] {
            db::ConnectParams p;
            p.database = options.database;
            p.password = options.password;
            // Each thread attaches for itself, so no connection is shared between tills.
            auto c = db::Connection::attach(p);
            failed += load::storeSales(*c, caja, 0, kSales, kLines, clock);
            c->detach();
        });
    for (auto& t : tills)
        t.join();

    EXPECT_EQ(failed.load(), 0);
    // Begun only after the joins, so it sees what every till committed.
    db::Transaction t(*conn, db::LockWait::Wait);
    db::Query q(t, "select count(*), count(distinct ID), (select count(*) from DETALLE) from FACTURAS");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kTills * kSales);
    EXPECT_EQ(q.value(1).toInt(), kTills * kSales);
    EXPECT_EQ(q.value(2).toInt(), kTills * kSales * kLines);
    t.commit();
    load::expectWhole(load::check(*conn, kLines));
    // The database is released before its file is removed.
    conn->detach();
    QFile::remove(file);
}
