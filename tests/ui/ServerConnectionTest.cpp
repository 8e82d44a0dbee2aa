// The dialog against a real server on loopback, where the password is checked (the embedded engine
// does not check it): a plain password left by an earlier version connects, and still does once stored
// protected.
#include "ConnectionFixture.h"

#include "TestSupport.h"
#include "connection/ProtectedPassword.h"
#include "connection/TIBDatabaseEditForm.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Adds a database on the loopback server to what the base fixture sets up. The three strings
// filled in SetUp are what storeChoices writes as settings and what the tests compare with the
// dialog's output.
class ServerConnectionTest : public ConnectionFixture {
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        testsupport::LoopbackServer loopback;
        ASSERT_TRUE(testsupport::loopbackServer(TV_FBSERVER_DIR, TV_FBSERVER_PORT, loopback)) << "run through ctest";
        password = loopback.password;
        // Host and port are joined by a slash; the server, a colon and the file path together form
        // the text the test later expects in Label10.
        server = QStringLiteral("127.0.0.1/") + loopback.port;
        // One file per test: ctest runs them side by side.
        const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
            + QStringLiteral(".fdb");
        // The path is kept so that storeChoices can point the dialog at the database and TearDown
        // can remove its file.
        file = QDir(loopback.folder).filePath(name);
        db::ConnectParams p;
        p.database = loopback.freshDatabase(name);
        p.password = password;
        // Only the database itself is needed here, so the creating connection is dropped at once
        // and the dialog has to make its own.
        db::Connection::create(p)->detach();
        createDatabase(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    }
    void TearDown() override
    {
        QFile::remove(file);
        ConnectionFixture::TearDown();
    }
    // Writes the choices the dialog loads when it is built, so this must run before the dialog's
    // constructor. The password is stored exactly as given, which lets a test plant a plain one.
    void storeChoices(const QString& storedPassword)
    {
        auto s = store();
        s->setValue(QStringLiteral("Conexionlocal"), QStringLiteral("False"));
        s->setValue(QStringLiteral("ConexionRemota"), QStringLiteral("True"));
        s->setValue(QStringLiteral("IPservidor"), server);
        s->setValue(QStringLiteral("NumeroItem"), QStringLiteral("0"));
        s->setValue(QStringLiteral("BasedeDatos"), file);
        s->setValue(QStringLiteral("Password"), storedPassword);
        // Flushes the values, because the dialog is handed another object from store() and reads
        // them through that.
        s->sync();
    }
    QString password, server, file;
};

TEST_F(ServerConnectionTest, LegacyPlainPasswordConnectsAndAgainOnceProtected)
{
    storeChoices(password);
    connection::HostDatabase host(db::LockWait::NoWait, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    {
        connection::TIBDatabaseEditForm d(host, connection::DialogHost::PointOfSale, nullptr, store());
        d.show();
        EXPECT_FALSE(d.DatabaseParams->toPlainText().contains(password)); // shown masked, connects for real
        EXPECT_TRUE(d.testConnection()) << dialogs->lastText().toStdString();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Se ha conectado a la base de datos"));
        EXPECT_EQ(d.Label10->text(), server + QLatin1Char(':') + file);

        // The mask stands for the value last set, not for the one loaded.
        d.SetDatabaseParam(QStringLiteral("password"), password + QStringLiteral("x"));
        // Had the mask still stood for the loaded password, this attempt would have connected,
        // because that one is correct.
        EXPECT_FALSE(d.testConnection());
        d.SetDatabaseParam(QStringLiteral("password"), password);
        EXPECT_FALSE(d.DatabaseParams->toPlainText().contains(password));
        // Clears the messages of the earlier attempts, so a failure below prints only what this
        // attempt reported.
        dialogs->shown.clear();
        EXPECT_TRUE(d.testConnection()) << dialogs->lastText().toStdString();
        d.hide();
    }
    // The test wrote this setting only once, in plain form, so a protected value here was put
    // there by the dialog.
    const QString stored = *store()->value(QStringLiteral("Password"));
    ASSERT_TRUE(connection::isProtected(stored));

    dialogs->shown.clear();
    // The second dialog starts from the protected value, so it connects only if that value is
    // turned back into the server's real password.
    connection::TIBDatabaseEditForm again(host, connection::DialogHost::PointOfSale, nullptr, store());
    EXPECT_TRUE(again.testConnection()) << dialogs->lastText().toStdString();
}

TEST_F(ServerConnectionTest, WrongPasswordIsReportedAndNothingConnects)
{
    // Server and file stay correct, so the added letter alone makes the attempt fail.
    storeChoices(password + QStringLiteral("x"));
    connection::HostDatabase host(db::LockWait::NoWait, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    connection::TIBDatabaseEditForm d(host, connection::DialogHost::PointOfSale, nullptr, store());
    EXPECT_FALSE(d.testConnection());
    // Exactly one message is required, and the assertion also guards the index below.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
}

} // namespace
