// Barcodes as a scanner reads them: pages rendered to PNG and read by zbarimg, through the page
// file and through PDF (rendered back by pdftoppm).

#include "TestSupport.h"
#include "report/BarcodePattern.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// What zbarimg reads from an image file: the decoded texts, one per line; empty when none.
QString scan(const QString& path)
{
    QProcess zbar;
    // --raw leaves just the decoded text without a symbology prefix and --quiet drops the summary,
    // so the output can be compared with the code itself. The three -S options turn on symbologies
    // whose cases expect their own digits back, such as twelve digits for UPC-A.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
        QStringLiteral("-Supca.enable"), QStringLiteral("-Supce.enable"), QStringLiteral("-Sean8.enable"), path});
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The exit code is left unchecked: reading no symbol is an expected outcome
    // for the refused codes.
    EXPECT_TRUE(zbar.waitForFinished(30000)) << "zbarimg did not run";
    // Removes the line end after the text. It would also remove blanks at either end of a code, so
    // a case must not start or end with one.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Prepares a report of one row and one barcode in its constructor, so a test can look at the page
// items or scan the page right away. The report keeps a pointer to the rows member, so use the
// object where it was built and don't copy it.
class BarcodeReport {
public:
    BarcodeReport(Symbology symbology, const QString& code)
    {
        rows.addRow({code});
        report.setPageSizeMm({120, 50});
        report.setMarginsMm({10, 10, 10, 10});
        report.setDetailSource(&rows);
        Band& detail = report.addBand(BandType::Detail, 20);
        auto& barcode = detail.add<Barcode>(QStringLiteral("QRBarcode"), QRectF(0, 0, 100, 20), QString(), QStringLiteral("CODFAB"));
        barcode.setSymbology(symbology);
        // An EAN-13 of 95 modules is then 95 * 0.3 = 28.5 mm wide, well inside the 100 mm box.
        barcode.setModuleWidth(0.3);
        report.prepare();
    }
    const Page& page() const { return report.pages().pages.at(0); }
    int bars() const
    {
        // Bars are separate filled rectangles, while the note for a refused code is text, so a
        // refused code counts 0.
        return int(std::count_if(page().items.begin(), page().items.end(),
            [](const PageItem& i) { return i.kind == PageItem::Kind::Rect; }));
    }
    QString scanned(const QString& dir) const
    {
        // The name is the same on each call, so within one directory a page replaces the one
        // scanned before it.
        const QString png = QDir(dir).filePath(QStringLiteral("page.png"));
        report.pages().pageImage(0, 10).save(png);
        return scan(png);
    }

    // Declared before the report so that it is destroyed after it, as the report points to it.
    MemoryDataSource rows{{QStringLiteral("CODFAB")}};
    Report report;
};

// One code and what a scanner should read back. The two texts differ where encoding adds
// something: 40156 as Codabar reads A40156A.
struct Case {
    Symbology symbology;
    const char* code;
    const char* scans; // null: the code does not fit and shows the note
};

// Check digits must be right for a code to be drawn. For 7790070318114 the odd places of the first
// twelve digits add up to 18 and the even ones to 26; 18 + 3 * 26 = 96, so the check digit is 4
// and the same code ending in 5 is refused. A new symbology needs at least one code that scans and
// one for each way it can be refused.
const Case cases[] = {
    {Symbology::Codabar, "A40156B", "A40156B"},
    {Symbology::Codabar, "40156", "A40156A"}, // start and stop added
    {Symbology::Codabar, "40x56", nullptr},
    {Symbology::Code128A, "ABC-123 $", "ABC-123 $"},
    {Symbology::Code128A, "Abc", nullptr},
    {Symbology::Code128B, "Yerba 1kg", "Yerba 1kg"},
    {Symbology::Code128B, "Ñandú", nullptr},
    {Symbology::Code128C, "00123456", "00123456"},
    {Symbology::Code128C, "12345", nullptr},
    {Symbology::Code128C, "12AB", nullptr},
    {Symbology::Interleaved2of5, "12345670", "12345670"},
    {Symbology::Interleaved2of5, "1234567", nullptr}, // zint would pad it with a zero
    {Symbology::Interleaved2of5, "12-34", nullptr},
    {Symbology::Code39, "ART-77 X", "ART-77 X"},
    {Symbology::Code39, "art77", nullptr}, // zint would turn it upper case
    {Symbology::Ean13, "7790070318114", "7790070318114"},
    {Symbology::Ean13, "7790070318115", nullptr}, // bad check digit
    {Symbology::Ean13, "779007031811", nullptr},  // zint would add the check digit
    {Symbology::Ean13, "00123", nullptr},         // zint would draw an add-on
    {Symbology::Ean13, "77900703181X4", nullptr},
    {Symbology::Ean8, "96385074", "96385074"},
    {Symbology::Ean8, "96385075", nullptr},
    {Symbology::Ean8, "9638507", nullptr},
    {Symbology::UpcA, "036000291452", "036000291452"},
    {Symbology::UpcA, "036000291453", nullptr},
    {Symbology::UpcA, "36000291452", nullptr},
    {Symbology::UpcE, "01234565", "01234565"},
    {Symbology::UpcE, "01234566", nullptr},
    {Symbology::UpcE, "21234565", nullptr}, // number system 2 does not exist
    {Symbology::UpcE, "1234565", nullptr},
};

// Runs the whole table through real rendering and a real reader, so it needs zbarimg on the path.
// A code is either drawn as bars with no text, or refused with text and no bars; a mixture of both
// fails.
TEST(Barcode, EachSymbologyScansAsTheCodeOrShowsTheNote)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        // Names the symbology and code in the output of a failure inside the loop, which would
        // otherwise show just the line.
        SCOPED_TRACE((symbologyCaption(c.symbology) + u' ' + code).toStdString());
        const BarcodeReport r(c.symbology, code);
        if (c.scans) {
            // A loose lower limit: it tells bars from an empty page without fixing the number for
            // each symbology.
            EXPECT_GT(r.bars(), 10);
            EXPECT_EQ(r.scanned(dir.path()), QString::fromUtf8(c.scans));
            EXPECT_TRUE(r.report.pages().pageText(0).isEmpty());
        } else {
            // A refused code still takes its place on the page: the code as given, then the note
            // naming the symbology, and nothing that zbarimg can read.
            EXPECT_EQ(r.bars(), 0);
            EXPECT_EQ(r.report.pages().pageText(0),
                QStringList({code, QStringLiteral("Código no válido para ") + symbologyCaption(c.symbology)}));
            EXPECT_EQ(r.scanned(dir.path()), QString());
        }
    }
}

// Compares the page with the encoder's own pattern for the same code, so the drawing is checked
// separately from the encoding.
TEST(Barcode, BarsFollowTheModuleWidthAndTheBoxHeight)
{
    const BarcodeReport r(Symbology::Ean13, QStringLiteral("7790070318114"));
    const BarcodePattern pattern = BarcodePattern::encode(Symbology::Ean13, QStringLiteral("7790070318114"));
    // EAN-13 has 3 guard modules, 42 for the left digits, 5 in the centre, 42 for the right digits
    // and 3 guard modules: 95.
    EXPECT_EQ(pattern.modules, 95);
    ASSERT_EQ(r.bars(), int(pattern.bars.size()));
    double right = 0;
    // The loop takes every item as a bar, so anything else on the page, such as text, would have
    // to meet the same checks. The top is the 10 mm margin and the height that of the box.
    for (const PageItem& item : r.page().items) {
        EXPECT_DOUBLE_EQ(item.rect.top(), 10);
        EXPECT_DOUBLE_EQ(item.rect.height(), 20);
        EXPECT_TRUE(item.brush.isValid());
        right = std::max(right, item.rect.right());
    }
    // 10 mm of margin plus 28.5 mm of modules gives 38.5. The tolerance absorbs rounding in the
    // sums of doubles.
    EXPECT_NEAR(right, 10 + 95 * 0.3, 1e-9); // the last module is a bar
}

TEST(Barcode, BarsAreKeptThroughThePageFileAndPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const BarcodeReport r(Symbology::Code128B, QStringLiteral("Cod 779-0070"));

    PageSet loaded;
    ASSERT_TRUE(r.report.pages().save(dir.filePath(QStringLiteral("labels.qrp"))));
    ASSERT_TRUE(loaded.load(dir.filePath(QStringLiteral("labels.qrp"))));
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(loaded.pages.at(0).items.size(), r.page().items.size());
    for (size_t i = 0; i < loaded.pages[0].items.size(); ++i) {
        EXPECT_EQ(loaded.pages[0].items[i].rect, r.page().items[i].rect);
        EXPECT_EQ(loaded.pages[0].items[i].brush, r.page().items[i].brush);
    }
    // The image comes from the loaded pages, not from the report, so the scan proves that the file
    // alone holds enough to redraw the bars.
    loaded.pageImage(0, 10).save(dir.filePath(QStringLiteral("loaded.png")));
    EXPECT_EQ(scan(dir.filePath(QStringLiteral("loaded.png"))), QStringLiteral("Cod 779-0070"));

    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    ASSERT_TRUE(r.report.pages().exportPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF writes an embedded bitmap as an object with this entry in readable form, so its
    // absence shows that the bars were not turned into an image.
    EXPECT_FALSE(file.readAll().contains("/Subtype /Image")) << "bars must stay vectors";
    QProcess render;
    // 254 dpi is 10 pixels per millimetre, so a 0.3 mm module covers 3 pixels. With -singlefile
    // the output is pdf.png, without a page number added to the name.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("254"),
        QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("pdf"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(scan(dir.filePath(QStringLiteral("pdf.png"))), QStringLiteral("Cod 779-0070"));
}

} // namespace
