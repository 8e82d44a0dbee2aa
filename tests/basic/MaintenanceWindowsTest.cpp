// The customers, suppliers and categories windows on Tessaly's one transaction: what makes their rows
// durable, their orders, and database errors reaching the one handler with the row kept in edit.

#include "TAboutBox.h"
#include "TFACLI.h"
#include "TFprov.h"
#include "TFrubros.h"
#include "TessalyFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Drives the customers, suppliers, categories and about windows through their own buttons, edits
// and menu actions, and checks the outcome from outside. SetUp stores two suppliers and one
// customer, starts the program and activates the main window, which connects. The windows then
// work in the program's transaction, while committedCount reads over the fixture's second
// connection, so a posted row counts 0 there until something commits. Error boxes gather in the
// scripted dialogs, whose list keeps growing within a test.
class MaintenanceWindowsTest : public TessalyFixture {
protected:
    void SetUp() override
    {
        // The base SetUp goes first because seed needs the connection it creates. The rows go in
        // before the activation that opens the tables, so the windows find them on their first
        // read.
        TessalyFixture::SetUp();
        seed(QStringLiteral("insert into PROVEED (ID, NOMBRE) values (1, 'ZETA SA')"));
        seed(QStringLiteral("insert into PROVEED (ID, NOMBRE) values (2, 'ALFA SRL')"));
        seed(QStringLiteral("insert into CLIENTES (ID, NOMBRE) values (10, 'PEREZ')"));
        start();
        activate();
        // A fatal failure in SetUp keeps the test body from running on closed tables.
        ASSERT_TRUE(program->DB().connected());
    }

    void click(data::Navigator* n, data::Navigator::Button b) { QTest::mouseClick(n->button(b), Qt::LeftButton); }
    // A count query gives one row with one column even when nothing matches, so at(0).at(0) needs
    // no check for an empty result.
    qint64 committedCount(const QString& sql) { return committed(sql).at(0).at(0).toLongLong(); }
};

TEST_F(MaintenanceWindowsTest, CategoryPostedIsMadeDurableByTheCustomersGuardar)
{
    basic::TFrubros* w = program->Frubros;
    w->show();
    click(w->Navegador, data::Navigator::Insert);
    data::TableDataset* rubros = w->IBTrubros;
    rubros->setValue(QStringLiteral("NRO"), 4);
    rubros->setValue(QStringLiteral("RUBRO"), QStringLiteral("LIMPIEZA"));
    click(w->Navegador, data::Navigator::Post);
    // Fatal because a refused post would also give the 0 expected below, for the wrong reason.
    ASSERT_EQ(rubros->state(), data::DatasetState::Browse);
    w->close(); // commits nothing
    EXPECT_EQ(committedCount(QStringLiteral("select count(*) from RUBROS where RUBRO = 'LIMPIEZA'")), 0);

    program->FACLI->show();
    QTest::mouseClick(program->FACLI->BGuardar, Qt::LeftButton);
    EXPECT_EQ(committedCount(QStringLiteral("select count(*) from RUBROS where RUBRO = 'LIMPIEZA'")), 1);
    // A save made in another window must leave this table open.
    EXPECT_TRUE(rubros->active());
}

// Leaving has two halves: the click emits closed without committing, and destroying the program
// object commits. The count is therefore 0 after the click and 1 after the reset.
TEST_F(MaintenanceWindowsTest, SalirEndsTheProgramAndItsEndCommits)
{
    basic::TFrubros* w = program->Frubros;
    click(w->Navegador, data::Navigator::Insert);
    w->IBTrubros->setValue(QStringLiteral("NRO"), 9);
    w->IBTrubros->setValue(QStringLiteral("RUBRO"), QStringLiteral("FIAMBRES"));
    click(w->Navegador, data::Navigator::Post);
    QSignalSpy ended(&main(), &basic::TFbuscar2::closed);
    QTest::mouseClick(main().BSalir, Qt::LeftButton);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(committedCount(QStringLiteral("select count(*) from RUBROS where RUBRO = 'FIAMBRES'")), 0);
    // The window pointers and main() are invalid from here on; the count still works because its
    // connection belongs to the fixture.
    program.reset(); // what main does once the loop ends
    EXPECT_EQ(committedCount(QStringLiteral("select count(*) from RUBROS where RUBRO = 'FIAMBRES'")), 1);
}

TEST_F(MaintenanceWindowsTest, EveryCloseOfTheSupplierWindowCommits)
{
    basic::TFprov* w = program->Fprov;
    w->show();
    w->IBTprov->locate(QStringLiteral("ID"), 2);
    click(w->Navegador, data::Navigator::Edit);
    // Indexes start at 0 while the item texts are numbered from 1, so index 6 stores the text that
    // begins with 7.
    w->ComboRESPIVA->setCurrentIndex(6);
    w->EditDOM->setText(QStringLiteral("SAN MARTIN 120"));
    click(w->Navegador, data::Navigator::Post);
    w->close();
    EXPECT_EQ(committedCount(QStringLiteral("select count(*) from PROVEED where ID = 2 and DOM = 'SAN MARTIN 120' "
                                            "and RESPIVA = '7  Resp. Monotributo'")), 1);

    // The second round leaves through BCerrar instead of close(), and must both hide the window
    // and commit.
    w->show();
    QTest::keyClicks(w->EditTEL, QStringLiteral("4455")); // typing puts the row in edit
    click(w->Navegador, data::Navigator::Post);
    QTest::mouseClick(w->BCerrar, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(committedCount(QStringLiteral("select count(*) from PROVEED where TEL = '4455'")), 1);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(MaintenanceWindowsTest, SupplierOrderByIndexNameAndTheEmptyItemChangesNothing)
{
    basic::TFprov* w = program->Fprov;
    // The cases depend on their order: item 1 sets the ID order and the empty item 2 must leave it
    // standing, so both expect the same values. By NOMBRE, ALFA SRL (ID 2) precedes ZETA SA (ID
    // 1), so the first row tells the two orders apart.
    const struct {
        int item;
        QString fields;
        qint64 first;
    } cases[] = {{0, QStringLiteral("NOMBRE"), 2}, {1, QStringLiteral("ID"), 1}, {2, QStringLiteral("ID"), 1}};
    for (const auto& c : cases) {
        w->ComboORDEN->setCurrentIndex(c.item);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand.
        emit w->ComboORDEN->activated(c.item);
        EXPECT_EQ(w->IBTprov->indexFieldNames(), c.fields) << c.item;
        EXPECT_EQ(w->IBTprov->asInt(QStringLiteral("ID")), c.first) << c.item;
    }
}

TEST_F(MaintenanceWindowsTest, DatabaseErrorsGiveOneBoxAndKeepTheRowInEdit)
{
    // A repeated customer number.
    basic::TFACLI* c = program->FACLI;
    c->show();
    click(c->Navegador, data::Navigator::Insert);
    // SetUp already stored customer 10, so posting this number breaks the primary key.
    QTest::keyClicks(c->EditID, QStringLiteral("10"));
    QTest::keyClicks(c->EditNOMBRE, QStringLiteral("GOMEZ"));
    c->ComboTIPODOC->setCurrentIndex(3);
    click(c->Navegador, data::Navigator::Post);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("PK_CLIENTES"))) << dialogs->shown[0].text.toStdString();
    EXPECT_EQ(c->IBTclientes->state(), data::DatasetState::Insert);
    EXPECT_EQ(c->EditNOMBRE->text(), QStringLiteral("GOMEZ"));
    EXPECT_EQ(c->IBTclientes->asString(QStringLiteral("TIPODOC")), QStringLiteral("4  D. N. I"));
    // Only the number changes; the post now succeeds, with the rest of the refused row still in
    // place and no further box.
    c->EditID->setText(QStringLiteral("11"));
    click(c->Navegador, data::Navigator::Post);
    EXPECT_EQ(c->IBTclientes->state(), data::DatasetState::Browse);
    EXPECT_EQ(dialogs->shown.size(), 1u);

    // A category without its required number.
    basic::TFrubros* r = program->Frubros;
    r->show();
    click(r->Navegador, data::Navigator::Insert);
    r->IBTrubros->setValue(QStringLiteral("RUBRO"), QStringLiteral("VARIOS"));
    click(r->Navegador, data::Navigator::Post);
    // The list was not cleared after the first error, so this box is entry 1 of 2.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_TRUE(dialogs->shown[1].text.contains(QStringLiteral("NRO"))) << dialogs->shown[1].text.toStdString();
    EXPECT_EQ(r->IBTrubros->state(), data::DatasetState::Insert);
    EXPECT_EQ(r->IBTrubros->asString(QStringLiteral("RUBRO")), QStringLiteral("VARIOS"));
}

TEST_F(MaintenanceWindowsTest, MenuOpensEachWindowOnTop)
{
    const std::pair<QAction*, QWidget*> items[] = {{main().MClientes, program->FACLI}, {main().MProveedores, program->Fprov},
                                                   {main().MRubros, program->Frubros}, {main().MAcerca, program->AboutBox}};
    for (const auto& [action, window] : items) {
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
        // The about box is exempt; the three maintenance windows must carry the on-top flag.
        if (window != program->AboutBox) {
            EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        }
    }
    QTest::mouseClick(program->AboutBox->OKButton, Qt::LeftButton);
    EXPECT_FALSE(program->AboutBox->isVisible());
}

} // namespace
