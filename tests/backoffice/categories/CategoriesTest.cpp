// The categories, brands and groups windows, the article filter and the categories report, started
// inside the back office and driven by keys and clicks.

#include "PrintTo.h"
#include "BackofficeFixture.h"

#include "ErrorDictionary.h"
#include "RowButtons.h"
#include "TFgrupo.h"
#include "TFiltro.h"
#include "TForm2.h"
#include "TFmarcas.h"
#include "TFrubros.h"
#include "TQRRubros.h"
#include "TWArticulos.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/TableDataset.h"
#include "report/PageView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

using backoffice::FilterPanel;
using backoffice::TFiltro;
using backoffice::TFrubros;

// Starts the back office on a small catalogue with awkward names, logs in as administrator and
// keeps the article card at hand. own() looks inside the program's transaction and otherScalar()
// at what is committed; the tests compare the two to tell a posted row from a committed one.
class Categories : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        // The values are picked to catch loose matching. Quotes and percent signs must count as
        // plain characters, BEBIDASX and bebidas must not pass for BEBIDAS, and brands 5 and 50
        // must not pass for 50%. The codes 0012, 1200 and 312 hold "12" at the end, start and
        // middle. Only category 3 has IMPRIME_DETALLE set; the other two have null.
        seed({
                 "insert into RUBROS (ID, NRO, RUBRO) values (1, 1, 'BEBIDAS')",
                 "insert into RUBROS (ID, NRO, RUBRO) values (2, 2, 'D''ANGELO')",
                 "insert into RUBROS (ID, NRO, RUBRO, IMPRIME_DETALLE) values (3, 3, '10% OFF', 1)",
                 "insert into PROVEED (ID, NOMBRE) values (1, 'DISTRIBUIDORA SUR')",
                 "insert into SUBRUBROS (ID, NRO, SUBRUBRO, IDRUB) values (1, 1, 'GASEOSAS', 1)",
                 "insert into MARCAS (ID, NRO, MARCA) values (1, 1, 'ACME')",
                 "insert into MARCAS (ID, NRO, MARCA) values (2, 2, '50%')",
                 "insert into GRUPOS (ID, NRO, GRUPO) values (1, 1, 'FAMILIA A')",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO, NOMBREPRO, SUBRUBRO, MARCA, GRUPO) "
                 "values (1, '0012', 'AGUA', 'BEBIDAS', 'DISTRIBUIDORA SUR', 'GASEOSAS', 'ACME', 'FAMILIA A')",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO, MARCA) values (2, '1200', 'PASTA', 'D''ANGELO', '50%')",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO, MARCA) values (3, '312', 'PROMO', '10% OFF', '5')",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO, MARCA) values (4, '4%5', 'SODA', 'BEBIDASX', '50')",
                 "insert into ARTICULOS (ID, CODFAB, ARTICULO, RUBRO) values (5, '999', 'JUGO', 'bebidas')"});
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        articles = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
        ASSERT_TRUE(articles);
    }

    void TearDown() override
    {
        // topLevelWidgets() returns a list of its own, so deleting previews while walking it does
        // not disturb the loop. It is done before the base class takes the rest of the program
        // down.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<backoffice::TfrmPreview*>(w))
                delete w;
        BackofficeFixture::TearDown();
    }

    QPushButton* mainButton(const char* page, const char* caption)
    {
        return startup->mainWindow()->button(QString::fromUtf8(page), QString::fromUtf8(caption));
    }

    // The card shown, then its "Filtrar Artículos", as the user opens the filter window.
    TFiltro* openFilter()
    {
        mainButton("&Tablas del sistema", "&Artículos")->click();
        // Waits for the card to be active before the command runs, so that the later activation of
        // the filter window is a separate step and not one still in progress.
        EXPECT_TRUE(QTest::qWaitForWindowActive(articles));
        QAction* command = articles->command(QStringLiteral("Filtrar Artículos"));
        EXPECT_TRUE(command->isEnabled());
        command->trigger();
        auto* f = backoffice::windows().find<TFiltro>(QStringLiteral("TFiltro"));
        EXPECT_TRUE(f && activate(f));
        return f;
    }

    // Reads the rows the card's table currently lets through, so it shows the effect of the
    // filter. Sorting the IDs keeps the comparison free of the order in which the card lists its
    // articles.
    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        for (int r = 0; r < articles->IBArticulos->recordCount(); ++r)
            ids << articles->IBArticulos->valueAt(r, QStringLiteral("ID")).toLongLong();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Runs in the data module's own transaction and therefore sees rows that are posted but not
    // committed. A query without rows gives an invalid QVariant, so isNull() is true both for a
    // null column and for a missing row.
    QVariant own(const QString& sql)
    {
        db::Query q(dm().session().transaction(), sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    // The offscreen platform drops an activation asked for while the one before is still on its way.
    static bool activate(QWidget* w)
    {
        // Asks again up to 40 times with 25 ms between, about one second in all, and stops as soon
        // as the window is active.
        for (int i = 0; i < 40 && !w->isActiveWindow(); ++i) {
            w->activateWindow();
            QTest::qWait(25);
        }
        return w->isActiveWindow();
    }

    // Selects the old text first where the box is a line edit, so typing replaces it. Other boxes,
    // such as a combo that cannot be edited, just receive the keys.
    static void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        QTest::keyClicks(box, text);
    }

    backoffice::TWArticulos* articles = nullptr;
};

// One panel of the filter window, the text typed into it and the IDs that must remain, in
// ascending order because shownIds() sorts them.
struct FilterCase {
    FilterPanel panel;
    const char* typed;
    QList<qint64> ids;
};

// Types into one panel after another and presses that panel's OK. Nothing is cancelled between
// cases, so each filter also has to take the place of the one before.
TEST_F(Categories, EachOkFiltersTheCardsTableByItsPanelLiterally)
{
    TFiltro* f = openFilter();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Allows a distance of 10 pixels, horizontal and vertical together, for rounding and window
    // frames.
    EXPECT_LE((f->frameGeometry().center() - articles->frameGeometry().center()).manhattanLength(), 10)
        << "centred on the card";
    // For the panels with a list, the start of a name is enough to select it: "d'a" finds D'ANGELO
    // and leaves article 2. The code panel looks for the text anywhere, so "12" leaves three
    // articles, "%" just the code 4%5, and a quote none.
    const std::vector<FilterCase> cases = {
        {FilterPanel::Rubro, "BEBIDAS", {1}},           // equality: not BEBIDASX nor bebidas
        {FilterPanel::Rubro, "d'a", {2}},               // located without regard to case; the quote is a letter
        {FilterPanel::Rubro, "10%", {3}},
        {FilterPanel::Proveedor, "dist", {1}},
        {FilterPanel::Codigo, "12", {1, 2, 3}},         // 0012, 1200, 312: start, end and middle
        {FilterPanel::Codigo, "%", {4}},
        {FilterPanel::Codigo, "'", {}},
        {FilterPanel::Subrubro, "gas", {1}},
        {FilterPanel::Marca, "50%", {2}},               // not "50" nor "5"
        {FilterPanel::Grupo, "FAM", {1}},
    };
    for (const FilterCase& c : cases) {
        QWidget* chooser = c.panel == FilterPanel::Codigo ? static_cast<QWidget*>(f->EdCodigo)
            : c.panel == FilterPanel::Rubro              ? f->CbRubro
            : c.panel == FilterPanel::Proveedor          ? f->CbProveedor
            : c.panel == FilterPanel::Subrubro           ? f->CbSubrubro
            : c.panel == FilterPanel::Marca              ? f->CbMarca
                                                         : f->CbGrupo;
        auto* combo = qobject_cast<QComboBox*>(chooser);
        // An editable combo takes its keys in its inner line edit; the code box and a combo that
        // is not editable take them directly.
        type(combo && combo->isEditable() ? combo->lineEdit() : chooser, QString::fromUtf8(c.typed));
        // The order has to follow that of the FilterPanel enumerators, because the panel's value
        // is used as the index on the next line.
        const QList<QPushButton*> oks = {f->OkRubro, f->OkProveedor, f->OkCodigo, f->OkSubrubro, f->OkMarca, f->OkGrupo};
        oks[int(c.panel)]->click();
        EXPECT_EQ(shownIds(), c.ids) << c.typed;
    }
    // Neither the quote nor the percent sign may end in an error message from the filter.
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
}

// Follows one filter through its life: set by category, replaced by code, cancelled, set by brand,
// kept while the card is active and dropped when the filter window becomes active again.
TEST_F(Categories, OkReplacesTheFilterAndCancelOrActivationRemovesIt)
{
    TFiltro* f = openFilter();
    ASSERT_TRUE(f);
    const QList<qint64> all = {1, 2, 3, 4, 5};
    EXPECT_EQ(shownIds(), all);
    type(f->CbRubro->lineEdit(), QStringLiteral("BEB"));
    f->OkRubro->click();
    EXPECT_EQ(shownIds(), QList<qint64>{1});
    // Code "12" matches articles 1, 2 and 3. Had the category filter stayed in force, only article
    // 1 would be left, since it alone is in BEBIDAS.
    type(f->EdCodigo, QStringLiteral("12"));
    f->OkCodigo->click();
    EXPECT_EQ(shownIds(), (QList<qint64>{1, 2, 3})) << "the code replaces the category, it does not narrow it";
    f->BtnCancelarFiltros->click();
    EXPECT_EQ(shownIds(), all);

    type(f->CbMarca->lineEdit(), QStringLiteral("ACME"));
    f->OkMarca->click();
    EXPECT_EQ(shownIds(), QList<qint64>{1});
    // The filter window has to lose the activation first, or the activate(f) below would find it
    // already active and change nothing.
    ASSERT_TRUE(activate(articles));
    EXPECT_EQ(shownIds(), QList<qint64>{1}) << "the card keeps the filter while the user works on it";
    ASSERT_TRUE(activate(f));
    EXPECT_EQ(shownIds(), all);
    f->BtnTerminar->click();
    EXPECT_FALSE(f->isVisible());
}

// Drives the check box column with mouse clicks and follows its value in the program's
// transaction, then checks the two orders and a new row in the same window.
TEST_F(Categories, TheCheckBoxStoresOneThenZeroAndTheRowsWaitForTheNextCommit)
{
    mainButton("&Tablas del sistema", "&Rubros")->click();
    auto* w = backoffice::windows().find<TFrubros>(QStringLiteral("TFrubros"));
    ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
    data::DataGrid* grid = w->DBGrid1;
    const int column = grid->column(QStringLiteral("IMPRIME_DETALLE"));
    ASSERT_GE(column, 0);
    EXPECT_EQ(w->Trubros->valueAt(0, QStringLiteral("RUBRO")).toString(), QStringLiteral("BEBIDAS")) << "ordered by NRO";
    // Sends a real click to the middle of the cell. It goes to the viewport because that is the
    // widget that receives the mouse events of a table view.
    const auto click = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // The check box is painted and has no text to read, so cells are compared by their pixels.
    const auto cellImage = [&](int row) {
        return grid->viewport()->grab(grid->visualRect(grid->model()->index(row, column))).toImage();
    };
    // Rows are in order of NRO, so index 1 is category 2 and index 2 is category 3.
    EXPECT_NE(cellImage(1), cellImage(2)) << "3 has the box checked, 2 not";
    const QString stored = QStringLiteral("select IMPRIME_DETALLE from RUBROS where NRO = 1");
    // Starts from null: the first click must give 1 and the second 0, not null again. Category 3
    // starts at 1, so a single click takes it to 0.
    EXPECT_TRUE(own(stored).isNull());
    click(0);
    EXPECT_EQ(own(stored).toInt(), 1);
    click(0);
    EXPECT_EQ(own(stored).toInt(), 0);
    click(2);
    EXPECT_EQ(own(QStringLiteral("select IMPRIME_DETALLE from RUBROS where NRO = 3")).toInt(), 0);
    // Each click posts its own change; the table must not be left in edit, waiting for the save
    // button.
    EXPECT_EQ(w->Trubros->state(), data::DatasetState::Browse);
    EXPECT_EQ(cellImage(0), cellImage(1)) << "0 and NULL both unchecked";
    // The value went from null to 1 to 0 inside the program, yet the committed row still holds the
    // null it was seeded with.
    EXPECT_TRUE(otherScalar(stored).isNull()) << "not committed by the window";

    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, grid->column(QStringLiteral("ID")))) & Qt::ItemIsEditable);
    // By name "10% OFF" comes before "BEBIDAS", by number BEBIDAS is first again, so the first row
    // is enough to tell the two orders apart.
    w->BtnOrdenRubro->click();
    EXPECT_EQ(w->Trubros->valueAt(0, QStringLiteral("RUBRO")).toString(), QStringLiteral("10% OFF"));
    w->BtnOrdenNro->click();
    EXPECT_EQ(w->Trubros->valueAt(0, QStringLiteral("RUBRO")).toString(), QStringLiteral("BEBIDAS"));

    w->Botones->BtnNuevo->click();
    auto* m = grid->dataSource();
    // The new row is the table's current record, and its position serves as the row in the grid's
    // model.
    const int row = w->Trubros->recNo();
    ASSERT_TRUE(m->setData(m->index(row, grid->column(QStringLiteral("NRO"))), QStringLiteral("7")));
    // Typed in small letters to show that the name is stored in capitals.
    ASSERT_TRUE(m->setData(m->index(row, grid->column(QStringLiteral("RUBRO"))), QStringLiteral("lacteos")));
    w->Botones->BtnGuardar->click();
    EXPECT_EQ(w->Trubros->state(), data::DatasetState::Browse);
    EXPECT_GT(own(QStringLiteral("select ID from RUBROS where NRO = 7")).toInt(), 3) << "the database gives the ID";
    EXPECT_EQ(own(QStringLiteral("select RUBRO from RUBROS where NRO = 7")).toString(), QStringLiteral("LACTEOS"));
    // A count of 0 from outside: the new category is posted but waits for the program's next
    // commit.
    EXPECT_FALSE(otherScalar(QStringLiteral("select count(*) from RUBROS where NRO = 7")).toInt());
}

// Provokes the same key violation from a new row and from an existing one. Both times the user
// must read the dictionary's wording and keep the row as typed.
TEST_F(Categories, ARepeatedNumberIsWordedByTheDictionaryAndTheRowStaysInEdit)
{
    QFile ini(dir.filePath(QStringLiteral("diccio.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Maps the name of the violated constraint to the sentence that must appear in place of the
    // database's own message.
    ini.write("[Constraints]\npk_rubros=Ya existe un rubro con ese número.\n");
    ini.close();
    backoffice::Diccionario::instance().CargarDiccionario(ini.fileName());
    mainButton("&Tablas del sistema", "&Rubros")->click();
    auto* w = backoffice::windows().find<TFrubros>(QStringLiteral("TFrubros"));
    ASSERT_TRUE(w);
    auto* m = w->DBGrid1->dataSource();
    // The first pass adds a category with number 3, the second changes category 2, at index 1, to
    // number 3. Both collide with the seeded category 3.
    for (const bool inserting : {true, false}) {
        dialogs->shown.clear();
        if (inserting)
            w->Botones->BtnNuevo->click();
        else
            w->Trubros->moveTo(1);
        const int row = w->Trubros->recNo();
        ASSERT_TRUE(m->setData(m->index(row, w->DBGrid1->column(QStringLiteral("NRO"))), QStringLiteral("3")));
        w->Botones->BtnGuardar->click();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ya existe un rubro con ese número."));
        EXPECT_EQ(w->Trubros->state(), inserting ? data::DatasetState::Insert : data::DatasetState::Edit);
        EXPECT_EQ(w->Trubros->value(QStringLiteral("NRO")).toInt(), 3) << "what was typed stays";
        // Drops the refused row, so the second pass starts from a browsing table and the count
        // below is still 3.
        w->Botones->BtnCancelar->click();
    }
    EXPECT_EQ(own(QStringLiteral("select count(*) from RUBROS")).toInt(), 3);
}

// Prints the category list twice, first from the main window and then from the categories window,
// and compares the text of the pages and the AllowPrint value of the two previews.
TEST_F(Categories, TheReportListsTheCategoriesByNameAndAllowsPrintingAfterItsFirstPreview)
{
    db::ConnectParams p;
    p.database = dbPath;
    {
        auto conn = db::Connection::attach(p);
        // Adds 50 categories, numbers 10 to 59, over a connection of its own. With the 3 seeded
        // ones that is 53, enough to need a second page.
        for (int i = 10; i < 60; ++i)
            conn->executeImmediate(QStringLiteral("insert into RUBROS (ID, NRO, RUBRO) values (%1, %1, 'RUBRO %1')").arg(i));
        conn->detach();
    }
    // Gives the visible preview or null. The cast in the last line is needed because both returns
    // of a lambda without a declared type must have the same type.
    const auto preview = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<backoffice::TfrmPreview*>(w); p && p->isVisible())
                return p;
        return static_cast<backoffice::TfrmPreview*>(nullptr);
    };
    mainButton("&Informes", "&Rubros")->click();
    backoffice::TfrmPreview* first = preview();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->AllowPrint, 0);
    const report::PageSet& pages = first->QRPreview->pages();
    ASSERT_EQ(pages.pageCount(), 2);
    const QStringList page1 = pages.pageText(0);
    // Makes sure the heading and the first categories are there before they are compared piece by
    // piece.
    ASSERT_GE(page1.size(), 5);
    EXPECT_EQ(page1.mid(0, 5), (QStringList{"LISTADO DE RUBROS", "FECHA: 09/03/2024", "NOMBRE RUBRO NUMERO",
                                            "10% OFF 3", "BEBIDAS 1"}));
    EXPECT_EQ(page1.value(5), QStringLiteral("D'ANGELO 2"));
    EXPECT_EQ(pages.pageText(1).last(), QStringLiteral("RUBRO 59 59"));
    int lines = 0;
    // Counts the lines that end in a space and digits, which is how a category ends with its
    // number. The date line does not match, because its last digits follow a slash.
    for (int i = 0; i < 2; ++i)
        lines += int(pages.pageText(i).filter(QRegularExpression(QStringLiteral(" \\d+$"))).size());
    EXPECT_EQ(lines, 53) << "one line per category";
    first->close();

    // The categories window's print button, after a category was added there.
    mainButton("&Tablas del sistema", "&Rubros")->click();
    auto* w = backoffice::windows().find<TFrubros>(QStringLiteral("TFrubros"));
    w->Botones->BtnNuevo->click();
    auto* m = w->DBGrid1->dataSource();
    // Named AAA, the new category sorts right after 10% OFF.
    ASSERT_TRUE(m->setData(m->index(w->Trubros->recNo(), w->DBGrid1->column(QStringLiteral("NRO"))), QStringLiteral("0")));
    ASSERT_TRUE(m->setData(m->index(w->Trubros->recNo(), w->DBGrid1->column(QStringLiteral("RUBRO"))), QStringLiteral("AAA")));
    w->Botones->BtnGuardar->click();
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    w->BtnImprimir->click();
    backoffice::TfrmPreview* second = preview();
    ASSERT_TRUE(second);
    // The earlier preview had 0 here; the one opened from the categories window after it has 1.
    EXPECT_EQ(second->AllowPrint, 1);
    // Index 4 because three heading lines and 10% OFF come first.
    EXPECT_EQ(second->QRPreview->pages().pageText(0).value(4), QStringLiteral("AAA 0"));
}

// Reaches the brands window both from the card's command and from the main window's button, adds a
// brand, then opens the groups window and commits to see what survives the reopening of the
// tables.
TEST_F(Categories, BrandsAndGroupsOpenFromTheirButtonsAndTheCardAndTakeTheirKeys)
{
    mainButton("&Tablas del sistema", "&Artículos")->click();
    articles->command(QStringLiteral("Buscar en marcas"))->trigger();
    auto* brands = backoffice::windows().find<backoffice::TFmarcas>(QStringLiteral("TFmarcas"));
    ASSERT_TRUE(brands && brands->isVisible());
    EXPECT_EQ(brands->Tmarcas->valueAt(0, QStringLiteral("MARCA")).toString(), QStringLiteral("50%")) << "by MARCA";
    brands->Botones->BtnNuevo->click();
    auto* m = brands->DBGrid1->dataSource();
    ASSERT_TRUE(m->setData(m->index(brands->Tmarcas->recNo(), brands->DBGrid1->column(QStringLiteral("MARCA"))),
                           QStringLiteral("zeta")));
    brands->Botones->BtnGuardar->click();
    // The seeded brands have IDs 1 and 2, so a higher one was given to the new row. The search for
    // ZETA also shows that the small letters became capitals.
    EXPECT_GT(own(QStringLiteral("select ID from MARCAS where MARCA = 'ZETA'")).toInt(), 2);
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from MARCAS")).toInt(), 2) << "not committed here";
    brands->BtnCerrar->click();
    mainButton("&Tablas del sistema", "&Marcas")->click();
    EXPECT_TRUE(brands->isVisible());

    mainButton("&Tablas del sistema", "A&Grupación")->click();
    auto* groups = backoffice::windows().find<backoffice::TFgrupo>(QStringLiteral("TFgrupo"));
    ASSERT_TRUE(groups && groups->isVisible());
    EXPECT_EQ(groups->DBGrid1->captions(), (QStringList{"Nº", "GRUPO"}));
    // The commit publishes the brand added above, which takes the count seen from outside from 2
    // to 3.
    dm().commitAndReopen();
    EXPECT_TRUE(groups->Tgrupos->active()) << "the groups table is among those AbrirTablas opens";
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from MARCAS")).toInt(), 3);
}

TEST_F(Categories, DepositModeLeavesTheButtonsDisabled)
{
    // SetUp has already logged in as administrator, so that session is ended and a new one started
    // for the storeroom user. From here on the buttons are looked up through the new main window.
    startup.reset();
    ASSERT_TRUE(start());
    ASSERT_EQ(loginAs(QStringLiteral("DEPO"), QStringLiteral("777")), QDialog::Accepted);
    for (const auto& [page, caption] : std::vector<std::pair<const char*, const char*>>{
             {"&Tablas del sistema", "&Rubros"}, {"&Tablas del sistema", "&Marcas"},
             {"&Tablas del sistema", "A&Grupación"}, {"&Informes", "&Rubros"}})
        EXPECT_FALSE(mainButton(page, caption)->isEnabled()) << caption;
}

} // namespace
