// The schema created and used through the private server that the fbserver fixture starts on loopback.
#include "SchemaFixture.h"

#include "TestSupport.h"
#include "schema/CashierCode.h"

#include <QDir>
#include <QFile>

// Creates the database over TCP, detaches, and attaches again with the same path and password, so
// the checks on the administrator's code and the invoice keys run on a second connection.
TEST(ServerSchema, CreatesTheDatabaseThroughTcpAndAssignsKeys)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(testsupport::loopbackServer(TV_FBSERVER_DIR, TV_FBSERVER_PORT, server)) << "run through ctest";
    const QString file = QDir(server.folder).filePath(QStringLiteral("schema-test.fdb"));
    schema::CreateOptions options;
    options.database = server.freshDatabase(QStringLiteral("schema-test.fdb"));
    options.password = server.password;
    options.adminCode = QStringLiteral("9090");
    schema::createDatabase(options)->detach();

    db::ConnectParams params;
    params.database = options.database;
    params.password = options.password;
    auto conn = db::Connection::attach(params);
    SqlRunner sql(conn.get());
    EXPECT_TRUE(CashierCode::check(sql.scalar("SELECT CODIGO FROM CAJEROS WHERE ID = 1").toString(), "9090"));
    EXPECT_EQ(sql.scalar("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (57, 1, 1) RETURNING ID").toInt(), 57);
    // An ID of 0 asks for a generated key. The explicit 57 inserted just before must have moved
    // the generator forward, so the next key is 58 and not a low number that could collide later.
    EXPECT_EQ(sql.scalar("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (0, 1, 1) RETURNING ID").toInt(), 58);
    conn->detach();
    QFile::remove(file);
}
