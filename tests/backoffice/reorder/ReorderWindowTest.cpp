// "Estadísticas" on a fresh database, driven through its boxes and buttons: the marked articles listed
// and printed by mark dates and supplier, the quantity to order, both layouts of the order, the picker.

#include "BackofficeFixture.h"

#include "ReorderQuantity.h"
#include "TFEstad.h"
#include "TFSPROV.h"
#include "TForm2.h"
#include "TfrmPreview.h"
#include "TrepMARCADOS.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <set>

namespace {

using backoffice::TFEstad;

// The expected value is minimum minus stock while that is above zero, and 1 otherwise: 10 - 4
// gives 6, while 5 - 5 and 3 - 7 both fall back to 1. Negative stock adds to the order, 0 - (-2) =
// 2, and a fraction such as 0.5 is neither rounded nor raised to 1.
TEST(ReorderQuantity, MissingUpToTheMinimumElseOne)
{
    struct Case {
        double minimum, stock, expected;
    };
    for (const Case& c : {Case{10, 4, 6}, Case{5, 5, 1}, Case{3, 7, 1}, Case{0, -2, 2}, Case{2.5, 2, 0.5}})
        EXPECT_DOUBLE_EQ(backoffice::reorderQuantity(c.minimum, c.stock), c.expected) << c.minimum << " " << c.stock;
}

// Fills two suppliers and six articles before the application starts, logs in and opens the window
// through its button. Tests then enter criteria with type(), click a button, and compare listed(),
// the rows on screen, with printed(), the text of the report.
class ReorderWindow : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        {
            // The block ends the life of this connection before start(), so the rows are already
            // in place when the application opens the database.
            db::ConnectParams p;
            p.database = dbPath;
            auto conn = db::Connection::attach(p);
            conn->executeImmediate(QStringLiteral("insert into PROVEED (ID, NOMBRE) values (1, 'ALFA')"));
            conn->executeImmediate(QStringLiteral("insert into PROVEED (ID, NOMBRE) values (2, 'BETA')"));
            struct Article {
                int id;
                const char* name;
                const char* supplier;
                const char* mark;  // PEDIR
                // The value carries its own quotes because %5 stands unquoted in the insert; that
                // lets NULL go in as the keyword instead of as text.
                const char* date;  // FECHA_U_PED, "NULL" for none
                double minimum, initial;
            };
            // Four rows can be listed: ACEITE, ARROZ, AZUCAR and FIDEOS. SAL is marked but has no
            // date, and YERBA has a date inside the range but is not marked, so each of them tests
            // one condition alone.
            for (const Article& a : {Article{1, "ACEITE", "ALFA", "S", "'2024-03-01'", 10, 4},
                                     Article{2, "ARROZ", "ALFA", "S", "'2024-03-09'", 5, 5},
                                     Article{3, "AZUCAR", "BETA", "S", "'2024-03-05'", 2, 8},
                                     Article{4, "SAL", "ALFA", "S", "NULL", 9, 0},
                                     Article{5, "YERBA", "ALFA", "N", "'2024-03-05'", 9, 0},
                                     Article{6, "FIDEOS", "BETA", "S", "'2024-03-10'", 9, 0}})
                conn->executeImmediate(QStringLiteral(
                    "insert into ARTICULOS (ID, CODFAB, ARTICULO, NOMBREPRO, PEDIR, FECHA_U_PED, CANT_MIN, CANT_INI, "
                    "CANT_V_PEDIDO) values (%1, 'C%1', '%2', '%3', '%4', %5, %6, %7, 1)")
                    .arg(a.id).arg(QString::fromLatin1(a.name), QString::fromLatin1(a.supplier), QString::fromLatin1(a.mark),
                         QString::fromLatin1(a.date)).arg(a.minimum).arg(a.initial));
        }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // window pointers without checking them again.
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        // Drops whatever handler is set by now, so that it cannot answer a dialog the tests
        // provoke.
        dialogs->dialogHandler = nullptr;
        window = backoffice::windows().find<TFEstad>(QStringLiteral("TFEstad"));
        report = backoffice::windows().find<backoffice::TrepMARCADOS>(QStringLiteral("TrepMARCADOS"));
        ASSERT_TRUE(window && report);
        startup->mainWindow()->button(QStringLiteral("&Ventas"), QStringLiteral("&Marcados"))->click();
    }

    void TearDown() override
    {
        // topLevelWidgets() returns its list by value, so closing a preview does not disturb the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<backoffice::TfrmPreview*>(w))
                w->close();
        BackofficeFixture::TearDown();
    }

    // The supplier goes in as key presses, so the box reacts as it does to a user; an empty
    // supplier sends no keys and leaves the box cleared. The dates are set directly, as
    // day/month/year text.
    void type(const QString& supplier, const QString& from, const QString& to)
    {
        window->EProv->clear();
        QTest::keyClicks(window->EProv, supplier);
        window->Desde->setText(from);
        window->Hasta->setText(to);
    }

    std::set<QString> listed() const
    {
        std::set<QString> names;
        // active() is tested before recordCount(), so a closed query gives an empty set. Being a
        // set, the result says nothing about row order or repeated rows.
        for (int r = 0; window->QMarcados->active() && r < window->QMarcados->recordCount(); ++r)
            names.insert(window->QMarcados->valueAt(r, QStringLiteral("ARTICULO")).toString());
        return names;
    }

    // Reads the first page only, which is enough for the few articles of this fixture.
    QString printed() const { return report->pages().pageText(0).join(u'\n'); }

    TFEstad* window = nullptr;
    backoffice::TrepMARCADOS* report = nullptr;
};

TEST_F(ReorderWindow, ListsAndPrintsTheSameRowsByDatesAndSupplier)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Desde->text().isEmpty() && window->Hasta->text().isEmpty());
    EXPECT_FALSE(window->QMarcados->active());
    struct Case {
        const char* supplier;
        const char* from;
        const char* to;
        std::set<QString> expected;
    };
    // Both ends of the range count: ACEITE, marked on the 1st, and ARROZ, on the 9th, are in,
    // while FIDEOS, on the 10th, needs the later range. Lower-case "alfa" finds ALFA, and an empty
    // "Desde" gives no rows, with or without a "Hasta".
    const std::vector<Case> cases = {
        {"", "01/03/2024", "09/03/2024", {"ACEITE", "ARROZ", "AZUCAR"}}, // a mark on "Hasta" is in; none without a date
        {"alfa", "01/03/2024", "09/03/2024", {"ACEITE", "ARROZ"}},
        {"AL%", "01/03/2024", "09/03/2024", {}},                           // the name compared as it stands
        {"", "", "", {}},
        {"ALFA", "", "09/03/2024", {}},
        {"", "05/03/2024", "10/03/2024", {"ARROZ", "AZUCAR", "FIDEOS"}},
    };
    for (const Case& c : cases) {
        const QString supplier = QString::fromLatin1(c.supplier);
        // With the supplier box empty the row is listed through the button for all suppliers,
        // otherwise through the one for the current supplier.
        type(supplier, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        (supplier.isEmpty() ? window->BTodos : window->BProvActual)->click();
        EXPECT_EQ(listed(), c.expected) << c.supplier << " " << c.from << " " << c.to;
        window->BImprimirProv->click();
        // The list is compared again after printing, since both must show the same rows. Where no
        // rows are expected, this is the only check on the printing, as the loop over the names
        // does not run.
        EXPECT_EQ(listed(), c.expected) << "printed: " << c.supplier << " " << c.from << " " << c.to;
        for (const QString& name : c.expected)
            EXPECT_TRUE(printed().contains(name)) << name.toStdString();
    }
    // Even the cases with missing dates must pass without a message.
    EXPECT_TRUE(dialogs->shown.empty());
}

// One supplier is printed with a "Proveedor:" heading, all suppliers with a PROVEEDOR column.
// contains() is case-sensitive, so the two texts tell the layouts apart.
TEST_F(ReorderWindow, OrderQuantityAndBothLayouts)
{
    type(QStringLiteral("ALFA"), QStringLiteral("01/03/2024"), QStringLiteral("09/03/2024"));
    window->BImprimirProv->click();
    QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Orden de compras - Pedido")));
    EXPECT_TRUE(text.contains(QStringLiteral("09/03/2024")));
    EXPECT_TRUE(text.contains(QStringLiteral("MI EMPRESA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Proveedor:")));
    EXPECT_FALSE(text.contains(QStringLiteral("PROVEEDOR")));
    // ACEITE: minimum 10, stock 4; ARROZ: at its minimum.
    EXPECT_TRUE(text.contains(QStringLiteral("6.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.00"))) << text.toStdString();
    // locate() makes ACEITE the current record, which asDouble() then reads: 10 - 4 = 6.
    ASSERT_TRUE(window->QMarcados->locate(QStringLiteral("ARTICULO"), QStringLiteral("ACEITE")));
    EXPECT_DOUBLE_EQ(window->QMarcados->asDouble(QStringLiteral("DIFERENCIA")), 6);

    // With no supplier typed, both print buttons must give the layout for all suppliers. AZUCAR
    // belongs to BETA, so finding both shows that the rows are not limited to ALFA.
    for (QPushButton* everySupplier : {window->BImprimirTodos, window->BImprimirProv}) {
        type(QString(), QStringLiteral("01/03/2024"), QStringLiteral("09/03/2024"));
        everySupplier->click();
        text = printed();
        EXPECT_TRUE(text.contains(QStringLiteral("PROVEEDOR")));
        EXPECT_FALSE(text.contains(QStringLiteral("Proveedor:")));
        EXPECT_TRUE(text.contains(QStringLiteral("BETA")));
        EXPECT_TRUE(text.contains(QStringLiteral("AZUCAR")));
    }
    bool previewed = false;
    // Several previews may exist after the prints above; one that is visible and allows printing
    // is enough.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<backoffice::TfrmPreview*>(w); p && p->isVisible())
            previewed = previewed || p->AllowPrint == 1;
    EXPECT_TRUE(previewed);
}

TEST_F(ReorderWindow, PickerFillsTheBoxHoweverClosedAndEnterChangesNoSharedQuery)
{
    auto* picker = backoffice::windows().find<backoffice::TFSPROV>(QStringLiteral("TFSPROV"));
    ASSERT_TRUE(picker);
    window->SBProv->click();
    ASSERT_TRUE(picker->isVisible());
    QTest::keyClicks(picker->DBFinder1, QStringLiteral("be"));
    EXPECT_EQ(picker->DBFinder1->text(), QStringLiteral("BE"));
    // Closed without its button, the picker still hands over its supplier. The box receives BETA,
    // not the typed "BE", so the value comes from the record found and not from the text.
    picker->close();
    EXPECT_EQ(window->EProv->text(), QStringLiteral("BETA"));

    window->SBProv->click();
    // Moving the shared supplier query to its first record changes the picker's text as well, and
    // the button then hands over that record.
    dm().IBprov->first();
    EXPECT_EQ(picker->DBFinder1->text(), QStringLiteral("ALFA"));
    picker->BitBtn1->click();
    EXPECT_EQ(window->EProv->text(), QStringLiteral("ALFA"));

    // These three queries live in the shared data module, so their statements are kept here and
    // compared after Enter is pressed in the supplier box.
    const QString sales = dm().IBQDet->sql(), budget = dm().qmdet->sql(), purchases = dm().IBQDetcompras->sql();
    window->Desde->setText(QStringLiteral("01/03/2024"));
    QTest::keyClick(window->EProv, Qt::Key_Return);
    EXPECT_EQ(dm().IBQDet->sql(), sales);
    EXPECT_EQ(dm().qmdet->sql(), budget);
    EXPECT_EQ(dm().IBQDetcompras->sql(), purchases);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(ReorderWindow, OpensInDepositModeAndRefusesAWrongDate)
{
    window->close();
    // The first session ends completely before the second one starts on the same database.
    startup.reset();
    ASSERT_TRUE(start());
    ASSERT_EQ(loginAs(QStringLiteral("DEPO"), QStringLiteral("777")), QDialog::Accepted);
    QPushButton* marked = startup->mainWindow()->button(QStringLiteral("&Ventas"), QStringLiteral("&Marcados"));
    ASSERT_TRUE(marked->isEnabled());
    marked->click();
    // The pointer from SetUp belongs to the session that was ended, so the window is looked up
    // again. report is not, and this test does not use it.
    window = backoffice::windows().find<TFEstad>(QStringLiteral("TFEstad"));
    ASSERT_TRUE(window && window->isVisible());
    // The text has the shape of a date, but February has no 31st day. The message must quote what
    // was typed, and the query must stay closed.
    type(QString(), QStringLiteral("31/02/2024"), QStringLiteral("09/03/2024"));
    window->BTodos->click();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("31/02/2024")));
    EXPECT_FALSE(window->QMarcados->active());
}

} // namespace
