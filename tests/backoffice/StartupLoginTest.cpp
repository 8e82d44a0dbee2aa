// Start-up order and opening, the login's results and deposit mode.

#include "BackofficeFixture.h"

#include "DepositMode.h"
#include "TForm2.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using backoffice::TFentrar;

namespace {

// Compares the recorded creation order with the start-up table, so a window added to the table
// needs no change here.
TEST_F(BackofficeFixture, StartsOnTheStoredPathWithTheWindowsInTheirOrder)
{
    ASSERT_TRUE(start());
    const QStringList order = backoffice::windows().order();
    // The main window, the connection dialog and the data module come first whatever the table
    // holds.
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order.mid(0, 3), (QStringList{"TForm2", "TIBDatabaseEditForm", "dm"}));
    QStringList built; // then the table's windows that exist, in the table's order
    for (const backoffice::StartupWindow& w : backoffice::startupWindows())
        if (w.create)
            built << QString::fromLatin1(w.windowClass);
    EXPECT_EQ(order.mid(3), built);
    // Without one known window, two empty lists would also compare equal.
    EXPECT_TRUE(built.contains(QStringLiteral("TFdi")));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(dm().DB.connected());
    // The name stays the Windows path as stored, not the mapped file in the temporary folder.
    EXPECT_EQ(dm().DB.databaseName(), QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    // The date comes from the fixed clock set in SetUp.
    EXPECT_EQ(startup->mainWindow()->LabFecha->text(), QStringLiteral("09/03/2024"));
    // No picture file here: the picture stays empty and start-up goes on.
    EXPECT_TRUE(startup->mainWindow()->Logo_distribuidor->pixmap().isNull());
}

TEST_F(BackofficeFixture, UnreachableStoredPathFallsBackToTheLocalFile)
{
    // No database is reachable at this path, so the first attempt fails and the local file made by
    // SetUp is tried next.
    store->setValue(QStringLiteral("Captionruta"), QStringLiteral("127.0.0.1/1:/nowhere/fac.gdb"));
    ASSERT_TRUE(start());
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.front().text, QStringLiteral("Error de conexión al servidor! Conectando a base de datos Local"));
    EXPECT_TRUE(dm().DB.connected());
    // The small drive letter tells the built-in local path from the stored one, which SetUp writes
    // with a capital C.
    EXPECT_EQ(dm().DB.databaseName(), QStringLiteral("c:\\Tarvenholm\\Fac.gdb"));
}

TEST_F(BackofficeFixture, NoDatabaseAtAllEndsBeforeTheMainWindow)
{
    store->setValue(QStringLiteral("Captionruta"), QStringLiteral("127.0.0.1/1:/nowhere/fac.gdb"));
    // With the local file gone as well, the fallback fails too.
    QFile::remove(dbPath);
    EXPECT_FALSE(start());
    // The main window object exists even though start returned false, so it can still be asked.
    EXPECT_FALSE(startup->mainWindow()->isVisible());
    EXPECT_EQ(dialogs->shown.size(), 2u); // the fallback notice, then the error
}

struct LoginCase {
    const char* user;
    const char* code;
    // The login window's own result: Accepted, or No for a refusal.
    int result;
    // Whether deposit mode must be on after this login.
    bool deposit;
    const char* message; // shown before the program ends, or nullptr
};

TEST_F(BackofficeFixture, LoginAdmitsAdministratorsAndStoreroomUsersOnly)
{
    // The near misses 432 and 12345 show that the whole code has to match, stored protected or
    // plain. CAJA gives its correct code and is refused for its TIPO alone.
    const LoginCase cases[] = {
        {"ADMINISTRADOR", "4321", QDialog::Accepted, false, nullptr},
        {"ADMINISTRADOR", "432", TFentrar::No, false, "La contraseña no es correcta."},
        {"DEPO", "777", QDialog::Accepted, true, nullptr},
        {"CAJA", "555", TFentrar::No, false, "El usuario CAJA no puede entrar al sistema de gestión."},
        {"VIEJO", "1234", QDialog::Accepted, false, nullptr}, // a plain code of an earlier version
        {"VIEJO", "12345", TFentrar::No, false, "La contraseña no es correcta."},
        {"SINCLAVE", "", TFentrar::No, false, "La contraseña no es correcta."}, // an empty code never matches
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.code);
        // The dialog service outlives each program run, so the messages of the previous case are
        // dropped first.
        dialogs->shown.clear();
        ASSERT_TRUE(start());
        EXPECT_EQ(loginAs(QString::fromUtf8(c.user), QString::fromUtf8(c.code)), c.result);
        EXPECT_EQ(loggedIn, c.result == QDialog::Accepted);
        EXPECT_EQ(startup->mainWindow()->isVisible(), loggedIn);
        // DEPO switches the mode on and the next case, CAJA, expects it off, so the mode must not
        // survive from one run to the next.
        EXPECT_EQ(backoffice::depositMode(), c.deposit);
        if (c.message) {
            ASSERT_FALSE(dialogs->shown.empty());
            // The last message counts, since it is the one shown before the program ends.
            EXPECT_EQ(dialogs->shown.back().text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs->shown.empty());
        }
        // Takes the windows and the connection down before the next case starts the program again.
        startup.reset();
    }
}

TEST_F(BackofficeFixture, AfterLoginTheFirstPageAndTheSharedTablesAreOpen)
{
    ASSERT_TRUE(start());
    // Moved away from the first page, so that index 0 afterwards is the login's doing.
    startup->mainWindow()->Pagina->setCurrentIndex(3);
    ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
    EXPECT_EQ(startup->mainWindow()->Pagina->currentIndex(), 0);
    for (const QString& name : backoffice::Tdm::tableOpenOrder()) {
        // Datasets are found by object name; a name the data module does not have gives null and
        // is passed over.
        auto* d = dm().findChild<data::Dataset*>(name);
        if (d) { // the zones, groups and article windows bring their own tables
            EXPECT_TRUE(d->active()) << name.toStdString();
        }
    }
    EXPECT_TRUE(dm().IBprov->active());
    EXPECT_TRUE(dm().IBTEmpre->active());
    // The administrator made with the database and the four users added in SetUp.
    EXPECT_EQ(dm().IBcajero->recordCount(), 5);
    // The login window was freed after the login.
    EXPECT_TRUE(startup->mainWindow()->findChildren<TFentrar*>().isEmpty());
    // findChildren sees only windows owned by the main window; a login window without a parent
    // would show up here.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFentrar*>(w), nullptr);
}

TEST_F(BackofficeFixture, EmptyStoredPathShowsTheConnectionDialogBeforeTheUserList)
{
    store->setValue(QStringLiteral("Captionruta"), QString());
    ASSERT_TRUE(start()); // the empty path fails and the local file is opened
    // 0 is QDialog::Rejected, while -1 would mean that the login window never opened. loginAs
    // rejects the connection dialog, so the path is still empty when the login window comes.
    EXPECT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), 0);
    // The meta-object gives class names with their namespace.
    EXPECT_EQ(opened, (QStringList{"connection::TIBDatabaseEditForm", "backoffice::TFentrar"}));
    // Still no path: nothing was opened, the user can only leave.
    EXPECT_FALSE(dm().IBcajero->active());
    EXPECT_FALSE(loggedIn);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("No hay usuarios para elegir: revise la conexión con la base de datos."));
}

TEST_F(BackofficeFixture, ConnectionFailureAtLoginIsReportedAndOffersTheDialog)
{
    ASSERT_TRUE(start());
    // The connection is closed before its name changes, so the login has to open the missing file
    // and fails.
    dm().DB.disconnect();
    dm().DB.setDatabaseName(dir.filePath(QStringLiteral("missing.fdb")));
    // Yes leads to the connection dialog, which loginAs rejects; the file is still missing, so the
    // question comes again and No ends it.
    dialogs->answers = {QMessageBox::Yes, QMessageBox::No};
    loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321"));
    ASSERT_GE(dialogs->shown.size(), 2u);
    // Only the start and the end are compared, because the text between them comes from the failed
    // connection.
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("No se pudo abrir la base de datos:")));
    EXPECT_TRUE(dialogs->shown[0].text.endsWith(QStringLiteral("¿Desea configurar la conexión?")));
    // value(0) gives an empty string when no dialog was opened, so the test fails here without
    // reading past the list.
    EXPECT_EQ(opened.value(0), QStringLiteral("connection::TIBDatabaseEditForm"));
    EXPECT_FALSE(loggedIn);
}

// The buttons each role may use; every button is given an action, as when all windows have landed.
TEST_F(BackofficeFixture, DepositModeEnablesOnlyItsSetAndRefusesTheRest)
{
    ASSERT_TRUE(start());
    backoffice::TForm2& main = *startup->mainWindow();
    int ran = 0;
    // In the order of the tabs, because the loop below pairs page p with pages[p].
    const QStringList pages = {"&Tablas del sistema", "&Informes", "&Compras", "&Ventas", "&Utilidades"};
    for (int p = 0; p < main.Pagina->count(); ++p)
        for (QPushButton* b : main.Pagina->widget(p)->findChildren<QPushButton*>())
            if (b->text() != QStringLiteral("&Ayuda") && b->text() != QStringLiteral("Informació&n"))
                main.setAction(pages[p], b->text(), [&ran] { ++ran; });
    ASSERT_EQ(loginAs(QStringLiteral("DEPO"), QStringLiteral("777")), QDialog::Accepted);

    // Compared by exact caption, including the leading space of one entry, and without regard to
    // the page: a caption that stands on two pages must be enabled on both.
    const QStringList enabled = {"&Faltantes", "&Presupuestos", "Cargar &Factura", "Co&nsultar", " &Presupuesto",
                                 "&Marcados", "&Ayuda", "Informació&n", "&Clientes"};
    for (QPushButton* b : main.buttons())
        EXPECT_EQ(b->isEnabled(), enabled.contains(b->text())) << b->text().toStdString();

    // Reaching a restricted action some other way is refused by the action itself.
    QPushButton* articles = main.button(QStringLiteral("&Tablas del sistema"), QStringLiteral("&Artículos"));
    // click does nothing on a disabled button, so it is enabled by force to reach the check inside
    // the action.
    articles->setEnabled(true);
    articles->click();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta función no está disponible en modo depósito."));
    main.button(QStringLiteral("&Compras"), QStringLiteral("Cargar &Factura"))->click();
    // Exactly 1: the permitted action ran, and the refused one left the counter alone.
    EXPECT_EQ(ran, 1);
}

TEST_F(BackofficeFixture, ButtonsWithoutTheirWindowStayDisabledAndHiddenOnesHidden)
{
    // An empty table builds no window, so no button gets an action from one.
    startup = std::make_unique<backoffice::Startup>(store, std::vector<backoffice::StartupWindow>{});
    ASSERT_TRUE(startup->createWindows());
    backoffice::TForm2& main = *startup->mainWindow();
    for (QPushButton* b : main.buttons()) {
        const bool own = b->text() == QStringLiteral("&Ayuda") || b->text() == QStringLiteral("Informació&n");
        EXPECT_EQ(b->isEnabled(), own) << b->text().toStdString();
    }
    // No login has shown the main window yet, so isVisible would be false for every button;
    // isHidden tells those hidden on purpose from the rest.
    for (const auto& [page, caption] : {std::pair{"&Compras", "&Gestión de Pagos"}, std::pair{"&Compras", "&Asistente"},
                                        std::pair{"&Ventas", "&Transferencias"}})
        EXPECT_TRUE(main.button(QString::fromUtf8(page), QString::fromUtf8(caption))->isHidden());
}

} // namespace

namespace {

TEST_F(BackofficeFixture, HelpAndAboutOpenFromTheMainWindow)
{
    ASSERT_TRUE(start());
    backoffice::TForm2& main = *startup->mainWindow();
    QStringList asked;
    // The replacement only notes the path and reports failure, so no help viewer starts and the
    // error message is reached.
    main.setFileOpener([&asked](const QString& path) {
        asked << path;
        return false;
    });
    main.button(QStringLiteral("&Utilidades"), QStringLiteral("&Ayuda"))->click();
    ASSERT_EQ(asked.size(), 1);
    // The opener receives the mapped file path, while the message shows the user the Windows path.
    EXPECT_EQ(asked[0], settings::mapWindowsPath(QStringLiteral("c:\\Tarvenholm\\Help\\Quelmora.chm")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("No se pudo abrir el archivo de ayuda C:\\Tarvenholm\\Help\\Quelmora.chm."));

    QString caption;
    dialogs->dialogHandler = [&caption](QDialog* d) {
        caption = d->windowTitle();
        return int(QDialog::Accepted);
    };
    main.button(QStringLiteral("&Utilidades"), QStringLiteral("Informació&n"))->click();
    EXPECT_EQ(caption, QStringLiteral("Información"));
    // Cleared so that the second check cannot pass on the title left by the button.
    caption.clear();
    main.Version->trigger();
    EXPECT_EQ(caption, QStringLiteral("Información"));
}

// Uses plain TEST because it needs only the application object, not a database or a started
// program.
TEST(OnDemandWindows, AreFreedWhenClosed)
{
    // QPointer turns null when the widget is destroyed, which makes the deletion visible without
    // touching freed memory.
    QPointer<QWidget> window = backoffice::onDemand(new QWidget);
    window->show();
    window->close();
    // close only schedules the deletion; this delivers it, as no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(BackofficeFixture, AnErrorNoWindowHandledReachesTheApplicationHandler)
{
    ASSERT_TRUE(start());
    // A button outside the main window, so none of the program's own actions stands between the
    // throw and the application.
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] {
        // Carries the constraint and table names as a server error does. This test loads no
        // dictionary text for them, so the message begins with the two codes.
        throw db::DbError(QStringLiteral("violation of FOREIGN KEY constraint \"FK_CLIENTES\""), 335544466, -530,
                          {QStringLiteral("FK_CLIENTES"), QStringLiteral("CLIENTES")});
    });
    button.show();
    // The click is sent as an event through the application object, which can then catch the
    // exception; calling click directly would throw into the test.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("IBErrorCode: 335544466 - SQLErrorCode: -530")));
}

} // namespace

namespace {

TEST_F(BackofficeFixture, TableWindowsWireTheirButtonsAtStartUp)
{
    // A window of the table is created once the main window and the data module exist.
    std::vector<backoffice::StartupWindow> table = backoffice::startupWindows();
    // Set inside the create function, so it records the connection as it was at that moment and
    // not after start-up.
    bool connectedAtCreation = false;
    // The function runs inside createWindows, while the captured local is still alive. The new
    // widget gets the main window as parent and is freed with it.
    table.push_back({"TFkardex", [&](backoffice::TForm2& main, backoffice::Tdm& dm) {
                         connectedAtCreation = dm.DB.connected();
                         main.setAction(QStringLiteral("&Informes"), QStringLiteral("&Kardex"), [] {});
                         return new QWidget(&main);
                     }});
    startup = std::make_unique<backoffice::Startup>(store, table);
    ASSERT_TRUE(startup->createWindows());
    EXPECT_TRUE(connectedAtCreation);
    // A button without an action stays disabled, so this shows that the action set during creation
    // took effect.
    EXPECT_TRUE(startup->mainWindow()->button(QStringLiteral("&Informes"), QStringLiteral("&Kardex"))->isEnabled());
    // The window is registered under the name given in its table entry, although the object is a
    // plain QWidget.
    EXPECT_TRUE(backoffice::windows().find(QStringLiteral("TFkardex")));
}

} // namespace
