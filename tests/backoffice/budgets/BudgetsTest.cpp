// Budgets on a fresh database, opened from the main window and typed in with key events: the line
// price by the customer's list, the save all or nothing with the sold quantities, the selection by
// date and customer, the printed budget and the emptying of every budget.

#include "BackofficeFixture.h"

#include "DocumentLines.h"
#include "TFPRESUPU.h"
#include "TForm2.h"
#include "TFseorden1.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "report/PageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Overload that GoogleTest finds by argument-dependent lookup, so a failed comparison shows the
// text of both strings. QString lives in the global namespace, which is why this has to stay
// outside the anonymous namespace below.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace backoffice;

const QString kLong = QString(80, u'X'); // longer than MINIDET.ARTICULO

// Seeds one customer and three articles, logs in as administrator and gives the tests helpers that
// work the budget window through its widgets. What the tests check in the database is read back
// through stored(), apart from the window and the printed page.
class Budgets : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        // The tests compare the exact number of messages shown, so whatever the start and the
        // login left in the list has to go first.
        dialogs->shown.clear();
        // LISTA 3 makes this customer pay PRUN3: 120 for B001 and 1600.25 for B002. A line typed
        // with no customer gets PRUN instead, 100 for B001.
        exec(QStringLiteral("insert into CLIENTES (ID, NOMBRE, DOCUMEN, LISTA) values (10, 'PEREZ', '20-1', 3)"));
        exec(QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PRUN2, PRUN3, CANTV) "
                            "values (1, 'B001', 'GALLETITAS', 100, 110, 120, 5)"));
        // CANTV is null here on purpose, to show that selling 2 of an article without a sold
        // quantity gives 2 and not null.
        exec(QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PRUN2, PRUN3, CANTV) "
                            "values (2, 'B002', 'YERBA', 1500.5, 1550, 1600.25, null)"));
        // The 80 characters fit in ARTICULOS but not in MINIDET, so finding and adding B003 works
        // and the refusal comes when the budget is saved.
        exec(QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PRUN2, PRUN3, CANTV) "
                            "values (3, 'B003', '%1', 7, 7, 7, 0)").arg(kLong));
        dm().AbrirTablas();
    }

    void TearDown() override
    {
        // Previews are top-level windows of their own, so they are closed while the rest of the
        // back office still stands.
        closePreviews();
        BackofficeFixture::TearDown();
    }

    void exec(const QString& sql) { execCommitted(sql); }

    // Opens the window as a user does and fetches it from the registry. ASSERT macros need a void
    // function, so this one uses EXPECT and the callers assert the returned pointer before going
    // on.
    TFPRESUPU* budget()
    {
        QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Ventas"), QStringLiteral(" &Presupuesto"));
        EXPECT_TRUE(b && b->isEnabled());
        b->click();
        auto* w = windows().find<TFPRESUPU>(QStringLiteral("TFPRESUPU"));
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }

    // Replaces the content with real key events, so the handlers of the edit run as they would for
    // a user. Without the selection and Backspace the new text would be added to what the previous
    // case left.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Finds the article by code or description, types the quantity and Enter adds the line.
    static void addLine(TFPRESUPU* w, bool byCode, const QString& text, const QString& quantity)
    {
        type(byCode ? w->busca : w->bart, text);
        type(w->Ec, quantity);
        QTest::keyClick(w->Ec, Qt::Key_Return);
    }

    // otherScalar reads outside the program's transaction, so a value found here has been
    // committed.
    QString stored(const QString& sql) { return otherScalar(sql).toString(); }
};

// Runs each case through the same steps: reset the tables, type a budget, save it, then compare
// the tables and the window with what a stored or a refused budget must leave behind.
TEST_F(Budgets, SavesAllOrNothingWithTheSoldQuantities)
{
    struct Line {
        bool byCode;
        const char* text;
        const char* quantity;
    };
    // One budget and its expected outcome. total is the text shown before saving; for a refused
    // budget it must still be there afterwards, while prices stays empty.
    struct Case {
        const char* name;
        bool stock;
        std::vector<Line> lines;
        const char* number;
        bool stored;
        const char* cantv;  // of articles 1, 2, 3 afterwards
        const char* prices; // of the stored lines, in order
        const char* total;
    };
    // Sold quantities start at 5, null and 0. With one article on two lines, 5 + 1 + 3 gives 9 and
    // 1 x 120 + 3 x 100 gives 420.00, because the line found by description takes PRUN. In the
    // failing case 1 x 120 + 1 x 7 gives 127.00 and CANTV stays at 5.
    const Case cases[] = {
        {"stock ticked, list 3 by code", true, {{true, "B001", "2"}}, "15", true, "7,,0", "120", "240.00"},
        {"stock cleared", false, {{true, "B001", "2"}}, "16", true, "5,,0", "120", "240.00"},
        {"by description gives PRUN", true, {{false, "GALLE", "1"}}, "17", true, "6,,0", "100", "100.00"},
        {"one article on two lines", true, {{true, "B001", "1"}, {false, "GALLE", "3"}}, "18", true, "9,,0", "120,100", "420.00"},
        {"empty CANTV counts 0, price over 1,000", true, {{true, "B002", "2"}}, "19", true, "5,2,0", "1600.25", "3,200.50"},
        {"failure at the second line", true, {{true, "B001", "1"}, {true, "B003", "1"}}, "20", false, "5,,0", "", "127.00"},
        {"a number that is no number", true, {{true, "B001", "1"}}, "12A", false, "5,,0", "", "120.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from MINIDET"));
        exec(QStringLiteral("delete from MINIFAC"));
        // Puts the sold quantities back to the seeded values, since the saves of earlier cases
        // have raised them.
        exec(QStringLiteral("update ARTICULOS set CANTV = case ID when 1 then 5 when 2 then null else 0 end"));
        dialogs->shown.clear();
        TFPRESUPU* w = budget();
        ASSERT_TRUE(w);
        // A refused budget keeps its lines in the grid, so the case that follows one would
        // otherwise start with them.
        w->clearLines();
        // The customer goes in before the lines because the price of a line found by code depends
        // on the customer's list. Typing the name also fills in the code and the document.
        type(w->np, QStringLiteral("PEREZ"));
        EXPECT_EQ(w->DBText2->text(), QStringLiteral("10"));
        EXPECT_EQ(w->CC->text(), QStringLiteral("20-1"));
        for (const Line& l : c.lines)
            addLine(w, l.byCode, QString::fromUtf8(l.text), QString::fromUtf8(l.quantity));
        EXPECT_EQ(w->TOTALcom->text(), QString::fromUtf8(c.total));
        w->CheckStock->setChecked(c.stock);
        type(w->EDNUMPRES, QString::fromUtf8(c.number));
        w->SpeedButton6->click();

        // Joins the three quantities in order of ID, with nothing between the commas for a null:
        // 7, null and 0 become "7,,0".
        const QString cantv = stored(QStringLiteral("select list(coalesce(cast(CANTV as integer), ''), ',') from "
                                                    "(select CANTV from ARTICULOS order by ID)"));
        EXPECT_EQ(cantv, QString::fromUtf8(c.cantv));
        const QString prices = stored(QStringLiteral("select list(PRUN, ',') from (select PRUN from MINIDET order by ID)"));
        if (c.stored) {
            // A stored budget must raise no message; any that appeared is reported with its text,
            // which tells more than a wrong count.
            for (const auto& m : dialogs->shown)
                ADD_FAILURE() << m.text.toStdString();
            EXPECT_EQ(QString::number(prices.split(u',').size()), QString::number(c.lines.size()));
            EXPECT_EQ(stored(QStringLiteral("select count(*) from MINIFAC where NRO = %1 and NOMBRECLI = 'PEREZ' "
                                            "and DOCCLI = '20-1' and FECHA = '2024-03-09'").arg(QString::fromUtf8(c.number))),
                      QStringLiteral("1"));
            QStringList want = QString::fromUtf8(c.prices).split(u',');
            QStringList got = prices.split(u',');
            // Stops here on a different number of lines, as the loop below indexes both lists by
            // the same position. The values are compared as numbers so that the decimals the
            // database writes do not matter.
            ASSERT_EQ(got.size(), want.size());
            for (int i = 0; i < got.size(); ++i)
                EXPECT_DOUBLE_EQ(got[i].toDouble(), want[i].toDouble());
            // After a good save the window is ready for the next budget: no lines and a zero
            // total, while DBText7 shows the number just stored.
            EXPECT_EQ(w->lines().rowCount(), 0);
            EXPECT_EQ(w->TOTALcom->text(), QStringLiteral("0.00"));
            EXPECT_EQ(w->DBText7->text(), QString::fromUtf8(c.number));
        } else {
            // Exactly one message: a refusal must be told to the user, and told once.
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_TRUE(prices.isEmpty());
            EXPECT_EQ(stored(QStringLiteral("select count(*) from MINIFAC")), QStringLiteral("0"));
            EXPECT_EQ(w->lines().rowCount(), int(c.lines.size())); // the grid kept to mend and save again
            EXPECT_EQ(w->TOTALcom->text(), QString::fromUtf8(c.total));
            // The customer and article boxes must be usable again after the refusal, or the kept
            // lines could not be corrected.
            EXPECT_TRUE(w->np->isEnabled() && w->busca->isEnabled() && w->bart->isEnabled());
        }
        // Nothing of a failed save rides on the program's next commit.
        dm().commitAndReopen();
        // The commit just made would publish any update still pending. In the failing case a
        // leftover from the first line would turn the 5 of article 1 into 6 here.
        EXPECT_EQ(stored(QStringLiteral("select list(coalesce(cast(CANTV as integer), ''), ',') from "
                                        "(select CANTV from ARTICULOS order by ID)")), cantv);
        w->close();
    }
}

// Walks one budget through two refusals and a correction in the same window, to show that a failed
// save does not get in the way of a later good one.
TEST_F(Budgets, NoNumberNamesTheFieldAndSecondLineFailureKeepsTheGrid)
{
    TFPRESUPU* w = budget();
    ASSERT_TRUE(w);
    addLine(w, true, QStringLiteral("B001"), QStringLiteral("2"));
    EXPECT_EQ(w->lines().text(0, 3), QStringLiteral("34.70")); // 2 x 100.00 x 17.35 %
    type(w->EDNUMPRES, QStringLiteral("12A"));
    w->SpeedButton6->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // The message has to name the field at fault, so that the user knows which one to correct.
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("Nº PRESUPUESTO"))) << dialogs->shown[0].text.toStdString();
    // Then a line that the database refuses: the message comes through the error handler, the grid stays.
    type(w->EDNUMPRES, QStringLiteral("1"));
    addLine(w, true, QStringLiteral("B003"), QStringLiteral("1"));
    w->SpeedButton6->click();
    // The list is not cleared in this test, so 2 means one further message after the one about the
    // number.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(w->lines().rowCount(), 2);
    // Deleting the selected line re-totals.
    w->Grid111->setCurrentIndex(w->lines().index(1, 0));
    w->deleteLine();
    EXPECT_EQ(w->lines().rowCount(), 1);
    EXPECT_EQ(w->TOTALcom->text(), QStringLiteral("200.00"));
    w->SpeedButton6->click();
    EXPECT_EQ(dialogs->shown.size(), 2u);
    // One row shows that the refused attempt left no copy of the B001 line behind.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from MINIDET")), QStringLiteral("1"));
}

TEST_F(Budgets, SelectionPrintsTheBudgetAndEmptiesAllOnlyWhenConfirmed)
{
    TFPRESUPU* w = budget();
    ASSERT_TRUE(w);
    type(w->np, QStringLiteral("PEREZ"));
    addLine(w, true, QStringLiteral("B001"), QStringLiteral("2"));
    addLine(w, true, QStringLiteral("B002"), QStringLiteral("1"));
    type(w->EDNUMPRES, QStringLiteral("44"));
    ASSERT_TRUE(w->save());
    // A second budget of the same date for another customer, so that selecting by date alone gives
    // 2 and by date and customer gives 1.
    exec(QStringLiteral("insert into MINIFAC (ID, NOMBRECLI, NRO, FECHA, TOTAL) values (900, 'OTRO', 45, '2024-03-09', 1)"));

    QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Informes"), QStringLiteral("&Presupuestos"));
    ASSERT_TRUE(b && b->isEnabled());
    b->click();
    auto* s = windows().find<TFseorden1>(QStringLiteral("TFseorden1"));
    ASSERT_TRUE(s && s->isVisible());
    s->np->setText(QString());
    // QDateEdit signals a change only when the date differs, so going to the 8th and back to the
    // 9th makes sure the selection runs again.
    s->Fecha1->setDate(QDate(2024, 3, 8));
    s->Fecha1->setDate(QDate(2024, 3, 9));
    EXPECT_EQ(dm().Qmfac->recordCount(), 2); // every budget of that date
    type(s->np, QStringLiteral("PEREZ"));
    s->Fecha1->setDate(QDate(2024, 3, 8));
    s->Fecha1->setDate(QDate(2024, 3, 9));
    ASSERT_EQ(dm().Qmfac->recordCount(), 1);

    // Accepting the selection hides both this window and the budget window and leaves the preview
    // in view.
    s->BOK->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(w->isVisible());
    TfrmPreview* preview = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmPreview*>(top); p && p->isVisible())
            preview = p;
    ASSERT_TRUE(preview);
    const QStringList lines = preview->QRPreview->pages().pageText(0);
    EXPECT_TRUE(lines.contains(QStringLiteral("PRESUPUESTO"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("MI EMPRESA")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Sr.: PEREZ FECHA: 09/03/2024")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CUIT / DNI: 20-1")));
    // Quantity, price and amount of each line as printed: 2 x 120.00 is 240.00, and with 1600.25
    // for YERBA the total is 1840.25.
    EXPECT_TRUE(lines.contains(QStringLiteral("GALLETITAS 2.00 120.00 240.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("YERBA 1.00 1600.25 1600.25")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Subtotal 1840.25")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL 1840.25")));
    preview->close();

    // "&Borrar Todo" asks first: No keeps everything, Yes empties both tables; sold quantities stay.
    b->click();
    // The answer is queued before the click because the question is asked, and answered, while the
    // click is being handled.
    dialogs->answers.push_back(QMessageBox::No);
    s->BBorrar->click();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from MINIFAC")), QStringLiteral("2"));
    dialogs->answers.push_back(QMessageBox::Yes);
    s->BBorrar->click();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from MINIFAC")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from MINIDET")), QStringLiteral("0"));
    // 5 at the start plus the 2 sold by budget 44, still counted after that budget is gone.
    EXPECT_EQ(stored(QStringLiteral("select CANTV from ARTICULOS where ID = 1")).toDouble(), 7.0);
}

// Storeroom users keep both budget buttons and the shortage list; the other lists stay closed to them.
class BudgetsDeposit : public BackofficeFixture {};

// Needs no articles or customers, since only the enabled state of the buttons after a storeroom
// login is looked at.
TEST_F(BudgetsDeposit, StoreroomKeepsBudgetsAndShortages)
{
    ASSERT_TRUE(start());
    ASSERT_EQ(loginAs(QStringLiteral("DEPO"), QStringLiteral("777")), QDialog::Accepted);
    const TForm2* main = startup->mainWindow();
    const std::pair<const char*, const char*> open[] = {
        {"&Ventas", " &Presupuesto"}, {"&Informes", "&Presupuestos"}, {"&Informes", "&Faltantes"}};
    const std::pair<const char*, const char*> closed[] = {{"&Informes", "&Stock Actual"}, {"&Informes", "&Listas de precios"},
        {"&Informes", "Catálo&Go"}, {"&Informes", "&Kardex"}};
    for (const auto& [page, caption] : open)
        EXPECT_TRUE(main->button(QString::fromUtf8(page), QString::fromUtf8(caption))->isEnabled()) << caption;
    for (const auto& [page, caption] : closed)
        EXPECT_FALSE(main->button(QString::fromUtf8(page), QString::fromUtf8(caption))->isEnabled()) << caption;
}

} // namespace
