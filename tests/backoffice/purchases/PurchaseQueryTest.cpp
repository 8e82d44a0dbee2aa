// "Consulta de facturas de Compras" on a fresh database: the date filter, the running total of the
// current invoice's lines, deleting invoices and lines (the database restores the articles), the
// payments window following the current invoice, and the article card refused in deposit mode.

#include "BackofficeFixture.h"

#include "TCCompras.h"
#include "TForm2.h"
#include "TPPro.h"
#include "TWArticulos.h"
#include "WindowRegistry.h"
#include "data/TableDataset.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>

// Opens the purchase query window and follows what moving its current invoice, filtering and
// deleting do to the lines' total, the payments window and the stored articles. The seeded
// purchase lines change the articles as they are inserted, which is what makes the later restoring
// visible. Each test logs in through the fixture's opening helper, moves the invoice dataset by
// key and compares the widgets with values read back from the database. The payments window is
// looked up in the registry, as it outlives the query window.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using backoffice::TCCompras;

class PurchaseQuery : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        // The articles go in before the purchase lines, which overwrite their prices on insertion:
        // LECHE goes from 15 to 18. The totals agree with the lines, 2 × 12 = 24 and 1 × 900 =
        // 900, and invoice 7 has no lines at all.
        seed({
                 "insert into PROVEED (ID, NOMBRE) values (7, 'SERENISIMA')",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, PRUN, CANTC) values (1, 'LECHE', 'L1', 10, 15, 0)",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, PRUN, CANTC) values (2, 'QUESO', 'Q1', 800, 1000, 0)",
                 "insert into COMPRAS (ID, IDPROV, NROFAC, FECHAFAC, TOTAL, ESTADO) values (5, 7, '0005', '2024-03-01', 24, 'D')",
                 "insert into COMPRAS (ID, IDPROV, NROFAC, FECHAFAC, TOTAL, ESTADO) values (6, 7, '0006', '2024-03-02', 900, 'D')",
                 "insert into COMPRAS (ID, IDPROV, NROFAC, FECHAFAC, TOTAL, ESTADO) values (7, 7, '0007', '2024-03-01', 0, 'P')",
                 "insert into DETCOMPRAS (ID, IDCOMPRAS, IDART, CANTIDAD, COSTO, PRUN, CODFAB) values (0, 5, 1, 2, 12, 18, 'L1')",
                 "insert into DETCOMPRAS (ID, IDCOMPRAS, IDART, CANTIDAD, COSTO, PRUN, CODFAB) values (0, 6, 2, 1, 900, 1100, 'Q1')"});
    }

    // Logs in, clears what the login left in the dialog recorder and opens the window by its
    // button. The result may be null, so each test asserts it before use.
    TCCompras* open(const QString& user, const QString& code)
    {
        EXPECT_TRUE(start());
        EXPECT_EQ(loginAs(user, code), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Compras"), QStringLiteral("Co&nsultar"));
        EXPECT_TRUE(b && b->isEnabled());
        b->click();
        return startup->mainWindow()->findChild<TCCompras*>();
    }

    static backoffice::TPPro* payments() { return backoffice::windows().find<backoffice::TPPro>(QStringLiteral("TPPro")); }
    // Reads one column of a stored article. The column name goes into the SQL text as it is, so it
    // must be a literal from the tests.
    QString article(const char* column, int id)
    {
        return otherScalar(QStringLiteral("select %1 from ARTICULOS where ID = %2").arg(QLatin1String(column)).arg(id)).toString();
    }
};

TEST_F(PurchaseQuery, TheDateFilterKeepsOneDayAndTheTotalFollowsTheCurrentInvoice)
{
    TCCompras* w = open(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Tcompras->recordCount(), 3);
    w->SpeedButton4->click();
    w->F1->setDate(QDate(2024, 3, 1));
    w->F2->setDate(QDate(2024, 3, 1));
    w->SpeedButton1->click();
    // Invoices 5 and 7 are dated March 1st; invoice 6, one day later, drops out.
    ASSERT_EQ(w->Tcompras->recordCount(), 2);
    w->Tcompras->first();
    EXPECT_EQ(w->Tcompras->asInt(QStringLiteral("ID")), 5);
    EXPECT_EQ(w->Totcom->text(), QStringLiteral("24.00 $"));
    // Moving the current invoice is enough to move the payments window with it, without opening
    // that window.
    EXPECT_EQ(payments()->invoice(), 5);
    w->Tcompras->next();
    // Invoice 7 has no lines, so the total must fall to zero and not keep the 24.00 of the invoice
    // before.
    EXPECT_EQ(w->Totcom->text(), QStringLiteral("0.00 $"));
    EXPECT_EQ(payments()->invoice(), 7);
    w->BitBtn2->click();
    // Clearing the filter brings back the invoice of March 2nd.
    EXPECT_EQ(w->Tcompras->recordCount(), 3);

    // "&Ver PAGOS" closes this window; the payments window keeps the invoice by its key.
    ASSERT_TRUE(w->Tcompras->locate(QStringLiteral("ID"), 6));
    // A QPointer becomes null when its object is destroyed, so it can be tested after the window
    // is gone; the plain pointer w must not be used from here on.
    QPointer<TCCompras> query = w;
    w->VerPago->click();
    // Deferred deletions normally wait for the event loop, which does not run here, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(query.isNull());
    EXPECT_TRUE(payments()->isVisible());
    EXPECT_EQ(payments()->invoice(), 6);
    EXPECT_EQ(payments()->Cmonto->text(), QStringLiteral("900.00"));
    payments()->Btn_DetPagos->click();
    payments()->SpeedButton4->click();
    // Invoice 6 was seeded as "D"; the payments window can still switch it after the query window
    // has been destroyed.
    EXPECT_EQ(otherScalar(QStringLiteral("select ESTADO from COMPRAS where ID = 6")).toString(), QStringLiteral("P"));
}

TEST_F(PurchaseQuery, DeletingAsksFirstAndTheDatabaseRestoresTheArticles)
{
    TCCompras* w = open(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321"));
    ASSERT_TRUE(w);
    // The seeded price was 15; 18 shows that inserting the purchase line changed the article,
    // without which the restoring checked below would prove nothing.
    ASSERT_EQ(article("PRUN", 1).toDouble(), 18);
    ASSERT_TRUE(w->Tcompras->locate(QStringLiteral("ID"), 5));
    dialogs->answers.push_back(QMessageBox::No);
    w->SpeedButton2->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("¿Desea eliminar el registro?"));
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from COMPRAS")).toInt(), 3);

    dialogs->answers.push_back(QMessageBox::Yes);
    w->SpeedButton2->click();
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from COMPRAS where ID = 5")).toInt(), 0);
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from DETCOMPRAS where IDCOMPRAS = 5")).toInt(), 0);
    // Quantity, cost and price are back at their seeded 0, 10 and 15, undoing the line of 2 at
    // cost 12 and price 18.
    EXPECT_EQ(article("CANTC", 1).toDouble(), 0);
    EXPECT_EQ(article("COSTO", 1).toDouble(), 10);
    EXPECT_EQ(article("PRUN", 1).toDouble(), 15);

    // One line of an invoice, through the lines' menu.
    ASSERT_TRUE(w->Tcompras->locate(QStringLiteral("ID"), 6));
    ASSERT_EQ(w->IBTable2->recordCount(), 1);
    dialogs->answers.push_back(QMessageBox::Yes);
    // The menu entries are reached by position: 1 deletes the line and 0 opens the article card,
    // so reordering the menu breaks these tests.
    w->PopupMenu1->actions().at(1)->trigger();
    EXPECT_EQ(w->IBTable2->recordCount(), 0);
    EXPECT_EQ(w->Totcom->text(), QStringLiteral("0.00 $"));
    EXPECT_EQ(article("PRUN", 2).toDouble(), 1000);
    // Deleting the last line leaves the invoice itself in place, and the article's price goes from
    // the line's 1100 back to 1000.
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from COMPRAS where ID = 6")).toInt(), 1);

    // An invoice with no lines: the header only.
    ASSERT_TRUE(w->Tcompras->locate(QStringLiteral("ID"), 7));
    dialogs->answers.push_back(QMessageBox::Yes);
    w->SpeedButton2->click();
    // Invoices 5 and 7 are gone and 6 remains, now without lines.
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from COMPRAS")).toInt(), 1);
}

TEST_F(PurchaseQuery, TheArticleCardOfALineIsRefusedInDepositMode)
{
    TCCompras* w = open(QStringLiteral("DEPO"), QStringLiteral("777"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->Tcompras->locate(QStringLiteral("ID"), 6));
    // The refusal must leave the card hidden and the query window open.
    w->PopupMenu1->actions().at(0)->trigger();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta función no está disponible en modo depósito."));
    auto* card = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(w->isVisible());
}

} // namespace
