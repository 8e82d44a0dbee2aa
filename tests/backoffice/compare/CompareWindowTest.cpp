// "Comparar: Artículos por proveedor" on a fresh database, following the article card: the cheapest and
// cost-ordered offers, offers posted with a new number each time, the code entry, the supplier picker,
// and F5/F6 only while the comparison is the active window.

#include "BackofficeFixture.h"

#include "TFcompara.h"
#include "TForm2.h"
#include "TFsp.h"
#include "TWArticulos.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"
#include "data/TableDataset.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using backoffice::TFcompara;

// Places the comparison window beside the article card, whose current record decides which offers
// are shown. The tests move the card or work the window, then compare the screen with the REF
// table as another connection sees it.
class CompareWindow : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        {
            // The block closes this connection before the program starts, so the rows are in place
            // when the windows first open their tables.
            auto conn = attach();
            // Article 1 has offers at 40, 35 and 45, article 2 has one at 31 and article 3 has
            // none. The articles' own costs, 50 and 30, differ from their offers, so a figure
            // taken from the wrong table would show.
            for (const char* sql : {
                     "insert into PROVEED (ID, NOMBRE) values (1, 'ALFA')",
                     "insert into PROVEED (ID, NOMBRE) values (2, 'BETA')",
                     "insert into ARTICULOS (ID, CODFAB, ARTICULO, CODPROV, NOMBREPRO, COSTO, FECHA) "
                     "values (1, 'A1', 'ACEITE', 2, 'BETA', 50, '2024-01-02')",
                     "insert into ARTICULOS (ID, CODFAB, ARTICULO, CODPROV, NOMBREPRO, COSTO) values (2, 'A2', 'ARROZ', 1, 'ALFA', 30)",
                     "insert into ARTICULOS (ID, CODFAB, ARTICULO) values (3, 'A3', 'SAL')",
                     "insert into REF (ID, IDART, REFPROID, NOMBRE, COSTO, CODFAB) values (5, 1, 1, 'ALFA', 40, 'X1')",
                     "insert into REF (ID, IDART, REFPROID, NOMBRE, COSTO, CODFAB) values (6, 1, 2, 'BETA', 35, 'Y1')",
                     "insert into REF (ID, IDART, REFPROID, NOMBRE, COSTO, CODFAB) values (7, 1, 1, 'ALFA', 45, 'X2')",
                     "insert into REF (ID, IDART, REFPROID, NOMBRE, COSTO, CODFAB) values (8, 2, 2, 'BETA', 31, 'Y2')"})
                conn->executeImmediate(QString::fromLatin1(sql));
        }
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        // No handler from the login may stay behind to answer a dialog that a test brings up
        // later.
        dialogs->dialogHandler = nullptr;
        card = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
        window = backoffice::windows().find<TFcompara>(QStringLiteral("TFcompara"));
        ASSERT_TRUE(card && window);
        startup->mainWindow()->button(QStringLiteral("&Compras"), QStringLiteral("Comparar &Precios"))->click();
        ASSERT_TRUE(window->isVisible());
        // F5 and F6 work by the active window, so the tests cannot begin before this one is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Every test starts on article 1 with its three offers.
        ASSERT_TRUE(card->IBArticulos->locate(QStringLiteral("ID"), 1));
    }

    std::unique_ptr<db::Connection> attach()
    {
        db::ConnectParams p;
        p.database = dbPath;
        return db::Connection::attach(p);
    }

    // The costs in the order of the list, top to bottom. A closed query gives an empty vector,
    // which is what an article without offers is expected to have.
    std::vector<double> byCost() const
    {
        std::vector<double> costs;
        for (int r = 0; window->QCosto->active() && r < window->QCosto->recordCount(); ++r)
            costs.push_back(window->QCosto->valueAt(r, QStringLiteral("COSTO")).toDouble());
        return costs;
    }

    // Counts on another connection, so an offer that is still being edited or was not committed is
    // left out.
    qint64 count(const QString& where) { return otherScalar(QStringLiteral("select count(*) from REF where ") + where).toLongLong(); }

    // Enter in the offers grid posts the record being edited.
    void enterInOffers() { QTest::keyClick(window->DBGrid2, Qt::Key_Return); }

    backoffice::TWArticulos* card = nullptr;
    TFcompara* window = nullptr;
};

TEST_F(CompareWindow, FollowsTheCardWithTheCheapestAndTheCostOrderedOffers)
{
    struct Case {
        qint64 article;
        int offers;
        const char* supplier;
        const char* cost;
        std::vector<double> byCost;
    };
    // The offers of article 1 went in as 40, 35, 45 and must come out sorted, with BETA's 35.00
    // named as the cheapest. Article 2 itself costs 30, yet the window shows 31.00, because only
    // its offers count.
    for (const Case& c : {Case{1, 3, "BETA", "35.00", {35, 40, 45}}, Case{2, 1, "BETA", "31.00", {31}},
                          Case{3, 0, "", "", {}}}) {
        ASSERT_TRUE(card->IBArticulos->locate(QStringLiteral("ID"), c.article));
        EXPECT_EQ(window->TRef->recordCount(), c.offers) << c.article;
        EXPECT_EQ(window->LNombre->text(), QString::fromLatin1(c.supplier)) << c.article;
        EXPECT_EQ(window->LCosto->text(), QString::fromLatin1(c.cost)) << c.article;
        EXPECT_EQ(byCost(), c.byCost) << c.article;
    }
    // No article: F5 shows the cost-ordered list closed and stops new offers until F6.
    QTest::keyClick(window->DBGrid2, Qt::Key_F5);
    // The loop has left the card on article 3, which has no offers. The panel still appears, so
    // its visibility says nothing about whether the query is open.
    EXPECT_FALSE(window->PanelCosto->isHidden());
    EXPECT_FALSE(window->QCosto->active());
    EXPECT_FALSE(window->BNuevo->isEnabled());
    QTest::keyClick(window->DBGrid2, Qt::Key_F6);
    EXPECT_TRUE(window->PanelCosto->isHidden());
    EXPECT_TRUE(window->BNuevo->isEnabled());

    // From another window F5 is that window's key.
    card->show();
    card->activateWindow();
    // The key below has to meet a card that is really active, or the test would not show that the
    // comparison leaves F5 alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    QTest::keyClick(card->EdCodFab, Qt::Key_F5);
    EXPECT_TRUE(window->PanelCosto->isHidden());
    EXPECT_TRUE(window->BNuevo->isEnabled());
}

// Follows one offer through a refused post, a completed post and an edit, and checks that its
// number is above the highest one known at each step.
TEST_F(CompareWindow, EveryPostTakesANewHigherNumberAndAnOfferWithoutCostIsRefused)
{
    // Another office takes a number first.
    auto other = attach();
    other->executeImmediate(QStringLiteral("insert into REF (ID, IDART, REFPROID, NOMBRE, COSTO) values (0, 2, 1, 'ALFA', 29)"));
    // Read after the insert, so it is the highest number in the table whoever gave it.
    const qint64 taken = otherScalar(QStringLiteral("select max(ID) from REF")).toLongLong();

    window->BNuevo->click();
    window->TRef->setValue(QStringLiteral("NOMBRE"), QStringLiteral("ALFA"));
    window->TRef->setValue(QStringLiteral("REFPROID"), 1);
    enterInOffers();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("costo")));
    // The refused record stays in insert state with its supplier, so the cost can be filled in and
    // the same record posted again.
    EXPECT_EQ(window->TRef->state(), data::DatasetState::Insert);
    // Nothing of the refused offer reached the table: the three first offers are still the count.
    EXPECT_EQ(count(QStringLiteral("IDART = 1")), 3);

    window->TRef->setValue(QStringLiteral("COSTO"), 20.0);
    enterInOffers();
    EXPECT_EQ(window->TRef->state(), data::DatasetState::Browse);
    const qint64 added = otherScalar(QStringLiteral("select ID from REF where IDART = 1 and COSTO = 20")).toLongLong();
    EXPECT_GT(added, taken);
    // 20 is below the former best of 35, so the cheapest label has to move to the offer just
    // posted.
    EXPECT_EQ(window->LCosto->text(), QStringLiteral("20.00"));

    // An edit renumbers the offer too, higher again.
    ASSERT_TRUE(window->TRef->locate(QStringLiteral("COSTO"), 45.0));
    window->BModificar->click();
    window->TRef->setValue(QStringLiteral("COSTO"), 44.0);
    window->BGuardar->click();
    const qint64 edited = otherScalar(QStringLiteral("select ID from REF where IDART = 1 and COSTO = 44")).toLongLong();
    EXPECT_GT(edited, added);
    EXPECT_EQ(count(QStringLiteral("IDART = 1")), 4);
    // The total stays at four, three plus the one added, and ID 7 is gone: the edit gave the row a
    // new number and did not leave a copy under the old one.
    EXPECT_EQ(count(QStringLiteral("ID = 7")), 0);
}

TEST_F(CompareWindow, TheCodeEntryAddsAnOfferFromTheArticleWithThatCode)
{
    window->DBGrid2->setFocus();
    // From the grid F12 opens the code panel without taking any text with it.
    QTest::keyClick(window->DBGrid2, Qt::Key_F12);
    ASSERT_FALSE(window->PanelCodigo->isHidden());
    // The current article's own code: its main supplier at its own cost.
    QTest::keyClicks(window->ECodigo, QStringLiteral("A1"));
    QTest::keyClick(window->ECodigo, Qt::Key_Return);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(window->PanelCodigo->isHidden());
    // Supplier, cost, code and date all come from the row of article 1 itself, not from its
    // offers, the cheapest of which costs 35.
    EXPECT_EQ(count(QStringLiteral("IDART = 1 and REFPROID = 2 and NOMBRE = 'BETA' and COSTO = 50 and CODFAB = 'A1' "
                                   "and FECHA = '2024-01-02'")), 1);
    EXPECT_EQ(window->TRef->recordCount(), 4);

    // From the search edit the box takes its text; an unknown code adds nothing.
    window->EBusca->setText(QStringLiteral("ZZ"));
    QTest::keyClick(window->EBusca, Qt::Key_F12);
    EXPECT_EQ(window->ECodigo->text(), QStringLiteral("ZZ"));
    QTest::keyClick(window->ECodigo, Qt::Key_Return);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("No se encontró el artículo"));
    // Still the four offers from before, so the unknown code left no half-made row.
    EXPECT_EQ(count(QStringLiteral("IDART = 1")), 4);
}

TEST_F(CompareWindow, AssigningASupplierOnAnExistingOfferAddsOne)
{
    auto* picker = backoffice::windows().find<backoffice::TFsp>(QStringLiteral("TFsp"));
    ASSERT_TRUE(picker);
    ASSERT_TRUE(window->TRef->locate(QStringLiteral("COSTO"), 35.0));
    // The centre of the supplier cell in the row of the located offer, worked out from the grid
    // because the mouse needs a point. recNo serves directly as the row index.
    const QPoint offer = window->DBGrid2->visualRect(window->DBGrid2->model()->index(window->TRef->recNo(), window->DBGrid2->column(QStringLiteral("NOMBRE")))).center();
    // Mouse events go to the viewport, the child widget that draws the cells; visualRect gives its
    // answer in that widget's coordinates.
    QTest::mouseClick(window->DBGrid2->viewport(), Qt::LeftButton, {}, offer);
    QTest::mouseDClick(window->DBGrid2->viewport(), Qt::LeftButton, {}, offer);
    ASSERT_TRUE(picker->isVisible());
    // Two lower-case letters are enough to find ALFA.
    QTest::keyClicks(picker->EBuscar, QStringLiteral("al"));
    // The caption already says that a new reference will be made, although the picker was opened
    // on an existing offer.
    EXPECT_EQ(picker->BAsignar->text(), QStringLiteral("Asignar  a nueva referencia"));
    picker->BAsignar->click();
    EXPECT_FALSE(picker->isVisible());
    // The located offer is left alone and a new record is open, with the supplier filled in and
    // the cost still to come. Posting it without a cost would be refused.
    EXPECT_EQ(window->TRef->state(), data::DatasetState::Insert);
    EXPECT_EQ(window->TRef->asString(QStringLiteral("NOMBRE")), QStringLiteral("ALFA"));
    window->TRef->setValue(QStringLiteral("COSTO"), 33.0);
    enterInOffers();
    EXPECT_EQ(count(QStringLiteral("IDART = 1")), 4);
    // BETA's offer at 35 is unchanged, so the assignment did not replace its supplier.
    EXPECT_EQ(count(QStringLiteral("IDART = 1 and REFPROID = 2 and COSTO = 35")), 1);
    EXPECT_EQ(count(QStringLiteral("IDART = 1 and REFPROID = 1 and NOMBRE = 'ALFA' and COSTO = 33")), 1);
}

TEST_F(CompareWindow, TheCardsCommandsOpenItAndDepositModeCannot)
{
    window->close();
    // Closing the window closes its offers table, so the three records counted below were read
    // again on opening.
    EXPECT_FALSE(window->TRef->active());
    // The card has not moved from article 1 since SetUp, hence three offers.
    card->command(QStringLiteral("Compara precios por proveedores"))->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->TRef->recordCount(), 3);
    window->close();

    // The mode depends on who logs in, so the program is started afresh on the same database. From
    // here the card and window pointers belong to the old run and must not be used.
    startup.reset();
    ASSERT_TRUE(start());
    ASSERT_EQ(loginAs(QStringLiteral("DEPO"), QStringLiteral("777")), QDialog::Accepted);
    EXPECT_FALSE(startup->mainWindow()->button(QStringLiteral("&Compras"), QStringLiteral("Comparar &Precios"))->isEnabled());
}

} // namespace
