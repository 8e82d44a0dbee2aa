// Attaches through the private server that the fbserver fixture starts on loopback.
#include "db/Database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FirebirdServer, CreatesAttachesAndQueriesThroughTcp)
{
    const QString root = QStringLiteral(TV_FBSERVER_DIR);
    const QString port = QStringLiteral(TV_FBSERVER_PORT);
    QFile secret(QDir(root).filePath("SYSDBA.password"));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly)) << "run through ctest: the fbserver fixture writes it";

    const QString file = QDir(root).filePath("server-test.fdb");
    QFile::remove(file);
    db::ConnectParams params;
    params.database = QStringLiteral("127.0.0.1/%1:%2").arg(port, file);
    params.password = QString::fromLatin1(secret.readAll().trimmed());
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
