// The article search window on the real till: description searches that take "%", "_" and a quote
// literally, the code search, the pick into the manual-line window at the sale's price list, and the
// re-order mark, committed at once and counted in the database.
#include "TillFixture.h"
#include "TestSupport.h"

#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "manual/TFmanual.h"
#include "manual/TFsinfinder.h"
#include "options/TillOptions.h"
#include "sale/LineaVenta.h"

#include <QtWidgets>
#include <QTest>

namespace {

// Searches for articles from the manual-line window and follows the result into that window, the
// sale grid or the database. SetUp stores articles whose descriptions differ just where a wildcard
// would match too much, starts the till and leaves the manual-line window active. The tests go
// through searchFor to open the search window and read the codes back with found() in grid order.
// They then close it, pick a row or mark one, and check what that left behind.
class ArticleSearchTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        useKind(2);
        // The values follow the column list below: A10 has three different prices, 5, 6 and 7, so
        // a pick reveals which list was used. The doubled quote in A14 is SQL escaping; the stored
        // text is VINO D'ANGELO.
        const char* articles[] = {
            "(10, 'A10', NULL, 'ARROZ 100% GRANO', 'ARROZ 100', 5, 6, 7, 2.5, 5, 'MOLINOS')",
            "(11, 'A11', NULL, 'ARROZ 1000 GRANO', 'ARROZ 1000', 4, 4, 4, 1, 0, NULL)",
            "(12, 'A12', NULL, 'ACEITE_GIRASOL', 'ACEITE', 9, 9, 9, 1, 0, NULL)",
            "(13, 'A13', '7791', 'ACEITEXGIRASOL', 'ACEITE X', 9, 9, 9, 1, 0, NULL)",
            "(14, 'A14', NULL, 'VINO D''ANGELO', 'VINO', 12, 12, 12, 1, 0, NULL)",
        };
        for (const char* a : articles)
            execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, BARCODE, ARTICULO, ARTZIP, PRUN, PRUN2, "
                                         "PRUN3, COSTO, IMPINT, NOMBREPRO) VALUES ") + QLatin1String(a));
        startTill();
        manual = pos::windows().Fmanual;
        search = pos::windows().Fsinfinder;
        // Each key goes to whatever widget has the focus at that moment, so F12 must open the
        // ticket before F4 asks for the manual-line window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        ASSERT_TRUE(keepActive(manual));
    }

    // Typed in the manual-line window's search field, then Enter: the search window with its result.
    void searchFor(const QString& text, bool byCode = false)
    {
        manual->CHKCF->setChecked(byCode);
        manual->Edit5->setFocus();
        // keyClicks inserts at the cursor, so text left from an earlier search would become part
        // of the new one.
        manual->Edit5->clear();
        QTest::keyClicks(manual->Edit5, text);
        QTest::keyClick(manual->Edit5, Qt::Key_Return);
        // A failed ASSERT here returns from searchFor only; the calling test carries on.
        ASSERT_TRUE(search->isVisible());
    }
    QStringList found()
    {
        QStringList codes;
        data::QueryDataset& r = search->result();
        // The codes are read from the grid row by row, so comparing the lists checks the order as
        // well as the matches.
        for (int row = 0; row < r.recordCount(); ++row)
            codes << search->DBGrid1->text(row, QStringLiteral("CODFAB"));
        return codes;
    }

    manual::TFmanual* manual = nullptr;
    manual::TFsinfinder* search = nullptr;
};

TEST_F(ArticleSearchTest, DescriptionSearchTakesWildcardsAndQuotesLiterally)
{
    // Read as LIKE wildcards, "100%" would also find A11, "E_G" would also find A13 through its X,
    // and "%" would find every article with a description. Taken literally, each finds one.
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"ARROZ", {"A10", "A11"}}, // anywhere in the description, ordered by it
        {"GRANO", {"A10", "A11"}},
        {"100%", {"A10"}},
        {"E_G", {"A12"}},
        {"D'ANGELO", {"A14"}},
        {"%", {"A10"}},
        {"NADA", {}},
    };
    for (const auto& c : cases) {
        searchFor(QLatin1String(c.typed));
        EXPECT_EQ(found(), c.codes) << c.typed;
        // Left open, the window would satisfy the visibility check of the next searchFor even if
        // that search never opened it.
        search->close();
    }
    // In the search window itself: Enter in Eart searches and hands the focus to the grid.
    searchFor(QStringLiteral("ACEITE"));
    ASSERT_TRUE(keepActive(search));
    search->Eart->setFocus();
    search->Eart->clear();
    QTest::keyClicks(search->Eart, QStringLiteral("VINO"));
    QTest::keyClick(search->Eart, Qt::Key_Return);
    EXPECT_EQ(found(), QStringList{QStringLiteral("A14")});
    // The focus may move only once events are processed, so the test waits for it instead of
    // reading it straight away.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == search->DBGrid1; }));
    EXPECT_EQ(search->editId(), 14);
}

TEST_F(ArticleSearchTest, CodeSearchAndClosingWithoutAPick)
{
    searchFor(QStringLiteral("A14"), true);
    EXPECT_EQ(found(), QStringList{QStringLiteral("A14")});
    ASSERT_TRUE(keepActive(search));
    search->EdCodigo->setFocus();
    search->EdCodigo->clear();
    QTest::keyClicks(search->EdCodigo, QStringLiteral("ZZZ"));
    QTest::keyClick(search->EdCodigo, Qt::Key_Return);
    EXPECT_TRUE(found().isEmpty());
    // With no rows found the focus goes to the description field, not to the grid as after a
    // search with a result.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == search->Eart; }));
    search->EdCodigo->setFocus();
    QTest::keyClick(search->EdCodigo, Qt::Key_Escape);
    EXPECT_FALSE(search->isVisible());
    // Closing on an empty result puts "0" in the code field, while below a plain close with a
    // current row fills in its code without any pick.
    EXPECT_EQ(manual->ECOD->text(), QStringLiteral("0")); // no row

    searchFor(QStringLiteral("A11"), true);
    search->close();
    EXPECT_EQ(manual->ECOD->text(), QStringLiteral("A11")); // the current row's code
}

TEST_F(ArticleSearchTest, PickTakesTheSalesPriceListAndTheLineCarriesTheArticle)
{
    // The option counts from zero, so 1 means PRUN2: for A10 that is 6.00, not the 5 of PRUN or
    // the 7 of PRUN3.
    pos::tillOptions().setValue(QStringLiteral("Rlistas"), 1); // list 2
    searchFor(QStringLiteral("ARROZ 100%"));
    ASSERT_TRUE(keepActive(search));
    EXPECT_EQ(search->DBGrid1->text(0, QStringLiteral("PRECIO")), QStringLiteral("6.00"));
    search->DBGrid1->setFocus();
    QTest::keyClick(search->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(search->isVisible());
    ASSERT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->Pu->value(), 6);
    EXPECT_EQ(manual->ECOD->text(), QStringLiteral("A10"));
    EXPECT_EQ(manual->ID->text(), QStringLiteral("10"));
    EXPECT_EQ(manual->PROVEEDOR->text(), QStringLiteral("MOLINOS"));
    // The pick fills in the short ARTZIP text, not the ARTICULO description "ARROZ 100% GRANO"
    // that the search matched.
    EXPECT_EQ(manual->eart->currentText(), QStringLiteral("ARROZ 100"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == manual->Edit3; }));

    manual->Pu->setFocus();
    // Enter in the price field is what adds the line to the sale.
    QTest::keyClick(manual->Pu, Qt::Key_Return);
    // This has to be an ASSERT, since back() on an empty grid is undefined behaviour.
    ASSERT_EQ(form->saleState().Grid1.size(), 1u) << testsupport::messages(*dialogs).join('\n').toStdString();
    using L = sale::LineaVenta;
    const L& row = form->saleState().Grid1.back();
    EXPECT_EQ(row[L::Descripcion], QStringLiteral("ARROZ 100"));
    EXPECT_EQ(row[L::Total], QStringLiteral("6.00"));
    EXPECT_EQ(row[L::IdArticulo], QStringLiteral("10"));
    EXPECT_EQ(row[L::Codigo], QStringLiteral("A10"));
    EXPECT_EQ(row[L::Costo], QStringLiteral("2.50"));
    EXPECT_EQ(row[L::PorcentajeInterno], QStringLiteral("5")); // the article's internal tax
}

TEST_F(ArticleSearchTest, TwoMarksCountTwiceAndAreCommittedAtOnce)
{
    // The underscore is literal here too: as a wildcard it would bring up A13 as well, and the
    // marks could land on the wrong row.
    searchFor(QStringLiteral("ACEITE_"));
    ASSERT_EQ(found(), QStringList{QStringLiteral("A12")});
    ASSERT_TRUE(keepActive(search));
    search->DBGrid1->setFocus();
    QTest::keyClick(search->DBGrid1, Qt::Key_F1);
    QTest::keyClick(search->DBGrid1, Qt::Key_F1);
    EXPECT_TRUE(dialogs->shown.empty()) << testsupport::messages(*dialogs).join('\n').toStdString();
    // Another connection sees both marks without the till committing anything else.
    EXPECT_EQ(number(path, QStringLiteral("select CANT_V_PEDIDO from ARTICULOS where ID = 12 and PEDIR = 'S'")), 2);
    // Both marks fell on one article: its counter reads 2, yet a single row is flagged.
    EXPECT_EQ(number(path, QStringLiteral("select count(*) from ARTICULOS where PEDIR = 'S'")), 1);

    // The next search paints the marked row orange, the others as the grid does.
    search->Eart->setText(QStringLiteral("ACEITE"));
    search->ok2Click();
    ASSERT_EQ(found(), (QStringList{QStringLiteral("A13"), QStringLiteral("A12")})); // "X" sorts before "_"
    data::DataGrid* g = search->DBGrid1;
    // The current cell is moved to row 0 so that its highlight cannot cover the orange of the
    // marked row 1.
    g->setCurrentIndex(g->model()->index(0, g->column(QStringLiteral("CODFAB"))));
    // The viewport is grabbed rather than the whole grid because visualRect gives viewport
    // coordinates; headers would shift every sample.
    const QImage shot = g->viewport()->grab().toImage();
    auto colourAt = [&](int row) {
        const QRect cell = g->visualRect(g->model()->index(row, g->column(QStringLiteral("ARTICULO"))));
        // Samples just inside the right edge at mid-height, away from the start of the text, so
        // that the background is read and not a letter.
        return QColor(shot.pixel(cell.right() - 2, cell.center().y()));
    };
    EXPECT_EQ(colourAt(1), QColor(255, 128, 0));
    EXPECT_NE(colourAt(0), QColor(255, 128, 0));
}

} // namespace
