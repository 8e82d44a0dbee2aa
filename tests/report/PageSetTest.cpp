// Generated pages leaving the engine: PDF, printer, and the engine's own page file.

#include "ReportLines.h"
#include "report/Report.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace report;

namespace {

// Three pages holding every kind of item.
class GeneratedPages : public ::testing::Test {
protected:
    // The page is 60 mm high less 10 mm of margins; the 12 mm header leaves 38 mm, room for three
    // rows of 10 mm. Seven rows therefore make pages of 3, 3 and 1. Changing a height here changes
    // the page counts the tests below expect.
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a half-built report.
        ASSERT_TRUE(dir.isValid());
        for (int i = 1; i <= 7; ++i)
            rows.addRow({QStringLiteral("Artículo %1").arg(i), i * 1.5});
        report.setTitle(QStringLiteral("Listado de prueba"));
        report.setPageSizeMm({90, 60});
        report.setMarginsMm({5, 5, 5, 5});
        report.setDetailSource(&rows);
        // Bold, italic, the red colour, the right alignment, the dashed pen and the blue brush
        // give the page file attributes other than plain defaults, so losing one shows up in the
        // round trip.
        QFont bold(QStringLiteral("DejaVu Sans"), 9);
        bold.setBold(true);
        bold.setItalic(true);
        Band& header = report.addBand(BandType::PageHeader, 12);
        auto& title = header.add<Label>(QStringLiteral("T"), QRectF(0, 0, 0, 6), QStringLiteral("LISTADO"));
        title.setFont(bold);
        title.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        title.setColor(QColor(200, 0, 0));
        auto& dot = header.add<Shape>(QStringLiteral("C"), QRectF(0, 6, 5, 5), Shape::Kind::Circle);
        dot.setBrush(QColor(0, 0, 255));
        header.add<Shape>(QStringLiteral("R"), QRectF(10, 6, 5, 5), Shape::Kind::Rectangle).setPen(0.4, Qt::DashLine);
        header.add<Shape>(QStringLiteral("H"), QRectF(20, 6, 30, 5), Shape::Kind::HorizontalLine);
        QImage logo(QSize(12, 6), QImage::Format_ARGB32);
        logo.fill(QColor(0, 128, 0));
        header.add<Picture>(QStringLiteral("P"), QRectF(60, 6, 10, 5)).setImage(logo);
        Band& detail = report.addBand(BandType::Detail, 10);
        detail.add<Field>(QStringLiteral("N"), QRectF(0, 0, 50, 5), QString(), QStringLiteral("NOMBRE"));
        detail.add<Field>(QStringLiteral("I"), QRectF(50, 0, 30, 5), QString(), QStringLiteral("IMPORTE"), Format::number(2));
        // The pages exist once SetUp ends. Tests that export or save use them as they are; a row
        // added later appears after another run.
        report.prepare();
        ASSERT_EQ(report.pages().pageCount(), 3);
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    // Declared before the report, which keeps a pointer to it, so that it is destroyed later.
    MemoryDataSource rows{{QStringLiteral("NOMBRE"), QStringLiteral("IMPORTE")}};
    Report report;
};

// Counts pages by searching the raw bytes, which works while the page objects are written
// uncompressed.
int pdfPageCount(const QByteArray& pdf)
{
    // Page objects only, not the /Pages tree node.
    int count = 0;
    // The searched text is 11 characters long, so the byte at + 11 is the one right after it: an s
    // there means /Pages, which is skipped.
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++count;
    return count;
}

TEST_F(GeneratedPages, PdfExportWritesOnePdfPagePerReportPage)
{
    const QString file = path("listado.pdf");
    // The streamed message is evaluated just when the assertion fails; the export is then repeated
    // to get its error text.
    ASSERT_TRUE(report.pages().exportPdf(file)) << report.pages().exportPdf(file).error.toStdString();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(bytes), 3);
}

// Prints to a PDF file, so no real printer is needed and the output can be counted.
TEST_F(GeneratedPages, PrintingOnAPdfPrinterRunsTheReportAgainAndPrintsEveryPage)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("impreso.pdf"));
    // Added after SetUp made its pages, so it reaches the output only if print() runs the report
    // again. The pages become 3, 3 and 2 rows, and the new one lands on the third, index 2.
    rows.addRow({QStringLiteral("Uno más"), 1.0}); // 8 rows still fit in three pages
    const Result result = report.print(printer);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_TRUE(report.pages().pageText(2).contains(QStringLiteral("Uno más 1.00")));
    QFile pdf(path("impreso.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(pdf.readAll()), 3);
}

// Two different failures: a set without pages is refused as such, and a set with a page fails
// because its file cannot be created.
TEST(PageSetOutput, NothingToPrintOrExportIsAnError)
{
    const PageSet empty;
    QPrinter printer;
    EXPECT_FALSE(empty.print(printer));
    EXPECT_FALSE(empty.exportPdf(QStringLiteral("/nonexistent/x.pdf")));
    PageSet one;
    // One page without items is enough to get past the check for an empty set, so the error that
    // comes back is the one about the file.
    one.pages.emplace_back();
    const Result unwritable = one.exportPdf(QStringLiteral("/nonexistent/dir/x.pdf"));
    EXPECT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.error.startsWith(QStringLiteral("No se puede crear el archivo PDF")));
}

// Compares first what was stored, then what is drawn from it. The item checks point to the
// attribute that was lost, and the images catch differences they do not name, such as the font
// size.
TEST_F(GeneratedPages, PageFileRoundTripKeepsEveryPageAsDrawn)
{
    const QString file = path("listado.qrp");
    ASSERT_TRUE(report.pages().save(file));
    PageSet loaded;
    const Result result = loaded.load(file);
    ASSERT_TRUE(result) << result.error.toStdString();

    const PageSet& original = report.pages();
    EXPECT_EQ(loaded.title, original.title);
    EXPECT_EQ(loaded.pageSizeMm, original.pageSizeMm);
    EXPECT_EQ(loaded.text(), original.text());
    ASSERT_EQ(loaded.pageCount(), original.pageCount());
    for (int p = 0; p < original.pageCount(); ++p) {
        const auto& a = original.pages[size_t(p)].items;
        const auto& b = loaded.pages[size_t(p)].items;
        // Fatal, because the loop below reads both lists at the same index.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].kind, b[i].kind);
            EXPECT_EQ(a[i].rect, b[i].rect);
            EXPECT_EQ(a[i].font.family(), b[i].font.family());
            EXPECT_EQ(a[i].font.bold(), b[i].font.bold());
            EXPECT_EQ(a[i].font.italic(), b[i].font.italic());
            EXPECT_EQ(a[i].alignment, b[i].alignment);
            EXPECT_EQ(a[i].color, b[i].color);
            EXPECT_EQ(a[i].penStyle, b[i].penStyle);
            EXPECT_EQ(a[i].brush, b[i].brush);
        }
        // Drawn the same, pixel for pixel.
        EXPECT_EQ(loaded.pageImage(p, 4), original.pageImage(p, 4)) << "page " << p + 1;
    }
}

// Rewrites the body of a valid file and signs it again, as a hostile file would.
QByteArray resigned(QByteArray file, const std::function<void(QByteArray&)>& edit)
{
    // The layout is 8 leading bytes, a 2-byte version, a 4-byte body length, the body, and the 16
    // bytes of its MD5. The body is what remains between the 14 bytes in front and the 16 at the
    // end.
    const int head = 8 + 2 + 4;
    QByteArray body = file.mid(head, file.size() - head - 16);
    edit(body);
    QByteArray out = file.left(8 + 2);
    // Length and digest are computed from the edited body, so an edit may change its size and the
    // file still passes both checks. What is then refused is refused for its content.
    quint32 length = qToBigEndian(quint32(body.size()));
    out.append(reinterpret_cast<const char*>(&length), 4);
    out.append(body);
    out.append(QCryptographicHash::hash(body, QCryptographicHash::Md5));
    return out;
}

// Overwrites four bytes in place with the big-endian value; the size stays the same as long as all
// four lie inside the array.
void putU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    const quint32 be = qToBigEndian(value);
    bytes.replace(at, 4, reinterpret_cast<const char*>(&be), 4);
}

// The cases fall in two groups: bytes broken from outside, which the header, length or digest
// should reveal, and bodies with a correct digest, which the reading of the content itself must
// refuse.
TEST_F(GeneratedPages, DamagedPageFilesAreRefusedAndTheLoadedPagesKept)
{
    const QByteArray good = report.pages().toBytes();
    // Body: title (length + UTF-8), two doubles, the page count, the first page's item count,
    // then the first item: kind and four doubles, then its text's length.
    const qsizetype pageCountAt = 4 + report.title().toUtf8().size() + 16;
    // The title takes 17 bytes, so the page count is at 4 + 17 + 16 = 37 and the first text length
    // at 37 + 41 = 78. The item kind lies at 45 and its first double at 46. These offsets must
    // follow any change to the body layout or to the first item of the page.
    const qsizetype firstTextAt = pageCountAt + 4 + 4 + 1 + 32;

    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    QByteArray wrongVersion = good;
    // Byte 9 is the low byte of the big-endian version, so the file now claims version 2, the
    // number the message must show.
    wrongVersion[9] = 2;
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x20);
    // The header-only case keeps 12 bytes and so ends halfway through the length field. A page
    // count of 0xFFFFFFFF must be refused by what the file holds, a count of 1 because bytes are
    // left over, and eight 0xFF bytes because they read as a NaN.
    const Case cases[] = {
        {"empty", QByteArray(), "no es un reporte"},
        {"other file", QByteArray("%PDF-1.4 not ours"), "no es un reporte"},
        {"header only", good.left(12), "dañado"},
        {"truncated", good.left(good.size() / 2), "dañado"},
        {"extra bytes", good + "x", "dañado"},
        {"one bit changed", flipped, "dañado"},
        {"newer version", wrongVersion, "versión (2)"},
        {"huge page count", resigned(good, [&](QByteArray& b) { putU32(b, pageCountAt, 0xFFFFFFFFu); }), "dañado"},
        {"fewer pages than stored", resigned(good, [&](QByteArray& b) { putU32(b, pageCountAt, 1); }), "dañado"},
        {"text longer than the file", resigned(good, [&](QByteArray& b) { putU32(b, firstTextAt, 0x7FFFFFF0u); }), "dañado"},
        {"unknown item kind", resigned(good, [&](QByteArray& b) { b[pageCountAt + 8] = 99; }), "dañado"},
        {"coordinate not a number", resigned(good, [&](QByteArray& b) { b.replace(pageCountAt + 9, 8, QByteArray(8, '\xFF')); }), "dañado"},
    };
    // Starts with good pages and goes through all the cases, so a failed load that clears or
    // partly replaces them is noticed.
    PageSet target;
    ASSERT_TRUE(target.fromBytes(good));
    for (const Case& c : cases) {
        const Result result = target.fromBytes(c.bytes);
        EXPECT_FALSE(result) << c.what;
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.message))) << c.what << ": " << result.error.toStdString();
        EXPECT_EQ(target.pageCount(), 3) << c.what;
        EXPECT_EQ(target.text(), report.pages().text()) << c.what;
    }
    // A valid signed edit is read back, so the cases above fail for what they break.
    const QByteArray same = resigned(good, [](QByteArray&) {});
    EXPECT_TRUE(target.fromBytes(same));
}

// The load message is compared whole and includes the path; of the save message just the start is
// fixed, so more may follow it.
TEST(PageFile, MissingOrUnwritableFilesGiveAMessage)
{
    PageSet pages;
    const Result missing = pages.load(QStringLiteral("/nonexistent/listado.qrp"));
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, QStringLiteral("No se puede abrir el archivo: /nonexistent/listado.qrp"));
    const Result unwritable = pages.save(QStringLiteral("/nonexistent/dir/listado.qrp"));
    EXPECT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.error.startsWith(QStringLiteral("No se puede guardar el reporte en /nonexistent/dir/listado.qrp")));
}

} // namespace
