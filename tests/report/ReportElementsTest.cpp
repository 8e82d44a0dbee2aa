// What elements put on the page: fields of several sources, labels set from code, system data,
// frames, pictures from blobs, and the barcode placeholder.

#include "ReportLines.h"
#include "report/Report.h"
#include "ui/Clock.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace report;

namespace {

// A sale ticket in the manner of the till's: company from a one-row table, lines from the sale.
class TicketReport : public ::testing::Test {
protected:
    // The page leaves 77.2 - 4 = 73.2 mm of width. The bands take 24 + 2 * 7.1 + 38.3 = 76.5 mm of
    // height, so the ticket fits on one page and the tests look at page 0 alone.
    void SetUp() override
    {
        company.addRow({QStringLiteral("ALMACÉN LA ESTRELLA"), QStringLiteral("Belgrano 12")});
        sale.addRow({7, QStringLiteral("YERBA 1KG"), 2.0, 1500.0, 100.0, 3050.0});
        sale.addRow({7, QStringLiteral("AZUCAR"), 1.0, 900.0, 100.0, 3050.0});

        report.setPageSizeMm({77.2, 195.1});
        report.setMarginsMm({2, 2, 2, 2});
        // The name given here is how an element can address the detail rows. Other sources are
        // added under names of their own and supply data without driving the detail band.
        report.setDetailSource(&sale, QStringLiteral("QDET"));
        report.addSource(QStringLiteral("EMPRESAS"), &company);
        // A fixed clock makes the printed date and time predictable; it must be in place before
        // prepare(), which puts them on the page.
        ui::Clock::setInstance(std::make_unique<ui::FixedClock>(QDateTime(QDate(2026, 12, 21), QTime(10, 30, 5))));

        Band& title = report.addBand(BandType::Title, 24);
        auto& name = title.add<Field>(QStringLiteral("QRDBText1"), QRectF(0, 0, 0, 5), QStringLiteral("EMPRESAS"), QStringLiteral("NOMBRE"));
        name.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The source name is in lower case on purpose, while it was added as EMPRESAS: the lookup
        // ignores case.
        title.add<Field>(QStringLiteral("QRDBText2"), QRectF(0.7, 5, 40, 4), QStringLiteral("empresas"), QStringLiteral("DOMICILIO"));
        title.add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 10, 10, 4), QStringLiteral("Fecha:"));
        title.add<SysData>(QStringLiteral("QRSysData1"), QRectF(17.7, 10, 40, 4), SysData::Kind::DateTime);
        title.add<Label>(QStringLiteral("QRLabel2"), QRectF(0, 15, 9, 4), QStringLiteral("Nº:"));
        title.add<Field>(QStringLiteral("QRDBText3"), QRectF(9.8, 15, 20, 4), QStringLiteral("QDET"), QStringLiteral("NRO"));
        // Has no text until a test sets one through label().
        title.add<Label>(QStringLiteral("QRLabelMsg"), QRectF(40, 15, 30, 4));

        Band& detail = report.addBand(BandType::Detail, 7.1);
        detail.add<Field>(QStringLiteral("ART"), QRectF(1.8, 0, 42.4, 4), QString(), QStringLiteral("ARTZIP"));
        detail.add<Field>(QStringLiteral("CANT"), QRectF(44.5, 0, 7.6, 4), QString(), QStringLiteral("CANTIDAD"), Format::number(2));
        auto& price = detail.add<Field>(QStringLiteral("PRUN"), QRectF(49.8, 0, 10.7, 4), QString(), QStringLiteral("PRUN"), Format::number(2));
        price.setAlignment(Qt::AlignRight | Qt::AlignTop);

        Band& summary = report.addBand(BandType::Summary, 38.3);
        summary.setFrame(Frame::all(Qt::DotLine));
        summary.add<Label>(QStringLiteral("QRLabel9"), QRectF(0, 0, 40, 4), QStringLiteral("Total:"));
        summary.add<Field>(QStringLiteral("QRDBText9"), QRectF(43.5, 0, 28, 4), QString(), QStringLiteral("TOTAL"), Format::number(2));
    }

    // The sources are declared before the report that points to them, so they outlive it.
    MemoryDataSource company{{QStringLiteral("NOMBRE"), QStringLiteral("DOMICILIO")}};
    MemoryDataSource sale{{QStringLiteral("NRO"), QStringLiteral("ARTZIP"), QStringLiteral("CANTIDAD"), QStringLiteral("PRUN"),
        QStringLiteral("DESCUENTO"), QStringLiteral("TOTAL")}};
    Report report;
};

TEST_F(TicketReport, TextShowsEverySourceTheClockAndLabelsSetFromCode)
{
    ASSERT_NE(report.label(QStringLiteral("qrlabelmsg")), nullptr);
    report.label(QStringLiteral("QRLabelMsg"))->setText(QStringLiteral("COPIA"));
    report.prepare();
    // Elements at the same height join into one line from left to right: the label, the number and
    // the message at 15 mm become "Nº: 7 COPIA".
    EXPECT_EQ(report.pages().pageText(0),
        lines({"ALMACÉN LA ESTRELLA", "Belgrano 12", "Fecha: 21/12/2026 10:30:05", "Nº: 7 COPIA",
            "YERBA 1KG 2.00 1500.00", "AZUCAR 1.00 900.00", "Total: 3050.00"}));
    EXPECT_EQ(report.pages().pageSizeMm, QSizeF(77.2, 195.1));
}

// Sets a font at all three levels and checks one element for each. The article field has no font
// of its own and its band has none, so it falls back to the report's.
TEST_F(TicketReport, FontsComeFromTheElementElseItsBandElseTheReport)
{
    report.setFont(QFont(QStringLiteral("Courier New"), 8));
    QFont lucida(QStringLiteral("Lucida Console"), 9);
    lucida.setBold(true);
    report.band(BandType::Summary)->setFont(lucida);
    QFont arial(QStringLiteral("Arial"), 12);
    arial.setBold(true);
    report.element(QStringLiteral("QRDBText1"))->setFont(arial);
    report.prepare();
    // Finds the first item with exactly this text. If there is none, the failure is recorded and a
    // default font returned, so the test goes on instead of reading a missing item.
    auto fontOf = [&](const QString& text) {
        for (const PageItem& item : report.pages().pages[0].items)
            if (item.text == text)
                return item.font;
        ADD_FAILURE() << text.toStdString();
        return QFont();
    };
    EXPECT_EQ(fontOf(QStringLiteral("ALMACÉN LA ESTRELLA")), arial);
    EXPECT_EQ(fontOf(QStringLiteral("YERBA 1KG")), QFont(QStringLiteral("Courier New"), 8));
    EXPECT_EQ(fontOf(QStringLiteral("Total:")), lucida);
}

TEST_F(TicketReport, SummaryFrameIsDottedOnAllSidesOfTheBand)
{
    report.prepare();
    // Summary band from y = 2 + 24 + 2 * 7.1 across 73.2 mm.
    const QRectF band(2, 40.2, 73.2, 38.3);
    std::vector<QRectF> dotted;
    for (const PageItem& item : report.pages().pages[0].items)
        if (item.kind == PageItem::Kind::Line && item.penStyle == Qt::DotLine)
            dotted.push_back(item.rect);
    // Fatal, because the checks below use indexes 0 to 3. They also fix the order in which the
    // sides are drawn: top, bottom, left, right.
    ASSERT_EQ(dotted.size(), 4u);
    // Compares edges with a tolerance, as the band's position comes from adding doubles. A line is
    // kept as a rectangle without height or width, spanned by its two end points.
    auto near = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.left() - b.left()) < 1e-9 && std::abs(a.top() - b.top()) < 1e-9
            && std::abs(a.right() - b.right()) < 1e-9 && std::abs(a.bottom() - b.bottom()) < 1e-9;
    };
    EXPECT_TRUE(near(dotted[0], QRectF(band.topLeft(), band.topRight())));
    EXPECT_TRUE(near(dotted[1], QRectF(band.bottomLeft(), band.bottomRight())));
    EXPECT_TRUE(near(dotted[2], QRectF(band.topLeft(), band.bottomLeft())));
    EXPECT_TRUE(near(dotted[3], QRectF(band.topRight(), band.bottomRight())));
}

// A failure of the data must reach the caller as the same exception, and the report must not be
// left in its running state, or a later run could be refused.
TEST_F(TicketReport, ASourceErrorPropagatesAndLeavesTheReportReady)
{
    class Failing : public MemoryDataSource {
    public:
        using MemoryDataSource::MemoryDataSource;
        // Fails when the run rewinds its rows, before any of them is read.
        void restart() override { throw std::runtime_error("lost connection"); }
    } failing{{QStringLiteral("NRO")}};
    report.setDetailSource(&failing, QStringLiteral("QDET"));
    EXPECT_THROW(report.prepare(), std::runtime_error);
    EXPECT_EQ(report.state(), Report::State::Ready);
}

// The report has no detail source; a title band alone is enough for a page.
TEST(ReportElements, ElementFrameDrawsOnlyItsChosenSides)
{
    Report report;
    report.setMarginsMm({0, 0, 0, 0});
    auto& label = report.addBand(BandType::Title, 10).add<Label>(QStringLiteral("L"), QRectF(5, 2, 20, 6), QStringLiteral("x"));
    Frame frame;
    frame.bottom = true;
    frame.left = true;
    frame.width = 0.5;
    label.setFrame(frame);
    report.prepare();
    std::vector<PageItem> frameLines;
    for (const PageItem& item : report.pages().pages[0].items)
        if (item.kind == PageItem::Kind::Line)
            frameLines.push_back(item);
    ASSERT_EQ(frameLines.size(), 2u);
    // With zero margins the label box goes from (5, 2) to (25, 8): the bottom side lies at y = 8
    // from x = 5 to 25, the left side at x = 5 from y = 2 to 8.
    EXPECT_EQ(frameLines[0].rect, QRectF(QPointF(5, 8), QPointF(25, 8)));
    EXPECT_EQ(frameLines[1].rect, QRectF(QPointF(5, 2), QPointF(5, 8)));
    EXPECT_DOUBLE_EQ(frameLines[0].penWidth, 0.5);
}

// Encodes an image of one colour as PNG in memory, the form in which a picture arrives from a blob
// field. The buffer writes straight into the returned array.
QByteArray pngOf(QColor color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Covers a picture read from a row and one set by code. The three rows hold a valid image, bytes
// that are no image and a null; the last two must leave their places empty without stopping the
// run.
TEST(ReportElements, PicturesComeFromBlobBytesOrFromCode)
{
    MemoryDataSource rows({QStringLiteral("FOTO")});
    rows.addRow({pngOf(Qt::red, {8, 4})});
    rows.addRow({QByteArray("not an image")});
    rows.addRow({QVariant()});
    Report report;
    report.setMarginsMm({10, 10, 10, 10});
    report.setDetailSource(&rows);
    auto& bound = report.addBand(BandType::Detail, 20).add<Picture>(QStringLiteral("IMG"), QRectF(1, 1, 30, 15));
    bound.bindTo(QString(), QStringLiteral("FOTO"));
    // The small image has to fill the whole box. Both have a ratio of 2 to 1, so this does not
    // show what happens to other proportions.
    bound.setStretch(true);
    // Added after the detail band, yet printed above it: the place on the page follows the band
    // type, not the order of the calls.
    auto& logo = report.addBand(BandType::Title, 10).add<Picture>(QStringLiteral("LOGO"), QRectF(0, 0, 50, 10));
    EXPECT_FALSE(logo.setImageData(QByteArray("garbage")));
    ASSERT_TRUE(logo.setImageData(pngOf(Qt::blue, {96, 19}))); // 96 dpi: 25.4 mm wide, about 5 mm high
    logo.setCenter(true);
    report.prepare();

    std::vector<PageItem> images;
    for (const PageItem& item : report.pages().pages[0].items)
        if (item.kind == PageItem::Kind::Image)
            images.push_back(item);
    ASSERT_EQ(images.size(), 2u); // rows without a picture draw nothing
    // 96 pixels at 96 dpi are one inch, 25.4 mm. The centre of the 50 by 10 mm box lies 25 and 5
    // mm from the margin corner.
    EXPECT_NEAR(images[0].rect.width(), 25.4, 0.01);
    EXPECT_NEAR(images[0].rect.center().x(), 10 + 25, 0.01);
    EXPECT_NEAR(images[0].rect.center().y(), 10 + 5, 0.01);
    EXPECT_EQ(images[0].image.pixelColor(0, 0), QColor(Qt::blue));
    // Left is 10 of margin + 1, top 10 of margin + 10 of title + 1. The image keeps its 8 by 4
    // pixels, so stretching changes the rectangle and not the stored picture.
    EXPECT_EQ(images[1].rect, QRectF(11, 21, 30, 15));
    EXPECT_EQ(images[1].image.size(), QSize(8, 4));
    EXPECT_EQ(images[1].image.pixelColor(3, 3), QColor(Qt::red));
}

// An image that is neither stretched nor smaller than its box loses what lies outside, so nothing
// is drawn over neighbouring elements.
TEST(ReportElements, PictureLargerThanItsBoxIsCutToTheBox)
{
    Report report;
    report.setMarginsMm({0, 0, 0, 0});
    auto& picture = report.addBand(BandType::Title, 50).add<Picture>(QStringLiteral("P"), QRectF(0, 0, 10, 10));
    // Just the size matters here, so the pixels are left unset.
    picture.setImage(QImage(QSize(378, 378), QImage::Format_RGB32)); // 100 mm at 96 dpi
    report.prepare();
    const PageItem& item = report.pages().pages[0].items.at(0);
    EXPECT_EQ(item.rect, QRectF(0, 0, 10, 10));
    // The 10 mm box is 10 / 25.4 * 96 = 37.8 pixels wide, hence 38, give or take one for rounding.
    // Scaling the picture down would have kept all 378.
    EXPECT_NEAR(item.image.width(), 38, 1);
}

// Barcodes are drawn by their own layer, which does not exist yet: the element keeps its value
// and draws nothing.
TEST(ReportElements, BarcodeKeepsItsValueButDrawsNothingYet)
{
    MemoryDataSource rows({QStringLiteral("CODIGO")});
    rows.addRow({QStringLiteral("7790001000012")});
    Report report;
    report.setDetailSource(&rows);
    Band& detail = report.addBand(BandType::Detail, 15);
    auto& barcode = detail.add<Barcode>(QStringLiteral("BAR"), QRectF(0, 0, 40, 12), QString(), QStringLiteral("CODIGO"));
    report.prepare();
    EXPECT_TRUE(report.pages().pages.at(0).items.empty());
    // The run has already gone through the rows, so the source is rewound and moved to its first
    // row before that row is captured.
    const Row row = [&] {
        rows.restart();
        rows.next();
        return Row::capture(rows);
    }();
    // Built by hand to ask the element for its value outside a run.
    PrintContext context{report, row, 1, 1, {}, {}, {}};
    EXPECT_EQ(barcode.value(context), QStringLiteral("7790001000012"));
    // The lookup gives back the element of that name as its own class, the same object that add()
    // returned.
    EXPECT_EQ(report.find<Barcode>(QStringLiteral("BAR")), &barcode);
}

} // namespace
