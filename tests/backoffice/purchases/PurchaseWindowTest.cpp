// "Compras" driven by keys on a fresh database: a supplier and two articles found, the proposed price
// from cost and margin, the invoice stored through the main window's button, a failed save that keeps
// everything, the deposit user's lines and the kept list-2 percentage, and the new-article and search
// windows opened from it.

#include "BackofficeFixture.h"

#include "ArticleSearchQuery.h"
#include "DocumentLines.h"
#include "TCargaRap.h"
#include "TFCompras.h"
#include "TFsinfinder1.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "TForm2.h"
#include "data/FinderEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>

// Enters supplier invoices the way a user does, by typing into the boxes and pressing Return, and
// compares the grid and totals with what reaches the database. The fixture seeds suppliers,
// articles and a trigger that rejects one particular cost, then opens the window as either user. A
// line passes from the article search through cost, margin and quantity into the line model, and
// saving turns the model into an invoice and updated articles. The last test takes the other way
// in, where the search window hands its article to the purchase window.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using backoffice::TFCompras;

class PurchaseWindow : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        // A single connection runs all the statements in order; the exception has to exist before
        // the trigger that names it.
        db::ConnectParams p;
        p.database = dbPath;
        auto conn = db::Connection::attach(p);
        for (const char* sql : {
                 "insert into PROVEED (ID, NOMBRE) values (7, 'SERENISIMA')",
                 "insert into PROVEED (ID, NOMBRE) values (8, 'ARCOR')",
                 "insert into ARTICULOS (ID, ARTICULO, ARTZIP, CODFAB, COSTO, PRUN, PIVA) values (1, 'LECHE', 'LECHE', 'L1', 10, 15, 10.5)",
                 "insert into ARTICULOS (ID, ARTICULO, ARTZIP, CODFAB, COSTO, PRUN) values (2, 'QUESO', 'QUESO', 'Q1', 800, 1000)",
                 // Its code starts QUESO's: only the article itself may be taken for it.
                 "insert into ARTICULOS (ID, ARTICULO, ARTZIP, CODFAB, COSTO, PRUN) values (3, 'QUESO RALLADO', 'QUESO RALLADO', 'Q', 50, 70)",
                 "create exception NO_COMPRA 'linea rechazada'",
             })
            conn->executeImmediate(QString::fromUtf8(sql));
        // Makes a save fail on demand: a line with cost 13 is rejected by the database itself,
        // after the window has accepted it.
        conn->executeImmediate(QStringLiteral(
            "create trigger DETCOMPRAS_NO for DETCOMPRAS before insert as begin "
            "if (NEW.COSTO = 13) then exception NO_COMPRA; end"));
    }

    // Returns the window of the given user. The dialog record is cleared after the login, so the
    // tests can check that a dialog was or was not shown.
    TFCompras* open(const QString& user, const QString& code)
    {
        EXPECT_TRUE(start());
        EXPECT_EQ(loginAs(user, code), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Compras"), QStringLiteral("Cargar &Factura"));
        EXPECT_TRUE(b && b->isEnabled());
        b->click();
        auto* w = startup->mainWindow()->findChild<TFCompras*>();
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }

    // Selects the old text first, so the typed keys replace it; without that they would be
    // inserted into the value already in the box.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Finds the article by code and enters one line by keys.
    static void enterLine(TFCompras* w, const QString& code, const QString& cost, const QString& margin,
        const QString& quantity)
    {
        w->busca->clear();
        QTest::keyClicks(w->busca, code);
        QTest::keyClick(w->busca, Qt::Key_Return);
        retype(w->costo, cost);
        // An empty margin leaves the box alone, as needed for the deposit user, whose margin box
        // is disabled.
        if (!margin.isEmpty())
            retype(w->CUMARGEN, margin);
        retype(w->Ec, quantity);
        // Return in the quantity box is what adds the line.
        QTest::keyClick(w->Ec, Qt::Key_Return);
    }

    double stored(const QString& sql) { return otherScalar(sql).toDouble(); }
};

TEST_F(PurchaseWindow, AnInvoiceEnteredByKeysIsStoredAndTheArticlesTakeItsCostsAndPrices)
{
    TFCompras* w = open(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321"));
    w->BNUEVA->click();
    EXPECT_TRUE(w->Panel3->isVisible());
    retype(w->ENumFac, QStringLiteral("0042"));
    QTest::keyClick(w->ENumFac, Qt::Key_Return);
    w->CEstado->setCurrentText(QStringLiteral("DEBE"));
    // Lower case finds SERENISIMA, so the supplier search ignores case; the article code "l1"
    // below does the same.
    QTest::keyClicks(w->np, QStringLiteral("ser"));
    EXPECT_EQ(w->DBText2->text(), QStringLiteral("7"));
    QTest::keyClick(w->np, Qt::Key_Return);
    // Return in the supplier box ends the invoice's heading and closes its panel.
    EXPECT_FALSE(w->Panel3->isVisible());

    w->busca->clear();
    QTest::keyClicks(w->busca, QStringLiteral("l1"));
    EXPECT_EQ(w->costo->text(), QStringLiteral("10.00")); // the last cost
    EXPECT_EQ(w->EditIVA2->text(), QStringLiteral("10.5"));
    retype(w->costo, QStringLiteral("12"));
    EXPECT_EQ(w->PRventa->text(), QStringLiteral("12.00")); // margin 0 proposes the cost
    retype(w->CUMARGEN, QStringLiteral("50"));
    EXPECT_EQ(w->PRventa->text(), QStringLiteral("18.00")); // cost × (1 + 50 / 100)
    retype(w->Ec, QStringLiteral("2"));
    QTest::keyClick(w->Ec, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->busca);
    // The quantity goes back to 1 for the next article, so the 2 just typed is not carried over.
    EXPECT_EQ(w->Ec->text(), QStringLiteral("1"));

    // A price typed as 0: the article keeps the price it has.
    w->busca->clear();
    QTest::keyClicks(w->busca, QStringLiteral("Q1"));
    retype(w->costo, QStringLiteral("1234.56"));
    // The 0 is typed after the cost, because a change of cost proposes a price again.
    retype(w->PRventa, QStringLiteral("0"));
    retype(w->Ec, QStringLiteral("3"));
    QTest::keyClick(w->Ec, Qt::Key_Return);
    ASSERT_EQ(w->lines().rowCount(), 2);
    // 2 × 12 + 3 × 1234.56 = 24 + 3703.68.
    EXPECT_EQ(w->Totalcom->text(), QStringLiteral("$ 3727.68"));
    // Both rows are collected because the check does not depend on their order. The grid groups
    // thousands with a comma, while the total is written without one.
    QStringList costs{w->lines().text(0, 2), w->lines().text(1, 2)};
    EXPECT_TRUE(costs.contains(QStringLiteral("1,234.56"))) << costs.join(u' ').toStdString();

    EXPECT_TRUE(w->savePurchase());
    // A stored purchase leaves the window ready for the next one: no lines, a zero total and the
    // supplier box enabled, with the stored number still shown.
    EXPECT_EQ(w->lines().rowCount(), 0);
    EXPECT_EQ(w->Totalcom->text(), QStringLiteral("$ 0.00"));
    EXPECT_EQ(w->DBEdit1->text(), QStringLiteral("0042"));
    EXPECT_TRUE(w->np->isEnabled());
    // The whole heading is checked in one query: "DEBE" is stored as "D" and the supplier by its
    // key. A mismatch in the condition finds no row and fails the comparison.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select TOTAL from COMPRAS where NROFAC = '0042' and ESTADO = 'D' and IDPROV = 7")), 3727.68);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN from ARTICULOS where ID = 1")), 18);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select COSTO from ARTICULOS where ID = 2")), 1234.56);
    // The typed price of 0 did not overwrite the 1000, although the same line did update the cost.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN from ARTICULOS where ID = 2")), 1000);
    // One row for each of the two articles bought from this supplier.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select count(*) from REF where REFPROID = 7")), 2);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PIVA from ARTICULOS where ID = 1")), 10.5);

    // The same number again is a warning only.
    w->BNUEVA->click();
    retype(w->ENumFac, QStringLiteral("0042"));
    QTest::keyClick(w->ENumFac, Qt::Key_Return);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta Factura ya fue ingresada!"));
}

TEST_F(PurchaseWindow, AFailedSaveShowsTheErrorAndKeepsLinesTotalsAndTheSupplierBox)
{
    TFCompras* w = open(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321"));
    QTest::keyClicks(w->np, QStringLiteral("ARC"));
    enterLine(w, QStringLiteral("L1"), QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("1"));
    // Cost 13 trips the trigger. The line before it is valid, so the failure comes in a save that
    // also contains good data.
    enterLine(w, QStringLiteral("Q1"), QStringLiteral("13"), QStringLiteral("10"), QStringLiteral("1"));
    ASSERT_EQ(w->lines().rowCount(), 2);
    EXPECT_FALSE(w->savePurchase());
    EXPECT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(w->lines().rowCount(), 2);
    EXPECT_EQ(w->Totalcom->text(), QStringLiteral("$ 24.00"));
    EXPECT_TRUE(w->np->isEnabled());
    // The save is all or nothing: neither the invoice heading nor the first line's quantity
    // remains after the second line is rejected.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select count(*) from COMPRAS")), 0);
    // The quantity was not seeded, so coalesce reads a missing value as 0.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select coalesce(CANTC, 0) from ARTICULOS where ID = 1")), 0);

    // A cost that is no number is named and adds nothing.
    w->busca->clear();
    QTest::keyClicks(w->busca, QStringLiteral("L1"));
    retype(w->costo, QStringLiteral("doce"));
    QTest::keyClick(w->costo, Qt::Key_Escape); // back to look for another article
    EXPECT_EQ(w->focusWidget(), w->busca);
    // The button adds a line without passing through the quantity box, so the check of the cost
    // has to work on this way too.
    w->agregar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Nuevo Costo")));
    EXPECT_EQ(w->lines().rowCount(), 2);

    // Row 1 is the line of cost 13; with it gone the total falls from 24 to 11 and the same window
    // can be saved.
    w->Grid11->setCurrentIndex(w->lines().index(1, 0));
    w->BOLINEA->click();
    EXPECT_EQ(w->Totalcom->text(), QStringLiteral("$ 11.00"));
    EXPECT_TRUE(w->savePurchase());
    // A quantity of 1 and not 2 shows that the failed attempt left nothing behind.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select CANTC from ARTICULOS where ID = 1")), 1);
    // 11 × (1 + 10 / 100).
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN from ARTICULOS where ID = 1")), 12.1);
}

TEST_F(PurchaseWindow, ADepositUsersLinesKeepThePriceAndTheList2PercentageIsKept)
{
    TFCompras* w = open(QStringLiteral("DEPO"), QStringLiteral("777"));
    // The deposit user may enter costs and quantities but not margins or prices.
    EXPECT_FALSE(w->CUMARGEN->isEnabled());
    EXPECT_FALSE(w->PRventa->isEnabled());
    QTest::keyClicks(w->np, QStringLiteral("SER"));
    enterLine(w, QStringLiteral("L1"), QStringLiteral("20"), {}, QStringLiteral("5"));
    EXPECT_TRUE(w->savePurchase());
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select COSTO from ARTICULOS where ID = 1")), 20);
    // The cost went from 10 to 20 but the price stays at 15, even though it is now below the cost.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN from ARTICULOS where ID = 1")), 15);

    retype(w->EP2, QStringLiteral("15"));
    // Closing the window is the step that stores the percentage, so it must come before the key is
    // read.
    w->close();
    auto key = settings::SettingsStore::registryKey(QStringLiteral("\\Software\\Brenwick\\Dravik"));
    // The value is optional; value_or turns a missing one into an empty text, which fails the
    // comparison in a readable way.
    EXPECT_EQ(key->value(QStringLiteral("Text2")).value_or(QString()), QStringLiteral("15"));
    startup->mainWindow()->button(QStringLiteral("&Compras"), QStringLiteral("Cargar &Factura"))->click();
    auto* again = startup->mainWindow()->findChild<TFCompras*>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->EP2->text(), QStringLiteral("15"));
}

TEST_F(PurchaseWindow, TheNewArticleAndSearchButtonsOpenTheirWindowsAndTheSearchHandsOverItsArticle)
{
    TFCompras* w = open(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321"));
    // The window is registered as "TFnuevoart" although its type is TCargaRap, so the lookup needs
    // both names as they stand.
    auto* quick = backoffice::windows().find<backoffice::TCargaRap>(QStringLiteral("TFnuevoart"));
    ASSERT_TRUE(quick);
    ASSERT_TRUE(w->SpeedButton3->isEnabled());
    w->SpeedButton3->click();
    EXPECT_TRUE(quick->isVisible());
    quick->close();

    auto* search = backoffice::windows().find<backoffice::TFsinfinder1>(QStringLiteral("TFsinfinder1"));
    ASSERT_TRUE(search);
    ASSERT_TRUE(w->LISTA->isEnabled());
    w->LISTA->click();
    ASSERT_TRUE(search->isVisible());
    EXPECT_EQ(search->windowModality(), Qt::ApplicationModal);
    search->EdArticulo->setFocus();
    // The text matches the beginning of QUESO RALLADO but not plain QUESO, which leaves one result
    // whatever the case typed.
    QTest::keyClicks(search->EdArticulo, QStringLiteral("queso r"));
    QTest::keyClick(search->EdArticulo, Qt::Key_Return);
    ASSERT_EQ(search->QBuscar->recordCount(), 1);
    // Return on the result grid closes the search and fills in the purchase window.
    QTest::keyClick(search->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(search->isVisible());

    EXPECT_EQ(w->bart->text(), QStringLiteral("QUESO RALLADO"));
    EXPECT_EQ(w->busca->text(), QStringLiteral("Q"));
    EXPECT_EQ(w->DBEdit4->text(), QStringLiteral("3")); // not QUESO, whose code also starts with "Q"
    EXPECT_EQ(w->costo->text(), QStringLiteral("50.00"));
    // The focus lands past the article search, ready for the rest of the line.
    EXPECT_EQ(w->focusWidget(), w->EditIVA2);
    EXPECT_TRUE(dialogs->shown.empty());
    retype(w->Ec, QStringLiteral("2"));
    QTest::keyClick(w->Ec, Qt::Key_Return);
    ASSERT_EQ(w->lines().rowCount(), 1);
    // Column 10 of the line model holds the article's key and column 0 its name; the key proves
    // that the line kept article 3 up to the end.
    EXPECT_EQ(w->lines().text(0, 10), QStringLiteral("3"));
    EXPECT_EQ(w->lines().text(0, 0), QStringLiteral("QUESO RALLADO"));
}

} // namespace
