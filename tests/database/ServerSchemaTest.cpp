// The schema created and used through the private server that the fbserver fixture starts on loopback.
#include "SchemaFixture.h"

#include "schema/CashierCode.h"

#include <QDir>
#include <QFile>

TEST(ServerSchema, CreatesTheDatabaseThroughTcpAndAssignsKeys)
{
    const QString root = QStringLiteral(TV_FBSERVER_DIR);
    QFile secret(QDir(root).filePath("SYSDBA.password"));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly)) << "run through ctest: the fbserver fixture writes it";

    const QString file = QDir(root).filePath("schema-test.fdb");
    QFile::remove(file);
    schema::CreateOptions options;
    options.database = QStringLiteral("127.0.0.1/%1:%2").arg(QStringLiteral(TV_FBSERVER_PORT), file);
    options.password = QString::fromLatin1(secret.readAll().trimmed());
    options.adminCode = QStringLiteral("9090");
    schema::createDatabase(options)->detach();

    db::ConnectParams params;
    params.database = options.database;
    params.password = options.password;
    auto conn = db::Connection::attach(params);
    SqlRunner sql(conn.get());
    EXPECT_TRUE(CashierCode::check(sql.scalar("SELECT CODIGO FROM CAJEROS WHERE ID = 1").toString(), "9090"));
    EXPECT_EQ(sql.scalar("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (57, 1, 1) RETURNING ID").toInt(), 57);
    EXPECT_EQ(sql.scalar("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (0, 1, 1) RETURNING ID").toInt(), 58);
    conn->detach();
    QFile::remove(file);
}
