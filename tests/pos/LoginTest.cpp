// The cashier's login against CAJEROS: protected and legacy plain codes, refusals end the program.
#include "TillFixture.h"

#include <QtWidgets>

#include "CashierLogin.h"
#include "schema/CashierCode.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Starts the till against a database with known cashiers and checks who gets in and what is left
// on the form. The tests that start the till set up the login's answer beforehand, because start()
// shows the dialog and returns only once it is decided; ended() then tells a refusal from an
// accepted login. An accepted user's ID is left in p2, while a refusal leaves p2 empty. A wrong
// code is refused silently, but a failing query shows one error.
class LoginTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = createDatabase(dir.filePath(QStringLiteral("till.fdb")));
        // A cashier from an earlier version, whose code is still stored plain, and one stored in lower case.
        execSql(path, QStringLiteral("INSERT INTO CAJEROS (ID, NOMBRE, TIPO, CODIGO) VALUES (7, 'MARTA', 'USUARIO', 'abc9')"));
        // The code is protected here, so only the name's case is unusual: the login turns what is
        // typed into ANA and must still find 'ana'.
        execSql(path, QStringLiteral("INSERT INTO CAJEROS (ID, NOMBRE, TIPO, CODIGO) VALUES (8, 'ana', 'USUARIO', '%1')")
                          .arg(CashierCode::protect(QStringLiteral("5555"))));
        // start() takes the database from this stored value, so it has to be written before a test
        // starts the till.
        storeValue(QStringLiteral("Captionruta"), path);
    }
};

// On a refused row ecov is not compared with p2, which must then be empty; the ID of a refused
// user is checked in OutcomeCarriesTheSellerCodeEvenWhenRefused.
struct LoginCase {
    const char* typedName;
    const char* code;
    bool accepted;
    const char* ecov; // the found user's ID, whatever the code
};

TEST_F(LoginTest, CodesAreCheckedByTheStoredForm)
{
    const LoginCase cases[] = {
        {"ADMINISTRADOR", "4321", true, "1"},
        {"administrador", "4321", true, "1"},  // the field turns the name to upper case
        {"ADMINISTRADOR", "4322", false, "1"},
        {"ADMINISTRADOR", "", false, "1"},
        {"MARTA", "abc9", true, "7"},          // legacy plain code, compared exactly
        {"MARTA", "ABC9", false, "7"},
        {"ana", "5555", true, "8"},            // typed as ANA, stored lower case by an earlier back office
        {"NADIE", "", false, ""},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(std::string(c.typedName) + " / " + c.code);
        // Every case is a fresh program start: the windows of the case before go first, and the
        // count returns to 0, so that 1 means this start asked once, with no second try after a
        // refusal.
        pos::destroyWindows();
        loginsShown = 0;
        answerLogin(QString::fromLatin1(c.typedName), QString::fromLatin1(c.code));
        pos::TForm1* form = start();
        EXPECT_EQ(loginsShown, 1);
        EXPECT_EQ(form->ended(), !c.accepted);
        EXPECT_EQ(form->p1->text(), QString::fromLatin1(c.typedName).toUpper());
        EXPECT_EQ(form->p2->text(), c.accepted ? QString::fromLatin1(c.ecov) : QString());
        if (c.accepted) {
            EXPECT_EQ(form->exitCode(), 0);
        }
        EXPECT_TRUE(dialogs->shown.empty()); // a refusal ends the program without a message
    }
}

TEST_F(LoginTest, OutcomeCarriesTheSellerCodeEvenWhenRefused)
{
    answerLogin(QStringLiteral("MARTA"), QStringLiteral("abc9"));
    pos::TForm1* form = start();
    ASSERT_FALSE(form->ended());
    // The check is called directly, on the running till's transaction, because p2 on the form
    // stays empty for a refused user. An error without a value separates a wrong code from a
    // failed query.
    const pos::LoginOutcome wrong = pos::CashierLogin::check(form->DB.transaction(), QStringLiteral("MARTA"), QStringLiteral("x"));
    EXPECT_FALSE(wrong.accepted);
    EXPECT_EQ(wrong.ecov, QStringLiteral("7"));
    EXPECT_TRUE(wrong.p2.isEmpty());
    EXPECT_FALSE(wrong.error.has_value());
}

TEST_F(LoginTest, ACodeFieldStartsEmptyAndTheDefaultUserStays)
{
    pos::createWindows();
    pos::TFentrar login(*pos::windows().Form1, options());
    EXPECT_TRUE(login.Ecod->text().isEmpty());
    EXPECT_EQ(login.Ecod->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.En->text(), QStringLiteral("DRAVIK"));
    EXPECT_TRUE(login.CHKAbre->isChecked());
    EXPECT_EQ(login.windowTitle(), QStringLiteral("Seleccione un usuario y clave"));
}

TEST_F(LoginTest, SalirEndsTheProgram)
{
    dialogs->dialogHandler = [this](QDialog* d) {
        auto* login = qobject_cast<pos::TFentrar*>(d);
        ++loginsShown;
        login->BitBtn1->click();
        return login->result();
    };
    pos::TForm1* form = start();
    EXPECT_EQ(loginsShown, 1);
    EXPECT_TRUE(form->ended());
    EXPECT_TRUE(form->p2->text().isEmpty());
}

TEST_F(LoginTest, OpeningTimeIsKeptOnlyWhenTheOpeningIsTicked)
{
    storeValue(QStringLiteral("p3TXT"), QStringLiteral("07:00:00"));
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode), false);
    start();
    EXPECT_EQ(options()->p3->text(), QStringLiteral("07:00:00"));

    pos::destroyWindows();
    // Only the tick differs between the two starts, so the new text in p3 comes from it.
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode), true);
    start();
    EXPECT_EQ(options()->p3->text(), QStringLiteral("09:30:15"));
}

TEST_F(LoginTest, DatabaseFailureIsReportedAndRefused)
{
    // A database without the users' table: the query fails.
    const QString bare = dir.filePath(QStringLiteral("bare.fdb"));
    {
        db::ConnectParams p;
        p.database = bare;
        p.password = QStringLiteral("masterkey");
        // Detached at once, so that the till later opens the file on its own connection.
        db::Connection::create(p)->detach();
    }
    storeValue(QStringLiteral("Captionruta"), bare);
    answerLogin(QStringLiteral("ADMINISTRADOR"), QLatin1String(kAdminCode));
    pos::TForm1* form = start();
    EXPECT_TRUE(form->ended());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
}

} // namespace
