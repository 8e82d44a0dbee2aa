// Start-up: the windows in their order on one session, and how a database path is opened.

#include "DatabaseOpener.h"
#include "TFACLI.h"
#include "TFprov.h"
#include "TFrubros.h"
#include "TessalyFixture.h"
#include "connection/ConnectionSettings.h"
#include "connection/ProtectedPassword.h"
#include "zones/TFzona.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using StartupTest = TessalyFixture;

// Checks how the program comes up: which windows it creates, when it connects and with what login.
// start() only builds the program and shows the main window; the connection is made by activate()
// or the BConectar button, using the path in the edb field. Tests that need other rows or
// databases therefore prepare them before activating, and a changed path takes effect at the next
// activation. The login test works on the settings store alone and never starts the program.
TEST_F(StartupTest, WindowsInOrderOnOneSessionAndTheZonesWindowOnIt)
{
    seed(QStringLiteral("insert into ZONA (ID, ZONA) values (7, 'SUR')"));
    start();
    EXPECT_EQ(program->creationOrder(),
              (QStringList{"TFbuscar2", "TFACLI", "TFprov", "TFrubros", "TAboutBox", "TFzona"}));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Tessaly"));
    EXPECT_EQ(basic::TessalyProgram::applicationTitle(), QStringLiteral("Tessaly para Puntos de Venta Fiscal 2012"));

    activate();
    ASSERT_TRUE(program->DB().connected());
    EXPECT_TRUE(articles().active());
    EXPECT_TRUE(program->FACLI->IBTclientes->active());
    EXPECT_TRUE(program->Fprov->IBTprov->active());
    EXPECT_TRUE(program->Frubros->IBTrubros->active());
    EXPECT_EQ(main().Lruta->text(), QStringLiteral("C:\\Tarvenholm\\fac.gdb"));
    EXPECT_EQ(main().Grid->captions(), (QStringList{"Nº REG", "CODIGO", "DECRIPCION EXTENDIDA", "COSTO", "PRECIO VTA.",
                                                    "CANT_INI", "CANT.V", "CANT.C", "STOCK"}));

    // The zones window works on Tessaly's own session and is never shown.
    EXPECT_EQ(&program->Fzona->session(), &program->session());
    EXPECT_FALSE(program->Fzona->isVisible());
    program->Fzona->openTable();
    ASSERT_TRUE(program->Fzona->tzona->active());
    EXPECT_TRUE(program->Fzona->tzona->locate(QStringLiteral("ZONA"), QStringLiteral("SUR")));
    EXPECT_TRUE(dialogs->shown.empty());
}

// An activation tries a failed path once and then stays quiet until the text changes, since
// closing the box activates the window again and would otherwise loop. The button tries
// regardless: two activations give one box, the click makes it two.
TEST_F(StartupTest, BadPathGivesOneBoxUntilChangedAndTheButtonAlwaysRetries)
{
    start();
    main().edb->setText(QStringLiteral("C:\\Tarvenholm\\otra.gdb"));
    activate();
    activate(); // the box gave the window back its activation
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("No se encontró la base de datos.\nVerifique que la ruta sea correcta.\n"
                                                     " Y que tenga conexión al servidor."));
    EXPECT_FALSE(program->DB().connected());
    EXPECT_FALSE(articles().active());

    QTest::mouseClick(main().BConectar, Qt::LeftButton);
    EXPECT_EQ(dialogs->shown.size(), 2u);

    main().edb->setText(QStringLiteral("C:\\Tarvenholm\\FAC.GDB")); // names match without regard to case
    activate();
    ASSERT_TRUE(program->DB().connected());
    EXPECT_TRUE(articles().active());
    // Kept to show that neither activation nor the button replaces a connection already open on
    // the same path.
    db::Connection* first = &program->DB().connection();
    activate();
    QTest::mouseClick(main().BConectar, Qt::LeftButton);
    EXPECT_EQ(&program->DB().connection(), first);
    EXPECT_EQ(dialogs->shown.size(), 2u);
}

TEST_F(StartupTest, AnotherPathShowsThatDatabaseAndCommitsTheFirst)
{
    seed(QStringLiteral("insert into ARTICULOS (ID, ARTICULO) values (1, 'DE LA PRIMERA')"));
    // Created under the install folder, where the Windows path typed below leads. Its article has
    // ID 5, which tells it from the first database's ID 1 and is also the last number the main
    // window must show.
    testsupport::createScratchDatabase(settings::installFolder() + QStringLiteral("/otra.gdb"))
        ->executeImmediate(QStringLiteral("insert into ARTICULOS (ID, ARTICULO) values (5, 'DE LA OTRA')"));
    start();
    activate();
    ASSERT_EQ(articles().recordCount(), 1);
    // Posted but not committed here, so the 12.5 read at the end can only have been made durable
    // by the change of path.
    articles().edit();
    articles().setValue(QStringLiteral("PRUN"), 12.5);
    articles().post();

    main().edb->setText(QStringLiteral("C:\\Tarvenholm\\otra.gdb"));
    activate();
    ASSERT_TRUE(articles().active());
    ASSERT_EQ(articles().recordCount(), 1);
    EXPECT_EQ(articles().asString(QStringLiteral("ARTICULO")), QStringLiteral("DE LA OTRA"));
    EXPECT_EQ(main().LabUltimoNro->text(), QStringLiteral("5"));
    EXPECT_EQ(committed(QStringLiteral("select PRUN from ARTICULOS where ID = 1")).at(0).at(0).toDouble(), 12.5);
}

TEST_F(StartupTest, LoginComesFromTheStoredConnectionSettings)
{
    EXPECT_EQ(basic::DatabaseOpener::loginParams(*store),
              (QStringList{"user_name=SYSDBA", "password=" + connection::defaultPassword()}));
    // Until now the store was empty and gave the defaults. The password goes in protected and must
    // come out readable in the login.
    store->setValue(QStringLiteral("Usuario"), QStringLiteral("CAJA"));
    store->setValue(QStringLiteral("Password"), *connection::protectPassword(QStringLiteral("s3creta")));
    EXPECT_EQ(basic::DatabaseOpener::loginParams(*store), (QStringList{"user_name=CAJA", "password=s3creta"}));
    // The two names are those set just above, so loginParams added none.
    EXPECT_EQ(store->names().size(), 2); // only read
}

} // namespace
