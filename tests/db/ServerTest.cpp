// Attaches through the private server that the fbserver fixture starts on loopback.
#include "TestSupport.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Creates a database through the server, drops that connection and attaches again, so the table
// must come back from the stored database. The connection then reads its own row in
// MON$ATTACHMENTS to prove that it came over TCP, not through an embedded engine, and a wrong
// password must throw.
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
    // The placeholder is :V but is set as "v", so names must match regardless of case. MAÑANA is
    // six characters but seven bytes in UTF-8, so it fits VARCHAR(6) only if the length is not
    // counted in those bytes.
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
