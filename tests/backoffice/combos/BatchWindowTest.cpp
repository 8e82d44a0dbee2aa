// "Partidas y Vencimientos": batches on the data module's table, dates typed over their cells.

#include "ArticleToolsFixture.h"
#include "TFpartidas.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"
#include "data/TableDataset.h"

#include <QToolButton>

namespace {

using backoffice::TFpartidas;

// Opens the batches window from the card and waits until it is active, since the tests type into
// it and need the keyboard focus.
class BatchWindowTest : public ArticleToolsFixture {
protected:
    void SetUp() override
    {
        ArticleToolsFixture::SetUp();
        w = window<TFpartidas>("TFpartidas");
        ASSERT_TRUE(w);
        command("&Partidas");
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        table = dm().IBpartidas;
        ASSERT_TRUE(table->active());
    }

    // A character typed into the grid on that date cell, the rest into the box that took the focus.
    void typeDate(const char* field, QLineEdit* box, const QString& digits)
    {
        w->DBGrid1->setFocus();
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(table->recNo(), w->DBGrid1->column(QString::fromLatin1(field))));
        // The first digit goes to the grid and must bring up the date box with that digit already
        // in it. The rest is typed into the box, so "09032024" gives 9 March 2024 only if no digit
        // is lost.
        QTest::keyClick(w->DBGrid1, digits.at(0).toLatin1());
        ASSERT_TRUE(box->isVisible());
        EXPECT_TRUE(box->hasFocus());
        const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->currentIndex());
        // The box covers the cell: it starts one pixel inside and is two pixels wider and higher.
        EXPECT_EQ(box->geometry(), QRect(cell.x() + 1, cell.y() + 1, cell.width() + 2, cell.height() + 2));
        QTest::keyClicks(box, digits.mid(1));
    }

    TFpartidas* w = nullptr;
    data::TableDataset* table = nullptr;
};

// Finds an article by its code, then writes one date on a new batch and another on the same batch
// once it is posted.
TEST_F(BatchWindowTest, TheArticleIsFoundByCodeAndBatchDatesTypedIntoTheirCellsAreWritten)
{
    QTest::keyClicks(w->EdBuscar, QStringLiteral("7790300"));
    EXPECT_EQ(w->DBEdit1->text(), QStringLiteral("3"));
    EXPECT_EQ(w->DBEdit2->text(), QStringLiteral("AZUCAR"));
    EXPECT_EQ(w->DBGrid1->captions(), (QStringList{"Nº Partida", "Nº Interno Art", "DESCRIPCION", "Fecha Ingreso",
                                                   "CANTIDAD", "Fecha Vencimiento"}));

    w->DBNavigator1->button(data::Navigator::Insert)->click();
    ASSERT_EQ(table->state(), data::DatasetState::Insert);
    // The numbers are set directly on the table; just the dates are entered through the grid.
    table->setValue(QStringLiteral("IDPAR"), 15);
    table->setValue(QStringLiteral("IDART"), 3);
    typeDate("FECHA", w->DateEdit1, QStringLiteral("09032024"));
    // Each date column has its own box, and the other one must stay hidden.
    EXPECT_FALSE(w->DateEdit2->isVisible());
    w->DBNavigator1->button(data::Navigator::Post)->click();
    EXPECT_EQ(stored(QStringLiteral("select FECHA from PARTIDAS where IDPAR = 15")).toDate(), QDate(2024, 3, 9));

    // On a browsed row the typed date edits it.
    ASSERT_EQ(table->state(), data::DatasetState::Browse);
    typeDate("ART_VTO", w->DateEdit2, QStringLiteral("31122024"));
    EXPECT_FALSE(w->DateEdit1->isVisible());
    // Typing the date is enough to put the browsed row in edit, so Post has something to write.
    EXPECT_EQ(table->state(), data::DatasetState::Edit);
    w->DBNavigator1->button(data::Navigator::Post)->click();
    EXPECT_EQ(stored(QStringLiteral("select ART_VTO from PARTIDAS where IDPAR = 15")).toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(w->DBGrid1->text(0, QStringLiteral("ART_VTO")), QStringLiteral("31/12/2024"));
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from PARTIDAS")).toInt(), 0); // nothing committed
}

} // namespace
