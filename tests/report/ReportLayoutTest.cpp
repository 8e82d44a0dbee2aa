// Where bands land: order, repetition per row and per page, page and column breaks, groups, margins.

#include "ReportLines.h"
#include "report/Report.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Builds small reports with known band heights and texts, runs prepare(), and compares what landed
// on each page with lists of text lines and with item rectangles in millimetres. A fixture holds a
// memory data source and the report that reads it; bands and rows go in first, then prepare()
// runs, then the page set is inspected. Page texts show order and repetition, rectangles show
// position. A label added here has a zero-size rectangle, which the layout stretches to the band:
// with 10 mm margins on a 100 mm page it comes out 80 mm wide.
void addText(Band& band, const QString& text, double x = 0)
{
    band.add<Label>(QStringLiteral("L") + text, QRectF(x, 0, 0, 0), text);
}

// The first item whose text is `text` on `page`.
const PageItem* itemWithText(const PageSet& pages, int page, const QString& text)
{
    // A page that does not exist makes at() throw, while a missing text gives nullptr. The pointer
    // looks into the page set itself, so do not keep it across a change to the set.
    for (const PageItem& item : pages.pages.at(size_t(page)).items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// A 100 mm page with 10 mm margins and a 10 mm footer leaves 70 mm for the bands.
class PagedReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.setPageSizeMm({100, 100});
        report.setMarginsMm({10, 10, 10, 10});
        // The source is still empty at this point. Tests add rows afterwards, which works because
        // the report reads them when prepare() runs.
        report.setDetailSource(&rows);
        addText(report.addBand(BandType::PageHeader, 10), QStringLiteral("PH"));
        addText(report.addBand(BandType::Title, 10), QStringLiteral("TITULO"));
        addText(report.addBand(BandType::ColumnHeader, 10), QStringLiteral("COL"));
        // The field asks for "name" although the column is called "NAME", so the expected r1, r2
        // lines also depend on column names matching regardless of case.
        report.addBand(BandType::Detail, 10).add<Field>(QStringLiteral("FNAME"), QRectF(0, 0, 0, 0), QString(), QStringLiteral("name"));
        addText(report.addBand(BandType::Summary, 10), QStringLiteral("FIN"));
        report.addBand(BandType::PageFooter, 10)
            .add<SysData>(QStringLiteral("PAGE"), QRectF(0, 0, 0, 0), SysData::Kind::PageNumber, QStringLiteral("Hoja "));
    }
    void addRows(int n)
    {
        for (int i = 1; i <= n; ++i)
            rows.addRow({QStringLiteral("r%1").arg(i)});
    }

    // Declared before the report that points to it, so it is destroyed after the report.
    MemoryDataSource rows{{QStringLiteral("NAME")}};
    Report report;
};

TEST_F(PagedReport, BandsComeInOrderWithOneDetailPerRow)
{
    addRows(3);
    report.prepare();
    // Seven bands of 10 mm fill the 70 mm exactly, with FIN at 70..80. A band that ends right at
    // the top of the footer still fits and must not cause a page break.
    ASSERT_EQ(report.pages().pageCount(), 1);
    EXPECT_EQ(report.pages().pageText(0), lines({"PH", "TITULO", "COL", "r1", "r2", "r3", "FIN", "Hoja 1"}));
    // The footer sits at the bottom margin whatever the content above it.
    EXPECT_DOUBLE_EQ(itemWithText(report.pages(), 0, QStringLiteral("Hoja 1"))->rect.top(), 80);
}

TEST_F(PagedReport, NoRowsStillGivesTitleAndSummary)
{
    report.prepare();
    EXPECT_EQ(report.pages().pageText(0), lines({"PH", "TITULO", "COL", "FIN", "Hoja 1"}));
}

TEST_F(PagedReport, DetailOverflowBreaksPagesRepeatingHeadersButNotTitle)
{
    // Page 1 holds 4 rows below the title, later pages 5; 14 rows fill three pages exactly,
    // so the summary needs a fourth.
    addRows(14);
    // A spy records only what is emitted after its creation, so both have to exist before
    // prepare() is called.
    QSignalSpy ready(&report, &Report::pageReady);
    QSignalSpy states(&report, &Report::stateChanged);
    report.prepare();

    const PageSet& pages = report.pages();
    ASSERT_EQ(pages.pageCount(), 4);
    EXPECT_EQ(pages.pageText(0), lines({"PH", "TITULO", "COL", "r1", "r2", "r3", "r4", "Hoja 1"}));
    EXPECT_EQ(pages.pageText(1), lines({"PH", "COL", "r5", "r6", "r7", "r8", "r9", "Hoja 2"}));
    EXPECT_EQ(pages.pageText(2), lines({"PH", "COL", "r10", "r11", "r12", "r13", "r14", "Hoja 3"}));
    EXPECT_EQ(pages.pageText(3), lines({"PH", "COL", "FIN", "Hoja 4"}));
    // The top margin, PH and COL take 10 mm each, which puts the first row of a later page at 30.
    EXPECT_DOUBLE_EQ(itemWithText(pages, 1, QStringLiteral("r5"))->rect.top(), 30);

    // One signal for each page, carrying a page number that counts from 1, whereas pageText()
    // counts from 0.
    ASSERT_EQ(ready.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ready.at(i).at(0).toInt(), i + 1);
    // The state changes once at the start and once at the end, not at each page break.
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states.at(0).at(0).value<Report::State>(), Report::State::Busy);
    EXPECT_EQ(states.at(1).at(0).value<Report::State>(), Report::State::Finished);
    EXPECT_EQ(report.state(), Report::State::Finished);
}

TEST_F(PagedReport, RunningAgainStartsFromTheFirstRow)
{
    addRows(2);
    report.prepare();
    // The second run has to drop the earlier pages, rewind the source and restart the page number.
    // Otherwise there would be extra pages, no rows, or a footer with another number than "Hoja
    // 1".
    report.prepare();
    EXPECT_EQ(report.pages().pageCount(), 1);
    EXPECT_EQ(report.pages().pageText(0), lines({"PH", "TITULO", "COL", "r1", "r2", "FIN", "Hoja 1"}));
}

TEST_F(PagedReport, BandTallerThanAPageIsPrintedOnceNotLoopedOver)
{
    addRows(2);
    // The field has an empty rectangle, so it grows with the band. At 500 mm no page can hold the
    // row, and breaking to a new page to find room for it would go on without end.
    report.band(BandType::Detail)->setHeight(500);
    report.prepare();
    // Each cut row uses up the rest of its page, so FIN finds no room on the second and needs a
    // third.
    ASSERT_EQ(report.pages().pageCount(), 3);
    // Cut at the footer, so it does not run into it.
    EXPECT_EQ(report.pages().pageText(0), lines({"PH", "TITULO", "COL", "r1", "Hoja 1"}));
    // r1 starts at 40, below three 10 mm bands, and ends at 80 instead of 540.
    EXPECT_DOUBLE_EQ(itemWithText(report.pages(), 0, QStringLiteral("r1"))->rect.bottom(), 80);
    EXPECT_EQ(report.pages().pageText(1), lines({"PH", "COL", "r2", "Hoja 2"}));
}

TEST(ReportGroups, KeyChangesCloseInnerGroupsAndSumPerGroup)
{
    MemoryDataSource rows({QStringLiteral("RUBRO"), QStringLiteral("SUB"), QStringLiteral("IMPORTE")});
    rows.addRow({QStringLiteral("A"), QStringLiteral("x"), 1.0});
    rows.addRow({QStringLiteral("A"), QStringLiteral("x"), 2.0});
    rows.addRow({QStringLiteral("A"), QStringLiteral("y"), 3.0});
    rows.addRow({QStringLiteral("B"), QStringLiteral("y"), 4.0}); // same SUB, but a new RUBRO
    rows.addRow({QStringLiteral("B"), QStringLiteral("y"), QVariant()}); // nulls add nothing
    Report report;
    // Margins leave 290 mm for bands of 5 mm each, so everything stays on one page and page breaks
    // do not disturb the expected order.
    report.setPageSizeMm({100, 300});
    report.setMarginsMm({5, 5, 5, 5});
    report.setDetailSource(&rows);
    report.addBand(BandType::Detail, 5).add<Field>(QStringLiteral("D"), QRectF(), QString(), QStringLiteral("IMPORTE"), Format::number(2));

    // Items stand at x 0, 10 and 30, and the page text joins those of one band with spaces, giving
    // "GF1 A 6.00". The column field in the footer is what reveals which row the footer reads.
    auto groupBands = [](Group& g, const QString& tag, const QString& column) {
        g.header.setHeight(5);
        g.footer.setHeight(5);
        addText(g.header, QStringLiteral("GH") + tag);
        g.header.add<Field>(QStringLiteral("H") + tag, QRectF(10, 0, 10, 5), QString(), column);
        addText(g.footer, QStringLiteral("GF") + tag);
        g.footer.add<Field>(QStringLiteral("F") + tag, QRectF(10, 0, 10, 5), QString(), column);
        g.footer.add<Expression>(QStringLiteral("S") + tag, QRectF(30, 0, 20, 5), Expression::Function::Sum, QStringLiteral("IMPORTE"));
    };
    groupBands(report.addGroup(QStringLiteral("RUBRO")), QStringLiteral("1"), QStringLiteral("RUBRO"));
    // Groups nest in the order they are added, so RUBRO has to come first. This one takes its key
    // from a function instead of a column name.
    groupBands(report.addGroup([](const Row& row) { return row.value(QStringLiteral("sub")); }), QStringLiteral("2"),
        QStringLiteral("SUB"));

    Band& summary = report.addBand(BandType::Summary, 5);
    addText(summary, QStringLiteral("TOTAL"));
    summary.add<Expression>(QStringLiteral("ST"), QRectF(30, 0, 20, 5), Expression::Function::Sum, QStringLiteral("IMPORTE"));
    // Count skips nulls just as the sum does: five rows, but only four amounts.
    summary.add<Expression>(QStringLiteral("SC"), QRectF(60, 0, 20, 5), Expression::Function::Count, QStringLiteral("IMPORTE"));

    // The fifth row has no amount, so its detail leaves no line between "4.00" and the inner
    // footer.
    report.prepare();
    // Footers show their group's last row, not the row that broke the group.
    EXPECT_EQ(report.pages().pageText(0),
        lines({"GH1 A", "GH2 x", "1.00", "2.00", "GF2 x 3.00", "GH2 y", "3.00", "GF2 y 3.00", "GF1 A 6.00",
            "GH1 B", "GH2 y", "4.00", "GF2 y 4.00", "GF1 B 4.00", "TOTAL 10.00 4"}));
}

// Two columns 10 mm apart on a 100 x 60 mm page with 10 mm margins: 35 mm each.
class ColumnReport : public ::testing::Test {
protected:
    // Ends by preparing the report, so a test only reads the result. Call it once per test,
    // because the rows add up in the shared source.
    void build(int rowCount, double detailHeight, bool header)
    {
        for (int i = 1; i <= rowCount; ++i)
            rows.addRow({i});
        report.setPageSizeMm({100, 60});
        report.setMarginsMm({10, 10, 10, 10});
        report.setColumns(2, 10);
        report.setDetailSource(&rows);
        if (header)
            addText(report.addBand(BandType::ColumnHeader, 10), QStringLiteral("COL"));
        report.addBand(BandType::Detail, detailHeight).add<Field>(QStringLiteral("N"), QRectF(), QString(), QStringLiteral("N"));
        addText(report.addBand(BandType::Summary, 5), QStringLiteral("FIN"));
        report.prepare();
    }
    QRectF rectOf(int page, const char* text) const
    {
        // A text that is not on the page gives an empty rectangle, so the comparison fails with a
        // message instead of dereferencing a null pointer.
        const PageItem* item = itemWithText(report.pages(), page, QString::fromUtf8(text));
        return item ? item->rect : QRectF();
    }

    MemoryDataSource rows{{QStringLiteral("N")}};
    Report report;
};

TEST_F(ColumnReport, DetailFlowsDownEachColumnThenToTheNextPage)
{
    // The 60 mm page less its margins leaves 40, and the header takes 10 of them. Rows 1 to 3 fill
    // the first column, 4 to 6 the second, and 7 and 8 go to the next page.
    build(8, 10, true); // three rows a column below the header
    ASSERT_EQ(report.pages().pageCount(), 2);
    struct Where {
        int page;
        const char* text;
        QRectF rect;
    };
    // The second column starts at 10 + 35 + 10 = 55. The header is 80 wide because it spans both
    // columns, not one.
    const Where expected[] = {
        {0, "COL", {10, 10, 80, 10}},
        {0, "1", {10, 20, 35, 10}},
        {0, "3", {10, 40, 35, 10}},
        {0, "4", {55, 20, 35, 10}},
        {0, "6", {55, 40, 35, 10}},
        {1, "7", {10, 20, 35, 10}},
        {1, "8", {10, 30, 35, 10}},
        {1, "FIN", {10, 40, 80, 5}}, // below the columns, across the page
    };
    for (const Where& w : expected)
        EXPECT_EQ(rectOf(w.page, w.text), w.rect) << w.text;
    EXPECT_EQ(itemWithText(report.pages(), 0, QStringLiteral("7")), nullptr);
}

TEST_F(ColumnReport, FullWidthBandAfterColumnsStartsBelowTheLongestColumn)
{
    // Without a header a column runs from 10 to 50. Two rows of 15 end at 40, and a third would
    // reach 55, so it moves to the second column.
    build(3, 15, false);
    // Column 1 holds rows 1 and 2 (10..40), column 2 row 3 (10..25): the summary goes at 40.
    EXPECT_EQ(rectOf(0, "3"), QRectF(55, 10, 35, 15));
    EXPECT_EQ(rectOf(0, "FIN"), QRectF(10, 40, 80, 5));
}

TEST(ReportMargins, PositionsAreMillimetresFromTheMarginsOnThePrintedPage)
{
    Report report;
    report.setPageSizeMm({80, 120});
    // The order is left, top, right, bottom: the label placed at 2, 1 lands at 2 + 7 = 9 and 1 + 5
    // = 6.
    report.setMarginsMm({7, 5, 3, 2});
    Band& title = report.addBand(BandType::Title, 20);
    title.add<Label>(QStringLiteral("A"), QRectF(2, 1, 30, 4), QStringLiteral("A"));
    auto& box = title.add<Shape>(QStringLiteral("BOX"), QRectF(0, 0, 10, 10), Shape::Kind::Rectangle);
    box.setBrush(Qt::black);
    // Without an outline the fill ends exactly at the rectangle, so no pen width spreads beyond
    // the edges sampled below.
    box.setPen(0, Qt::NoPen);
    report.prepare();
    EXPECT_EQ(itemWithText(report.pages(), 0, QStringLiteral("A"))->rect, QRectF(9, 6, 30, 4));

    // Painted at 10 dots a millimetre the box covers 70..170 by 50..150 and nothing left of it.
    const QImage image = report.pages().pageImage(0, 10);
    EXPECT_EQ(image.size(), QSize(800, 1200));
    // Both dark samples lie outside the label's area of 90..390 by 60..100 dots, so only the box
    // can have coloured them.
    EXPECT_EQ(image.pixelColor(75, 55), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(165, 145), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(65, 55), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(75, 45), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(175, 100), QColor(Qt::white));
}

} // namespace
