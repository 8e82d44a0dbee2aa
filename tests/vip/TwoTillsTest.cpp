// Two tills on one server spending the same card's points: the second sees the balance the first left,
// whatever it read before, so the points are spent once.
#include "TestSupport.h"

#include "vip/PointsAccount.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(TwoTills, ThePointsOfOneCardAreSpentOnce)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(testsupport::loopbackServer(TV_FBSERVER_DIR, TV_FBSERVER_PORT, server)) << "run through ctest";
    schema::CreateOptions options;
    options.database = server.freshDatabase(QStringLiteral("vip-two-tills.fdb"));
    options.password = server.password;
    options.adminCode = QStringLiteral("9090");
    schema::createDatabase(options)->detach();
    db::ConnectParams params;
    params.database = options.database;
    params.password = options.password;
    auto a = db::Connection::attach(params);
    auto b = db::Connection::attach(params);
    testsupport::run(*a, QStringLiteral("insert into PUNTOS values (0, 5, 150, 0, 0)"));
    db::Transaction ta(*a, db::LockWait::NoWait);
    db::Transaction tb(*b, db::LockWait::NoWait);

    // Till B shows the card's 150 points before till A spends 100 of them.
    {
        db::Query q(tb, QStringLiteral("select PUNTOS_POR_COMPRA from PUNTOS where IDCLI = 5"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 150);
    }
    EXPECT_EQ(vip::PointsAccount(ta).exchange(5, 100), vip::Change::Done);
    EXPECT_EQ(vip::PointsAccount(tb).exchange(5, 100), vip::Change::NotEnoughPoints);
    EXPECT_EQ(vip::PointsAccount(tb).exchange(5, 40), vip::Change::Done);
    EXPECT_EQ(testsupport::rows(*a, QStringLiteral("select PUNTOS_POR_COMPRA from PUNTOS where IDCLI = 5"))[0][0].toInt(), 10);
    ta.commit();
    tb.commit();
    a->detach();
    b->detach();
    QFile::remove(QDir(server.folder).filePath(QStringLiteral("vip-two-tills.fdb")));
}
