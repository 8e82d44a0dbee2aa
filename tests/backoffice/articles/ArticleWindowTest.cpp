// The article card and its list page, started inside the back office and driven by keys and clicks.

#include "BackofficeFixture.h"
#include "BulkPricePanel.h"
#include "TForm2.h"
#include "TWArticulos.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/TableDataset.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLCDNumber>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

namespace {

using backoffice::TWArticulos;

// Starts the back office on three seeded articles, logs in, opens the article window and then
// drives it with keys, clicks and menu commands. Tests type through retype(), pick a row with go()
// and judge the outcome on three levels: the boxes on screen, the row as the application's own
// transaction sees it through stored(), and the committed row through otherScalar(). The tests
// share w, table and the recorded dialogs, which SetUp() prepares afresh for each one.
class ArticleWindowTest : public BackofficeFixture {
protected:
    // The order matters: the rows are seeded before start(), the window is looked up only after
    // the login has been accepted, and the click on the menu button shows it. Waiting for
    // activation comes last because the tests depend on keyboard focus. A fatal failure here makes
    // GoogleTest skip the test body, so tests may use w and table unchecked.
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        // Row 1 alone has a category id, a margin, quantities and prices for lists 2 and 3. Rows 2
        // and 3 leave those columns out, and no row sets PRECIO_IVA or FECHA, so a later value
        // there comes from the tested command.
        seed({
                 "insert into RUBROS (ID, NRO, RUBRO) values (7, 1, 'BEBIDAS')",
                 "insert into RUBROS (ID, NRO, RUBRO) values (9, 2, 'LIMPIEZA')",
                 "insert into MARCAS (ID, NRO, MARCA) values (1, 1, 'ACME')",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO, CODRUB, COSTO, PIVA, PRUN, PRUN2, PRUN3, MARGEN, CANTC, CANTV) "
                 "values (1, '100', 'AGUA', 'BEBIDAS', 7, 10, 21, 9.99, 1, 1, 30, 5, 3)",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO, COSTO, PIVA, PRUN) values (2, '200', 'JABON', 'LIMPIEZA', 20, 21, 2.5)",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO, COSTO, PIVA, PRUN) values (3, '300', 'SODA', 'BEBIDAS', 5, 10.5, 3.5)"});
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        w = backoffice::windows().find<TWArticulos>(QStringLiteral("TWArticulos"));
        ASSERT_TRUE(w);
        startup->mainWindow()->button(QStringLiteral("&Tablas del sistema"), QStringLiteral("&Artículos"))->click();
        table = w->IBArticulos;
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // The field must be a key of Cajas whose widget is a QLineEdit. Otherwise the cast gives null,
    // and callers use the result without a check.
    QLineEdit* box(const char* field) { return qobject_cast<QLineEdit*>(w->Cajas.value(QString::fromLatin1(field))); }
    // Sends real key events instead of calling setText(), so the box reacts as it does to a user.
    // Taking the focus also makes the previously focused box run its leave handling, while the box
    // typed into keeps the focus afterwards.
    void retype(const char* field, const QString& text)
    {
        QLineEdit* b = box(field);
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    // ASSERT_TRUE needs a void function and returns only from this helper. After a failed locate
    // the test body goes on with whatever row is current.
    void go(int id) { ASSERT_TRUE(table->locate(QStringLiteral("ID"), id)); }
    // Reads the first column of the first row inside the application's own transaction, so posted
    // but uncommitted changes are visible. A query without rows gives an invalid QVariant, which
    // isNull() reports just like a database NULL.
    QVariant stored(const QString& sql)
    {
        db::Query q(dm().session().transaction(), sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }
    // Texts of the dialogs recorded since the start or since the last shown.clear(), in the order
    // they appeared.
    QStringList messages() const
    {
        QStringList out;
        for (const ui::ShownMessage& m : dialogs->shown)
            out << m.text;
        return out;
    }

    TWArticulos* w = nullptr;
    data::TableDataset* table = nullptr;
};

TEST_F(ArticleWindowTest, TheButtonShowsTheCardWithTheFocusInTheCodeFinderWhichLocatesOnEnter)
{
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Paginas->currentIndex(), 0);
    EXPECT_EQ(w->focusWidget(), w->EdCodFab);
    QTest::keyClicks(w->EdCodFab, QStringLiteral("300"));
    QTest::keyClick(w->EdCodFab, Qt::Key_Return);
    EXPECT_EQ(table->asInt(QStringLiteral("ID")), 3);
    EXPECT_EQ(box("ARTICULO")->text(), QStringLiteral("SODA"));
    w->EdCodFab->setText(QStringLiteral("999"));
    QTest::keyClick(w->EdCodFab, Qt::Key_Return);
    EXPECT_TRUE(messages().contains(QStringLiteral("No se encontró el código ingresado")));
    // The failed search for 999 leaves the card on the article found before it, so the display
    // still reads 3.
    EXPECT_EQ(w->Led->intValue(), 3);
}

// Works the price through on row 1: 100 + 21 % is 121, + 8 % is 130.68, - 5 % is 124.146, and 3 of
// gross income makes 127.146. The seeded margin of 30 gives 165.29 and the typed margin of 20
// gives 152.58. MARGEN3 is empty, so PRUN3 falls from 1 to 0, while PRUN stays at 9.99.
TEST_F(ArticleWindowTest, ThePriceCalculationUsesTheCostJustTypedAndPostsWithoutTouchingThePublicPrice)
{
    go(1);
    w->command(QStringLiteral("&Modificar"))->trigger();
    retype("COSTO", QStringLiteral("100"));
    retype("IMPINT", QStringLiteral("3"));
    retype("IMPINT_PORC", QStringLiteral("8"));
    retype("DESCUENTO2", QStringLiteral("-5"));
    retype("MARGEN2", QStringLiteral("20"));
    // Triggered while MARGEN2 still has the focus and the row is still being edited, so the
    // calculation has to pick up typed values that nobody has saved yet.
    w->command(QStringLiteral("Calcular el precio con impuestos"))->trigger();

    EXPECT_EQ(table->state(), data::DatasetState::Browse);
    EXPECT_EQ(box("COSTO_IVA")->text(), QStringLiteral("121.00"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRECIO_IVA from ARTICULOS where ID = 1")).toDouble(), 165.29);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN2 from ARTICULOS where ID = 1")).toDouble(), 152.58);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN3 from ARTICULOS where ID = 1")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN from ARTICULOS where ID = 1")).toDouble(), 9.99);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select COSTO_IVA from ARTICULOS where ID = 1")).toDouble(), 121);
    EXPECT_TRUE(otherScalar(QStringLiteral("select PRECIO_IVA from ARTICULOS where ID = 1")).isNull()); // not committed

    // Costs typed with VAT: it is not added again (100 + 8 %, -5 %, + 3 of gross income, + 30 %).
    w->COSTOIVA->setChecked(true);
    // Runs from Browse state this time, on the row posted by the first calculation: 108, then
    // 102.6, then 105.6, and with the 30 % margin 137.28.
    w->command(QStringLiteral("Calcular el precio con impuestos"))->trigger();
    EXPECT_EQ(box("COSTO_IVA")->text(), QStringLiteral("100.00"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRECIO_IVA from ARTICULOS where ID = 1")).toDouble(), 137.28);
}

// Each round spoils one margin box and expects a single message naming that box. The cost of 50
// typed beside it must not reach the table either: COSTO stays 20 and PRECIO_IVA stays null.
TEST_F(ArticleWindowTest, AMarginThatIsNoNumberNamesItsBoxAndChangesNothing)
{
    for (const char* field : {"MARGEN", "MARGEN2", "MARGEN3"}) {
        SCOPED_TRACE(field);
        // Without this the size check below would also count the messages of earlier rounds.
        dialogs->shown.clear();
        go(2);
        w->command(QStringLiteral("&Modificar"))->trigger();
        retype("COSTO", QStringLiteral("50"));
        retype(field, QStringLiteral("1x"));
        w->command(QStringLiteral("Calcular el precio con impuestos"))->trigger();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        const QString expected = QString::fromLatin1(field) == QLatin1String("MARGEN") ? QStringLiteral("Margen LISTA 1")
            : QString::fromLatin1(field) == QLatin1String("MARGEN2") ? QStringLiteral("Margen LISTA 2") : QStringLiteral("Margen LISTA 3");
        EXPECT_TRUE(dialogs->shown[0].text.contains(expected)) << dialogs->shown[0].text.toStdString();
        EXPECT_TRUE(stored(QStringLiteral("select PRECIO_IVA from ARTICULOS where ID = 2")).isNull());
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("select COSTO from ARTICULOS where ID = 2")).toDouble(), 20);
        // Drops the typed values that the refused calculation left in the edit, so the next round
        // starts again from the stored row.
        table->cancel();
    }
}

// The rewriting reads a comma as the decimal point, keeps at most four decimals, and drops
// trailing zeros and a leading zero: 0.50 becomes .5 and 12,34567 becomes 12.3457. A plain 0 must
// survive and not be trimmed to nothing.
TEST_F(ArticleWindowTest, MarginBoxesAreRewrittenOnLeavingWhileEditing)
{
    go(2);
    w->command(QStringLiteral("&Modificar"))->trigger();
    const std::pair<const char*, const char*> cases[] = {{"0.50", ".5"}, {"30.000", "30"}, {"0", "0"}, {"12,34567", "12.3457"}};
    for (const auto& [typed, shown] : cases) {
        retype("MARGEN", QString::fromLatin1(typed));
        // Moving the focus to another box is what sets off the rewriting; until then the typed
        // text stands.
        box("PRUN")->setFocus();
        EXPECT_EQ(box("MARGEN")->text(), QString::fromLatin1(shown)) << typed;
    }
}

// Uses a margin and a cost with four decimals, because a copy taken from rounded display texts
// would lose digits. The quantities 5 and 3 of row 1 must restart at 0 in the copy, while its
// price of 9.99 is carried over.
TEST_F(ArticleWindowTest, ADuplicateKeepsValuesAsTheyAreAndIsRefusedWhileItsCodeIsTaken)
{
    go(1);
    w->command(QStringLiteral("&Modificar"))->trigger();
    retype("MARGEN", QStringLiteral("12.3456"));
    retype("COSTO", QStringLiteral("1234.5678"));
    w->command(QStringLiteral("&Guardar Cambios"))->trigger();
    w->command(QStringLiteral("Duplicar registro"))->trigger();
    // The copy is only a pending insert at this point. It already carries the new ID 4, but still
    // the code 100 of its source.
    EXPECT_EQ(table->state(), data::DatasetState::Insert);
    EXPECT_EQ(w->Led->intValue(), 4);
    EXPECT_EQ(table->asInt(QStringLiteral("ID")), 4);
    EXPECT_EQ(box("CODFAB")->text(), QStringLiteral("100"));

    w->BtnGuardar->click();
    // A refused save keeps the insert open, so the user can correct the code and save again. The
    // count stays at 3 because nothing was posted.
    EXPECT_TRUE(messages().contains(QStringLiteral("El codigo de fabricante ingresado ya existe!")));
    EXPECT_EQ(table->state(), data::DatasetState::Insert);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from ARTICULOS")).toInt(), 3);

    retype("CODFAB", QStringLiteral("101"));
    w->BtnGuardar->click();
    EXPECT_EQ(table->state(), data::DatasetState::Browse);
    // Read from outside the application's transaction, so these checks also prove that saving
    // commits.
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select MARGEN from ARTICULOS where ID = 4")).toDouble(), 12.3456);
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select COSTO from ARTICULOS where ID = 4")).toDouble(), 1234.5678);
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select PRUN from ARTICULOS where ID = 4")).toDouble(), 9.99);
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select CANTC from ARTICULOS where ID = 4")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select CANTV from ARTICULOS where ID = 4")).toDouble(), 0);
    // The source row was seeded without a FECHA, so this date is set while duplicating or saving
    // and is not copied.
    EXPECT_EQ(otherScalar(QStringLiteral("select FECHA from ARTICULOS where ID = 4")).toDate(), QDate(2024, 3, 9));
    EXPECT_EQ(w->Led->intValue(), 4);
}

TEST_F(ArticleWindowTest, TheCategoryPickerSetsTheCategoryIdAndTheOthersLeaveIt)
{
    go(2);
    // Position of BEBIDAS, the category with ID 7. Row 2 starts as LIMPIEZA with no CODRUB, so a 7
    // can only come from this pick.
    const int limpieza = w->CbRubro->findText(QStringLiteral("BEBIDAS"));
    ASSERT_GE(limpieza, 0);
    w->CbRubro->setCurrentIndex(limpieza);
    // In Qt setCurrentIndex() does not emit activated(), which stands for a choice made by the
    // user, so the test emits it by hand.
    emit w->CbRubro->activated(limpieza);
    EXPECT_EQ(table->asInt(QStringLiteral("CODRUB")), 7);
    const int acme = w->CbMarca->findText(QStringLiteral("ACME"));
    ASSERT_GE(acme, 0);
    w->CbMarca->setCurrentIndex(acme);
    emit w->CbMarca->activated(acme);
    EXPECT_EQ(table->asString(QStringLiteral("MARCA")), QStringLiteral("ACME"));
    // ACME has ID 1 in its own table. If the brand picker wrote its id as the category picker
    // does, CODRUB would read 1 here.
    EXPECT_EQ(table->asInt(QStringLiteral("CODRUB")), 7);
    table->post();
    EXPECT_EQ(stored(QStringLiteral("select CODRUB from ARTICULOS where ID = 2")).toInt(), 7);
}

// Article 300 is last by ID, by code and by name alike, so the expected message holds for each of
// these orders.
TEST_F(ArticleWindowTest, TheLastCodeIsTheLastOfItsListAndClickingTheLabelsRunsNothing)
{
    w->command(QStringLiteral("Ultimo código cargado"))->trigger();
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("El último código de artículo registrado es: 300"));
    // Puts a live percentage in the panel: if a label click started a sale price change, PRUN of
    // row 1 would move away from 9.99.
    w->PanelPrecios->EdVenta->setText(QStringLiteral("50"));
    QTest::mouseClick(w->LabStkMinimo, Qt::LeftButton);
    for (QLabel* l : w->LabPorcentajes)
        QTest::mouseClick(l, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select PRUN from ARTICULOS where ID = 1")).toDouble(), 9.99);
}

// Takes the panel through a refused percentage, a change of 10 % and an undo. The stored sum goes
// from 15.99 to 17.59 and back, and the grid and the dataset must follow both times without being
// reopened by the test.
TEST_F(ArticleWindowTest, ABulkChangeShowsInTheGridAndUndoLeavesStoredAndShownPricesAsBefore)
{
    w->command(QStringLiteral("Cambio de precios"))->trigger();
    EXPECT_EQ(w->Paginas->currentIndex(), 1);
    backoffice::BulkPricePanel* panel = w->PanelPrecios;
    EXPECT_TRUE(panel->isVisible());
    QPushButton* sale = panel->button(QStringLiteral("Modificar precio de venta"));
    EXPECT_FALSE(sale->isEnabled());

    // A percentage that is no number: its box named, nothing posted.
    QTest::keyClicks(panel->EdVenta, QStringLiteral("x"));
    // Typing enables the button even when the text is no number; the text is only checked on the
    // click.
    ASSERT_TRUE(sale->isEnabled());
    QTest::mouseClick(sale, Qt::LeftButton);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_TRUE(dialogs->shown.back().text.contains(QStringLiteral("Precio venta público"))) << dialogs->shown.back().text.toStdString();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select sum(PRUN) from ARTICULOS")).toDouble(), 15.99);
    EXPECT_EQ(table->state(), data::DatasetState::Browse);

    panel->EdVenta->setText(QStringLiteral("10"));
    QTest::mouseClick(sale, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->EdVenta->text(), QStringLiteral("0"));
    // The model is addressed by column, so the field name is turned into its column first.
    const int prun = w->DSArticulos->fieldColumn(QStringLiteral("PRUN"));
    QStringList shown;
    for (int row = 0; row < table->recordCount(); ++row)
        shown << w->DBGrid1->model()->index(row, prun).data().toString();
    EXPECT_EQ(shown, (QStringList{"10.99", "2.75", "3.85"})); // by ARTICULO: AGUA, JABON, SODA
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select sum(PRUN) from ARTICULOS")).toDouble(), 17.59);

    QTest::mouseClick(w->BtnDeshacer, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select sum(PRUN) from ARTICULOS")).toDouble(), 15.99);
    EXPECT_DOUBLE_EQ(table->valueAt(0, QStringLiteral("PRUN")).toDouble(), 9.99);
    // Row 1 of the grid is JABON, since rows are counted from 0 in name order.
    EXPECT_EQ(w->DBGrid1->model()->index(1, prun).data().toString(), QStringLiteral("2.5"));
    EXPECT_TRUE(table->active());
}

// Row 3 has a VAT rate of 10.5, so a cost of 40 gives 44.2; the box shows it with two decimals.
// The cost is read from outside the transaction to prove the commit.
TEST_F(ArticleWindowTest, RecalculatingCostsShowsTheCostWithVatOfTheTypedCostAndCommits)
{
    go(3);
    w->command(QStringLiteral("&Modificar"))->trigger();
    retype("COSTO", QStringLiteral("40"));
    w->command(QStringLiteral("&Guardar Cambios"))->trigger();
    w->command(QStringLiteral("Recalcular costos"))->trigger();
    EXPECT_DOUBLE_EQ(table->asDouble(QStringLiteral("COSTO_IVA")), 44.2);
    EXPECT_EQ(box("COSTO_IVA")->text(), QStringLiteral("44.20"));
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select COSTO from ARTICULOS where ID = 3")).toDouble(), 40);
}

TEST_F(ArticleWindowTest, ViewSettingsAreKeptInBaseIniAndTheDecimalsShapeTheGridAmounts)
{
    w->Decimales->setValue(3);
    w->vistaCHK->setChecked(true);
    w->COSTOIVA->setChecked(true);
    w->command(QStringLiteral("&Mostrar Cantidades"))->trigger();
    // The command swaps groups of boxes: the list 2 margin and ARTZIP go, the quantities come. In
    // this state VerCantidades is stored as False, as checked at the end.
    EXPECT_FALSE(box("MARGEN2")->isVisible());
    EXPECT_FALSE(box("ARTZIP")->isVisible());
    EXPECT_TRUE(box("CANTC")->isVisible());
    go(1);
    table->edit();
    table->setValue(QStringLiteral("PRUN"), 1.23456);
    table->post();
    // With Decimales at 3 the grid rounds 1.23456 to 1.235.
    EXPECT_EQ(w->DBGrid1->text(0, QStringLiteral("PRUN")), QStringLiteral("1.235"));
    // Without grid.ini the column editor hides every optional column; shown here to read their captions.
    for (int position = 1; position < 15; ++position)
        w->DBGrid1->setPositionShown(position, true);
    EXPECT_EQ(w->DBGrid1->captions().mid(0, 3), (QStringList{"ID", "CODIGO", "CODIGO EXTRA"}));
    w->hide();

    // The file is read only after the window has been hidden. value_or() turns a missing key into
    // an empty text, so the check fails with a readable message.
    auto ini = settings::SettingsStore::iniSection(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\base.ini")),
                                                   QStringLiteral("Dravik2010"));
    EXPECT_EQ(ini->value(QStringLiteral("Value")).value_or(QString()), QStringLiteral("3"));
    EXPECT_EQ(ini->value(QStringLiteral("vistaCHK")).value_or(QString()), QStringLiteral("True"));
    EXPECT_EQ(ini->value(QStringLiteral("Checked_COSTOIVA")).value_or(QString()), QStringLiteral("True"));
    EXPECT_EQ(ini->value(QStringLiteral("VerCantidades")).value_or(QString()), QStringLiteral("False"));
}

} // namespace
