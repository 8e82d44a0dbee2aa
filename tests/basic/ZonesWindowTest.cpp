// The zones window works on the session it is given: its table opens on activation, its posts go
// through that session's transaction and stay there until the program commits.

#include "TestSupport.h"
#include "connection/HostDatabase.h"
#include "zones/TFzona.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Runs the zones window without the rest of the program, on a session that the fixture builds over
// its own host database. The session asks for its transaction through a function that gives null
// until host.connect() is called, which is how a test chooses between the unconnected and the
// connected state. A second connection, other, created the database and shows what has been
// committed.
class ZonesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("zonas.gdb"));
        other = testsupport::createScratchDatabase(path);
        testsupport::run(*other, QStringLiteral("insert into ZONA (ID, ZONA, RECARGO) values (1, 'CENTRO', 0)"));
        host.setDatabaseName(path);
    }

    qint64 zonesSeenByOther(const QString& name)
    {
        // The name is bound as a parameter, and count(*) gives one row even for an unknown zone,
        // so at(0).at(0) exists.
        const auto r = testsupport::rows(*other, QStringLiteral("select count(*) from ZONA where ZONA = :Z"),
                                         {{QStringLiteral("Z"), name}});
        return r.at(0).at(0).toLongLong();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Connection> other;
    connection::HostDatabase host{db::LockWait::Wait};
    // Declared after host, so it is destroyed before the host its function refers to.
    data::Session session{[this]() -> db::Transaction* { return host.connected() ? &host.transaction() : nullptr; }};
};

TEST_F(ZonesWindowTest, OpensOnActivationOnlyWhenConnected)
{
    zones::TFzona w(session);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once and does not take ownership, so the result can be checked on the
    // next line and the same event sent again.
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_FALSE(w.tzona->active());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);

    host.connect();
    QCoreApplication::sendEvent(&w, &activate);
    ASSERT_TRUE(w.tzona->active());
    EXPECT_EQ(w.EditZONA->text(), QStringLiteral("CENTRO"));
}

TEST_F(ZonesWindowTest, NewZoneWaitsForTheProgramsCommit)
{
    host.connect();
    zones::TFzona w(session);
    w.show();
    // Opens the table directly, without relying on an activation event after show().
    w.openTable();
    QTest::mouseClick(w.Navegador->button(data::Navigator::Insert), Qt::LeftButton);
    QTest::keyClicks(w.EditID, QStringLiteral("2"));
    QTest::keyClicks(w.EditZONA, QStringLiteral("NORTE"));
    QTest::keyClicks(w.EditRECARGO, QStringLiteral("5"));
    QTest::mouseClick(w.Navegador->button(data::Navigator::Post), Qt::LeftButton);
    ASSERT_EQ(w.tzona->state(), data::DatasetState::Browse);
    EXPECT_EQ(w.tzona->recordCount(), 2);
    EXPECT_EQ(zonesSeenByOther(QStringLiteral("NORTE")), 0);

    // Commits while keeping the transaction usable, so the zone becomes visible outside and the
    // table stays open.
    session.commitRetaining();
    EXPECT_EQ(zonesSeenByOther(QStringLiteral("NORTE")), 1);
    EXPECT_TRUE(w.tzona->active());
}

} // namespace
