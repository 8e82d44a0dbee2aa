// "ORDENES de Compra", "Seleccione una orden" and the supplier report on a fresh database: an order
// typed, re-totalled after an edit, completed from the re-order marks, stored and printed; emptying the
// orders asks first; the supplier report keeps each invoice's lines under its heading.

#include "BackofficeFixture.h"

#include "DocumentLines.h"
#include "PurchaseOrder.h"
#include "TFOCompras.h"
#include "TFinfoprov.h"
#include "TFreporden.h"
#include "TFseorden.h"
#include "TForm2.h"
#include "TQRinfoprov.h"
#include "WindowRegistry.h"
#include "data/FinderEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>

// Drives the purchase-order and supplier-report windows through their widgets and checks both the
// screen and the stored rows. The fixture seeds suppliers and articles before the application
// starts; each test then logs in, opens a window from a main-window button and reaches later
// windows through the registry. Expected totals follow from the seeded costs, so a change to the
// seed changes the numbers in the tests. Questions are answered from a queue that must be filled
// before the click that asks.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using backoffice::PurchaseOrder;

class PurchaseOrders : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        // The three articles differ in what the re-order proposal looks at: LECHE has no supplier
        // or mark, QUESO is marked for supplier 7 with a minimum of 8 and 3 in hand, and MANI is
        // marked for supplier 8. An order for supplier 7 must therefore gain QUESO alone.
        seed({
                 "insert into PROVEED (ID, NOMBRE) values (7, 'SERENISIMA')",
                 "insert into PROVEED (ID, NOMBRE) values (8, 'ARCOR')",
                 "update EMPRESAS set NOMBRE = 'MI EMPRESA'",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, PRUN, RUBRO) values (1, 'LECHE', 'L1', 1500, 2000, 'LACTEOS')",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, CODPROV, PEDIR, CANT_MIN, CANT_INI) "
                 "values (2, 'QUESO', 'Q1', 10, 7, 'S', 8, 3)",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, CODPROV, PEDIR, CANT_MIN) values (3, 'MANI', 'M1', 5, 8, 'S', 9)"});
    }

    // Starts the application and logs in. It then drops the dialog handler and the recorded
    // dialogs, so nothing from the login counts in what a test checks later.
    void login()
    {
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
    }

    // Uses EXPECT because a GoogleTest ASSERT cannot be used in a function that returns a value;
    // the caption is printed to tell which button failed.
    QPushButton* mainButton(const QString& page, const QString& caption)
    {
        QPushButton* b = startup->mainWindow()->button(page, caption);
        EXPECT_TRUE(b && b->isEnabled()) << caption.toStdString();
        return b;
    }

    // Runs one statement on a connection of its own, so a test can add rows before login() starts
    // the application.
    void exec(const QString& sql)
    {
        db::ConnectParams p;
        p.database = dbPath;
        db::Connection::attach(p)->executeImmediate(sql);
    }
};

TEST_F(PurchaseOrders, AnOrderTypedAndProposedIsStoredAndPrinted)
{
    login();
    mainButton(QStringLiteral("&Compras"), QStringLiteral("&Orden compra"))->click();
    auto* w = startup->mainWindow()->findChild<backoffice::TFOCompras*>();
    ASSERT_TRUE(w && w->isVisible());
    QTest::keyClicks(w->np, QStringLiteral("SER"));
    EXPECT_EQ(w->DBText2->text(), QStringLiteral("7"));
    QTest::keyClicks(w->busca, QStringLiteral("L1"));
    EXPECT_EQ(w->costo->text(), QStringLiteral("1500.00"));
    w->Ec->setText(QStringLiteral("2"));
    // Escape in the quantity box steps back to the cost without adding a line; Return adds it and
    // goes back to the article search. The row count of 1 below proves that Escape added nothing.
    QTest::keyClick(w->Ec, Qt::Key_Escape);
    EXPECT_EQ(w->focusWidget(), w->costo);
    QTest::keyClick(w->Ec, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->busca);
    ASSERT_EQ(w->lines().rowCount(), 1);
    // 2 × 1500.
    EXPECT_EQ(w->TOTALcom->text(), QStringLiteral("3000.00"));
    // An edited quantity re-totals.
    w->lines().setData(w->lines().index(0, PurchaseOrder::Quantity), QStringLiteral("3"));
    EXPECT_EQ(w->TOTALcom->text(), QStringLiteral("4500.00"));

    w->BMarcados->click(); // only the supplier's marked article, 8 - 3 missing
    ASSERT_EQ(w->lines().rowCount(), 2);
    // 3 × 1500 for LECHE plus 5 × 10 for QUESO; the line already typed stays.
    EXPECT_EQ(w->TOTALcom->text(), QStringLiteral("4550.00"));
    EXPECT_EQ(w->np->text(), QStringLiteral("SER"));

    w->Edit3->setText(QStringLiteral("0000031"));
    ASSERT_TRUE(w->save());
    // A successful save empties the lines for the next order, while the number just stored stays
    // on display.
    EXPECT_EQ(w->lines().rowCount(), 0);
    EXPECT_EQ(w->DBText3->text(), QStringLiteral("0000031"));
    EXPECT_EQ(otherScalar(QStringLiteral("select COSTO * CANTIDAD from DETOCOMPRAS where IDART = 1")).toDouble(), 4500);
    // The proposed quantity is the shortfall, 8 - 3 = 5, and not the minimum itself.
    EXPECT_EQ(otherScalar(QStringLiteral("select CANTIDAD from DETOCOMPRAS where IDART = 2")).toDouble(), 5);

    mainButton(QStringLiteral("&Informes"), QStringLiteral("&O. Compras"))->click();
    auto* select = backoffice::windows().find<backoffice::TFseorden>(QStringLiteral("TFseorden"));
    ASSERT_TRUE(select->isVisible());
    select->Fecha1->setDate(QDate(2024, 3, 9));
    ASSERT_EQ(dm().IBQOcompras->recordCount(), 1);
    backoffice::TFreporden* printed = select->print();
    ASSERT_TRUE(printed);
    // Printing hides the selection window but does not destroy it: the same pointer is used again
    // below to empty the orders.
    EXPECT_FALSE(select->isVisible());
    const QString text = printed->pages().pageText(0).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("MI EMPRESA")));
    EXPECT_TRUE(text.contains(QStringLiteral("0000031")));
    // Name, code and category are joined by single spaces. QUESO was seeded without a category, so
    // its text is checked up to the code.
    EXPECT_TRUE(text.contains(QStringLiteral("LECHE L1 LACTEOS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("QUESO Q1"))) << text.toStdString();

    // Emptying every order asks first; "No" keeps them.
    dialogs->answers.push_back(QMessageBox::No);
    // The window is hidden by now, but click() on a QPushButton needs it enabled, not visible.
    select->BBorrarTodo->click();
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from OCOMPRAS")).toInt(), 1);
    dialogs->answers.push_back(QMessageBox::Yes);
    select->BBorrarTodo->click();
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from OCOMPRAS")).toInt(), 0);
    // The order lines must go with their headers, or they would be left without an order.
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from DETOCOMPRAS")).toInt(), 0);
}

TEST_F(PurchaseOrders, TheSupplierReportKeepsEachInvoicesLinesUnderItsHeading)
{
    // Invoices 5 and 6 share supplier and date, so neither can tell their lines apart; invoice 9
    // belongs to the other supplier and must stay out of the report.
    for (const char* sql : {
             "insert into COMPRAS (ID, IDPROV, NOMBREPRO, NROFAC, FECHAFAC, TOTAL) values (5, 7, 'SERENISIMA', 'A-5', '2024-03-01', 30)",
             "insert into COMPRAS (ID, IDPROV, NOMBREPRO, NROFAC, FECHAFAC, TOTAL) values (6, 7, 'SERENISIMA', 'A-6', '2024-03-01', 70)",
             "insert into COMPRAS (ID, IDPROV, NOMBREPRO, NROFAC, FECHAFAC, TOTAL) values (9, 8, 'ARCOR', 'B-9', '2024-03-01', 5)",
         })
        exec(QString::fromUtf8(sql));
    // Lines stored interleaved: 6, 5, 6, 5, and another supplier's.
    int n = 0;
    // The counter makes each line recognisable: ART6-1, ART5-2, ART6-3, ART5-4 and ART9-5. A
    // report that followed the stored order would mix the two invoices.
    for (int invoice : {6, 5, 6, 5, 9})
        exec(QStringLiteral("insert into DETCOMPRAS (ID, IDCOMPRAS, IDART, CANTIDAD, COSTO, CODFAB, ARTICULO) "
                            "values (0, %1, 1, 1, %2, 'C%1', 'ART%1-%2')").arg(invoice).arg(++n));
    login();
    mainButton(QStringLiteral("&Informes"), QStringLiteral("Prove&edores"))->click();
    auto* w = backoffice::windows().find<backoffice::TFinfoprov>(QStringLiteral("TFinfoprov"));
    ASSERT_TRUE(w->isVisible());
    w->DBLookupComboBox1->setCurrentIndex(w->DBLookupComboBox1->findText(QStringLiteral("SERENISIMA")));
    // Both ends of the period count: with the same day in both boxes, that day's invoices are
    // still found.
    w->F1->setDate(QDate(2024, 3, 1));
    w->F2->setDate(QDate(2024, 3, 1));
    w->BVista->click();
    EXPECT_FALSE(w->isVisible());
    auto* report = backoffice::windows().find<backoffice::TQRinfoprov>(QStringLiteral("TQRinfoprov"));
    QStringList lines = report->pages().pageText(0);
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("NOMBRE DEL PROVEEDOR: SERENISIMA"))) << text.toStdString();
    // One heading for each of supplier 7's invoices, although each has two lines.
    EXPECT_EQ(text.count(QStringLiteral("Nº DE FACTURA")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ART9")));
    // Positions in the joined page text stand for the printing order: A-5 and its lines come
    // first, then A-6 followed by ART6-1 and ART6-3.
    const auto at = [&](const QString& what) { return text.indexOf(what); };
    EXPECT_LT(at(QStringLiteral("A-5")), at(QStringLiteral("ART5-2")));
    EXPECT_LT(at(QStringLiteral("ART5-4")), at(QStringLiteral("A-6")));
    EXPECT_LT(at(QStringLiteral("A-6")), at(QStringLiteral("ART6-1")));
    EXPECT_LT(at(QStringLiteral("ART6-1")), at(QStringLiteral("ART6-3")));

    // A period without purchases: the title only.
    w->show();
    w->F1->setDate(QDate(2024, 4, 1));
    w->F2->setDate(QDate(2024, 4, 30));
    w->BVista->click();
    // The report pointer found earlier is still used here: the second preview refills the same
    // window.
    const QString empty = report->pages().pageText(0).join(u'\n');
    EXPECT_TRUE(empty.contains(QStringLiteral("INFORME DE PROVEEDOR")));
    EXPECT_FALSE(empty.contains(QStringLiteral("Nº DE FACTURA")));
}

} // namespace
