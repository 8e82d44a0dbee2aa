/*
 * Drives the connection dialog through its widgets, with scripted message boxes, a settings key
 * named after the running test and real database files under a temporary folder. The dialog tests
 * create a HostDatabase, open a TIBDatabaseEditForm on it and then check the widgets, the host's
 * connection or the stored settings. Settings are loaded by the time makeDialog returns and
 * written when the dialog is hidden, so a test hides it before reading the store. The login
 * prompts are checked apart, through attachWith and without a dialog.
 */
#include "ConnectionFixture.h"

#include "connection/ProtectedPassword.h"
#include "connection/TIBDatabaseEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace {

using connection::DialogHost;
using connection::HostDatabase;
using connection::TIBDatabaseEditForm;

class ConnectionDialogTest : public ConnectionFixture {
protected:
    // Waits until the window is exposed, because the visibility checks and the simulated clicks
    // and keys need a window that is really shown. The host goes in by reference, and the tests
    // declare it first so that it outlives the dialog.
    std::unique_ptr<TIBDatabaseEditForm> makeDialog(HostDatabase& host, DialogHost kind = DialogHost::PointOfSale)
    {
        auto d = std::make_unique<TIBDatabaseEditForm>(host, kind, nullptr, store());
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    // Deletes the old text with a key press before typing, so that an empty text really empties
    // the field: keyClicks with nothing to type would leave the old content there. Key events also
    // emit textEdited, which setText does not.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Copies the message texts in the order shown, so that one comparison checks the wording and
    // the number of messages together.
    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto& m : dialogs->shown)
            out.push_back(m.text);
        return out;
    }
};

// SetUp clears the key, so the values checked first are the dialog's own defaults. The host is
// never connected here: opening the dialog and switching between local and remote must work
// without a database.
TEST_F(ConnectionDialogTest, EmptyKeyGivesTheDefaultsAndTheKindSwitchesTheControls)
{
    HostDatabase host(db::LockWait::NoWait);
    auto d = makeDialog(host);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Configurar base de datos"));
    EXPECT_EQ(d->DatabaseName->text(), QStringLiteral("C:\\Tarvenholm\\Fac.GDB"));
    EXPECT_TRUE(d->LocalRbtn->isChecked());
    EXPECT_FALSE(d->RemoteRbtn->isChecked());
    EXPECT_EQ(d->ServerName->text(), QString());
    // The combo holds its three items from the start, but none is chosen: -1 is Qt's index for no
    // selection.
    EXPECT_EQ(d->Protocol->currentIndex(), -1);
    EXPECT_EQ(d->Protocol->count(), 3);
    EXPECT_EQ(d->UserName->text(), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(d->UserName->isReadOnly());
    EXPECT_EQ(d->Password->text(), connection::defaultPassword());
    EXPECT_TRUE(d->Password->isReadOnly());
    EXPECT_EQ(d->Password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(d->LoginPrompt->isVisible());
    EXPECT_FALSE(d->LoginPrompt->isChecked());
    // The label has a default of its own, spelled differently from the one in DatabaseName, and
    // this comparison is case-sensitive.
    EXPECT_EQ(d->Label10->text(), QStringLiteral("C:\\Tarvenholm\\fac.gdb"));
    // The memo lines carry the mask although the Password field above holds the real default
    // password.
    EXPECT_EQ(d->databaseParams(), (QStringList{QStringLiteral("user_name=SYSDBA"),
                                       QStringLiteral("password=") + QLatin1String(connection::kPasswordMask)}));
    EXPECT_FALSE(d->Browse->isVisible()); // never shown at the till
    EXPECT_FALSE(d->ServerName->isEnabled());
    EXPECT_FALSE(d->Protocol->isEnabled());

    QTest::mouseClick(d->RemoteRbtn, Qt::LeftButton);
    EXPECT_TRUE(d->RemoteRbtn->isChecked());
    EXPECT_TRUE(d->ServerName->isEnabled());
    EXPECT_TRUE(d->LabelProtocol->isEnabled());
    // Enabled and visible are separate states in Qt, so the button can be checked here even though
    // it is hidden at the till.
    EXPECT_FALSE(d->Browse->isEnabled());
    QTest::mouseClick(d->LocalRbtn, Qt::LeftButton);
    EXPECT_FALSE(d->ServerName->isEnabled());
    EXPECT_TRUE(d->Browse->isEnabled());

    // Same host and same settings: the kind alone decides whether Browse is visible.
    auto backOffice = makeDialog(host, DialogHost::BackOffice);
    EXPECT_TRUE(backOffice->Browse->isVisible());
}

// A clear password left in the store must still load, and closing the dialog must replace it with
// a protected form. Here viejaClave is read as it stands, the stored text then passes isProtected,
// and revealPassword gives viejaClave back.
TEST_F(ConnectionDialogTest, ChoicesSurviveARestartAndThePasswordIsNeverStoredInClear)
{
    auto s = store();
    s->setValue(QStringLiteral("Password"), QStringLiteral("viejaClave")); // as an earlier version left it
    s->setValue(QStringLiteral("Usuario"), QStringLiteral("CAJERO"));
    // Writes the values out before makeDialog opens the key again.
    s->sync();
    HostDatabase host(db::LockWait::NoWait);
    {
        // The block destroys this dialog before the store is read, so the widgets' state is gone
        // and the dialog made further down has to load it again.
        auto d = makeDialog(host);
        EXPECT_EQ(d->Password->text(), QStringLiteral("viejaClave"));
        EXPECT_EQ(d->databaseParams(), (QStringList{QStringLiteral("user_name=CAJERO"), QStringLiteral("password=") + QLatin1String(connection::kPasswordMask)}));
        QTest::mouseClick(d->RemoteRbtn, Qt::LeftButton);
        typeInto(d->ServerName, QStringLiteral("10.1.1.5"));
        d->Protocol->setFocus();
        QTest::keyClick(d->Protocol, Qt::Key_Down); // the first item, "TCP"
        ASSERT_EQ(d->Protocol->currentIndex(), 0);
        d->hide();
    }
    const QString stored = *store()->value(QStringLiteral("Password"));
    EXPECT_TRUE(connection::isProtected(stored));
    EXPECT_EQ(connection::revealPassword(stored), QStringLiteral("viejaClave"));
    // Opens the settings file itself, named after the last part of the key, which is the test's
    // name. Searching its raw bytes also finds a clear password left under some other name.
    QFile file(QSettings(QStringLiteral("SolmarinTest"), key.section(QLatin1Char('\\'), -1)).fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("viejaClave"));

    // The two radio buttons are stored as the words True and False, and the protocol as its combo
    // index: the single Down key moved it from -1 to 0, hence the text 0.
    EXPECT_EQ(store()->value(QStringLiteral("ConexionRemota")), QStringLiteral("True"));
    EXPECT_EQ(store()->value(QStringLiteral("Conexionlocal")), QStringLiteral("False"));
    EXPECT_EQ(store()->value(QStringLiteral("NumeroItem")), QStringLiteral("0"));
    EXPECT_EQ(store()->value(QStringLiteral("Login")), QStringLiteral("False"));
    EXPECT_EQ(store()->value(QStringLiteral("BasedeDatos")), QStringLiteral("C:\\Tarvenholm\\Fac.GDB"));

    auto again = makeDialog(host);
    EXPECT_EQ(again->Password->text(), QStringLiteral("viejaClave"));
    EXPECT_TRUE(again->RemoteRbtn->isChecked());
    EXPECT_EQ(again->ServerName->text(), QStringLiteral("10.1.1.5"));
    EXPECT_EQ(again->connectionString(), QStringLiteral("10.1.1.5:C:\\Tarvenholm\\Fac.GDB"));
    EXPECT_TRUE(dialogs->shown.empty());
}

// Removing the key file after protecting the password makes the stored value unreadable. The
// dialog must report that once and show an empty field, and closing it must not write that empty
// field over the stored value, which could still be opened if the key came back.
TEST_F(ConnectionDialogTest, AStoredPasswordThisUserCannotOpenIsKeptAsItWas)
{
    const QString foreign = *connection::protectPassword(QStringLiteral("x"));
    QFile::remove(connection::passwordKeyPath()); // the key it was made with is gone
    auto s = store();
    s->setValue(QStringLiteral("Password"), foreign);
    s->sync();
    HostDatabase host(db::LockWait::NoWait);
    auto d = makeDialog(host);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("no se puede leer")));
    EXPECT_EQ(d->Password->text(), QString());
    d->hide();
    EXPECT_EQ(store()->value(QStringLiteral("Password")), foreign);
}

// A test may use another file, but afterwards the host must be connected to its own again. What
// remains of the test is its string, first in Label10 and then, once the dialog is hidden, in the
// store as Captionruta.
TEST_F(ConnectionDialogTest, TestConnectsToTheChosenFileAndTheHostGoesBackToItsOwn)
{
    const QString hostFile = createDatabase(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    const QString tested = createDatabase(QStringLiteral("C:\\Tarvenholm\\Otra.gdb"));
    HostDatabase host(db::LockWait::NoWait, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    host.connect();
    auto d = makeDialog(host);
    // Typed in lower case although the file was created as Otra.gdb, so the path lookup has to
    // ignore case even where the file system does not.
    typeInto(d->DatabaseName, QStringLiteral("c:\\tarvenholm\\otra.gdb"));
    QTest::mouseClick(d->TestButton, Qt::LeftButton);

    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Se ha conectado a la base de datos")});
    EXPECT_EQ(d->Label10->text(), QStringLiteral("c:\\tarvenholm\\otra.gdb"));
    EXPECT_TRUE(d->TestButton->isEnabled());
    EXPECT_TRUE(host.connected());
    EXPECT_EQ(host.databaseName(), QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    // databaseName keeps the Windows form of the path, while the connection's parameters hold the
    // real path it maps to, which createDatabase returned.
    EXPECT_EQ(host.connection().params().database, hostFile);
    EXPECT_TRUE(d->isVisible()); // testing does not close

    d->hide();
    EXPECT_EQ(store()->value(QStringLiteral("Captionruta")), QStringLiteral("c:\\tarvenholm\\otra.gdb"));
    (void)tested;
}

// One dialog goes through four failing targets in turn, so each failure must leave the dialog and
// the host fit for the next one.
TEST_F(ConnectionDialogTest, FailedTestsReportTheErrorAndKeepTheStringThatFailed)
{
    createDatabase(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    HostDatabase host(db::LockWait::NoWait, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    auto d = makeDialog(host);
    // The protocol is the combo index and sets how server and path are joined: with server SRV and
    // path C:\Fac.gdb, index 1 gives \\SRV\C:\Fac.gdb and index 2 gives SRV@C:\Fac.gdb. The local
    // case uses the path alone.
    const struct {
        bool local;
        const char* server;
        int protocol;
        const char* path;
        const char* label;
        const char* says; // part of the error shown; null: the client's own words
    } cases[] = {
        {true, "", -1, "C:\\Tarvenholm\\NoExiste.gdb", "C:\\Tarvenholm\\NoExiste.gdb", nullptr},
        {false, "127.0.0.1/1", 0, "/srv/fac.gdb", "127.0.0.1/1:/srv/fac.gdb", nullptr},
        {false, "SRV", 1, "C:\\Fac.gdb", "\\\\SRV\\C:\\Fac.gdb", "NamedPipe"},
        {false, "SRV", 2, "C:\\Fac.gdb", "SRV@C:\\Fac.gdb", "SPX"},
    };
    for (const auto& c : cases) {
        // Forgets the previous case's message, so that the count of one below belongs to this
        // case.
        dialogs->shown.clear();
        QTest::mouseClick(c.local ? d->LocalRbtn : d->RemoteRbtn, Qt::LeftButton);
        typeInto(d->ServerName, QString::fromLatin1(c.server));
        d->Protocol->setCurrentIndex(c.protocol);
        typeInto(d->DatabaseName, QString::fromLatin1(c.path));
        EXPECT_FALSE(d->testConnection());
        EXPECT_EQ(d->Label10->text(), QString::fromLatin1(c.label));
        // An assertion that ends the test, because the lines after it index shown[0].
        ASSERT_EQ(dialogs->shown.size(), 1u) << c.label;
        EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
        EXPECT_FALSE(dialogs->shown[0].text.isEmpty());
        if (c.says) {
            EXPECT_TRUE(dialogs->shown[0].text.contains(QString::fromLatin1(c.says))) << dialogs->shown[0].text.toStdString();
        }
        // This test never calls host.connect(), so the connection found here must have been opened
        // through the dialog.
        EXPECT_TRUE(host.connected()) << "the host is back on its own database";
        EXPECT_TRUE(d->TestButton->isEnabled());
    }
    d->hide();
    // The string of the last case is stored even though its test failed: the label follows the
    // latest string tried, not the latest that worked.
    EXPECT_EQ(store()->value(QStringLiteral("Captionruta")), QStringLiteral("SRV@C:\\Fac.gdb"));

    // Remote without a protocol: nothing to test, the last string stays.
    d->show();
    dialogs->shown.clear();
    // Remote is still chosen, and without a protocol no string can be built, so testConnection has
    // to give up before it touches the label.
    d->Protocol->setCurrentIndex(-1);
    EXPECT_FALSE(d->testConnection());
    EXPECT_EQ(d->Label10->text(), QStringLiteral("SRV@C:\\Fac.gdb"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Elija el protocolo de la conexión remota."));
}

// The same dialog is saved three times: with an empty name, with a missing file and with a good
// file. Only the last one moves the host to a new database, and the missing file leaves it
// disconnected, because the old connection is not restored as it is after a test.
TEST_F(ConnectionDialogTest, SaveReconnectsTheHostOnTheNewStringOrStaysOpenOnFailure)
{
    createDatabase(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    const QString other = createDatabase(QStringLiteral("C:\\Tarvenholm\\Otra.gdb"));
    HostDatabase host(db::LockWait::NoWait, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    host.connect();
    auto d = makeDialog(host);

    // Empty name: closes and leaves the connection alone.
    typeInto(d->DatabaseName, QString());
    QTest::mouseClick(d->SaveButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(host.connected());
    EXPECT_TRUE(dialogs->shown.empty());

    // A file that does not exist: the error, the host disconnected, the dialog still open.
    d->show();
    // Kept for the last check: neither the failed save nor the good one may change Label10.
    const QString label = d->Label10->text();
    typeInto(d->DatabaseName, QStringLiteral("C:\\Tarvenholm\\NoExiste.gdb"));
    QTest::mouseClick(d->SaveButton, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(host.connected());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);

    // The dialog is still open after the error and is used again without reopening. Clearing the
    // record lets texts() below hold the success message alone.
    dialogs->shown.clear();
    typeInto(d->DatabaseName, QStringLiteral("C:\\Tarvenholm\\Otra.gdb"));
    QTest::mouseClick(d->SaveButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Se ha conectado a la base de datos")});
    EXPECT_TRUE(host.connected());
    // Being connected is not enough: after a save the host must also have a transaction running.
    EXPECT_TRUE(host.inTransaction());
    EXPECT_EQ(host.databaseName(), QStringLiteral("C:\\Tarvenholm\\Otra.gdb"));
    EXPECT_EQ(host.connection().params().database, other);
    EXPECT_EQ(d->Label10->text(), label); // only a test changes the start-up path
}

// Cancel is not neutral. The host was connected before the dialog opened and is disconnected
// afterwards, so code that goes on after a rejected dialog has to connect again before it uses the
// host.
TEST_F(ConnectionDialogTest, CancelDisconnectsTheHost)
{
    createDatabase(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    HostDatabase host(db::LockWait::NoWait, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    host.connect();
    auto d = makeDialog(host);
    QTest::mouseClick(d->CancelButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(host.connected());
}

// The user and password fields refuse typing, but setText still changes them and the memo must
// follow.
TEST_F(ConnectionDialogTest, MemoFollowsTheEditsAndTheParameterOperations)
{
    HostDatabase host(db::LockWait::NoWait);
    auto d = makeDialog(host);
    d->SetDatabaseParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1252"));
    d->UserName->setText(QStringLiteral("CAJA2"));
    // Three blanks count as no password, so the whole password line goes instead of staying with
    // an empty value. The lc_ctype line added before is untouched.
    d->Password->setText(QStringLiteral("   "));
    EXPECT_EQ(d->databaseParams(), (QStringList{QStringLiteral("user_name=CAJA2"), QStringLiteral("lc_ctype=WIN1252")}));
    d->RemoveDatabaseParam(QStringLiteral("lc_ctype"));
    EXPECT_EQ(d->databaseParams(), (QStringList{QStringLiteral("user_name=CAJA2")}));
}

// databaseParams gives the lines as the memo shows them, with the mask, and connectionParams gives
// the lines to connect with, where the mask is replaced by the password kept aside. Mixing the two
// up would either show the password or send the mask to the database.
TEST_F(ConnectionDialogTest, MemoShowsThePasswordMaskedAndTheConnectionGetsTheKeptOne)
{
    const QString mask = QStringLiteral("password=") + QLatin1String(connection::kPasswordMask);
    createDatabase(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    auto s = store();
    s->setValue(QStringLiteral("Password"), *connection::protectPassword(QStringLiteral("guardada1")));
    s->sync();
    HostDatabase host(db::LockWait::NoWait, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    auto d = makeDialog(host);
    EXPECT_FALSE(d->DatabaseParams->toPlainText().contains(QStringLiteral("guardada1")));
    EXPECT_EQ(d->databaseParams(), (QStringList{QStringLiteral("user_name=SYSDBA"), mask}));
    EXPECT_EQ(d->connectionParams(), (QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=guardada1")}));

    // Same line rules as any parameter: the password line changes in place.
    d->SetDatabaseParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1252"));
    // The clear value is kept aside while the memo line shows the same mask as before. The line
    // stays second, ahead of lc_ctype, because it is replaced and not removed and added again.
    d->SetDatabaseParam(QStringLiteral("password"), QStringLiteral("otra2"));
    EXPECT_FALSE(d->DatabaseParams->toPlainText().contains(QStringLiteral("otra2")));
    EXPECT_EQ(d->databaseParams(), (QStringList{QStringLiteral("user_name=SYSDBA"), mask, QStringLiteral("lc_ctype=WIN1252")}));
    QTest::mouseClick(d->SaveButton, Qt::LeftButton);
    ASSERT_TRUE(host.connected()) << dialogs->lastText().toStdString();
    // Shows that the new value was really kept, which the memo cannot tell, since its mask looks
    // the same for any password.
    EXPECT_EQ(host.connection().params().password, QStringLiteral("otra2"));

    // Typed by hand: connects as typed.
    d->DatabaseParams->setPlainText(QStringLiteral("user_name=SYSDBA\npassword=aMano"));
    // The typed value is not the mask, so it is used as it stands and otra2, the password kept
    // until now, does not replace it.
    EXPECT_EQ(d->connectionParams(), (QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=aMano")}));
}

TEST_F(ConnectionDialogTest, BrowseOpensInTheFolderOfTheCurrentFile)
{
    // The default name C:\Tarvenholm\Fac.GDB maps to c/Tarvenholm under the drives folder. The
    // folder is created but not the file, so a missing database must not stop Browse from starting
    // there.
    QDir().mkpath(drives.filePath(QStringLiteral("c/Tarvenholm")));
    HostDatabase host(db::LockWait::Wait);
    auto d = makeDialog(host, DialogHost::BackOffice);
    // One answer for two clicks: the first takes it, and the second finds the queue empty, which
    // counts as a cancel.
    dialogs->fileNames = {QStringLiteral("/datos/Nueva.gdb")};
    QTest::mouseClick(d->Browse, Qt::LeftButton);
    EXPECT_EQ(d->DatabaseName->text(), QStringLiteral("/datos/Nueva.gdb"));
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(dialogs->fileRequests[0].dir, drives.filePath(QStringLiteral("c/Tarvenholm")));
    EXPECT_EQ(dialogs->fileRequests[0].filter, QStringLiteral("Database Files (*.gdb)|*.gdb|All files (*.*)|*.*"));

    QTest::mouseClick(d->Browse, Qt::LeftButton); // cancelled: the name stays
    EXPECT_EQ(d->DatabaseName->text(), QStringLiteral("/datos/Nueva.gdb"));
}

} // namespace

namespace {

class LoginPromptTest : public ConnectionFixture {};

// With the last argument true, attachWith asks before it connects, and the answers win over the
// lines passed in: CAJA is used although they say user_name=SYSDBA.
TEST_F(LoginPromptTest, AsksUserAndPasswordBeforeConnectingAndACancelConnectsNothing)
{
    createDatabase(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    // The pairs hold whether the prompt was accepted and the text typed, and they are used in the
    // order of the prompts, user first.
    dialogs->inputs = {{true, QStringLiteral("CAJA")}, {true, QStringLiteral("secreto")}};
    auto c = connection::attachWith(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"), {QStringLiteral("user_name=SYSDBA")}, true);
    EXPECT_TRUE(c->connected());
    EXPECT_EQ(c->params().user, QStringLiteral("CAJA"));
    EXPECT_EQ(c->params().password, QStringLiteral("secreto"));
    EXPECT_EQ(dialogs->prompts, (std::vector<QString>{QStringLiteral("Usuario:"), QStringLiteral("Contraseña:")}));

    // The user is accepted and the password prompt cancelled. The caller learns of it through a
    // DbError, not through an empty result.
    dialogs->inputs = {{true, QStringLiteral("CAJA")}, {false, QString()}};
    EXPECT_THROW(connection::attachWith(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"), {}, true), db::DbError);
}

} // namespace
