// Barcode labels laid out as the two-column Letter label sheet (article, price hidden, an EAN-13 of
// the code 30 mm high at 0.2 mm a module, "Cod:" and the code) for N articles: the report generated
// and exported to PDF. The baseline is the same report with the barcode replaced by the code as text.
// Usage: bench_barcode_labels [articles=10000] [runs=3]; the best run of each is printed.
#include "report/BarcodePattern.h"
#include "report/Report.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

QString eanFor(int i)
{
    const QString body = QStringLiteral("779%1").arg(i, 9, 10, QLatin1Char('0'));
    return body + QString::number(report::eanCheckDigit(body));
}

struct Figures {
    double generateMs = 0;
    double pdfMs = 0;
    qint64 pdfBytes = 0;
    int pages = 0;
    double total() const { return generateMs + pdfMs; }
};

Figures run(report::DataSource& rows, bool barcode, const QString& pdf)
{
    using namespace report;
    Report r;
    r.setPageSizeMm({215.9, 279.4});
    r.setMarginsMm({10, 7.9, 6.2, 10.6});
    r.setColumns(2, 4.8);
    r.setDetailSource(&rows);
    Band& detail = r.addBand(BandType::Detail, 50);
    QFont small(QStringLiteral("DejaVu Sans"), 8);
    detail.add<Field>(QStringLiteral("ARTICULO"), QRectF(2, 1, 90, 4), QString(), QStringLiteral("ARTICULO")).setFont(small);
    if (barcode) {
        auto& bars = detail.add<Barcode>(QStringLiteral("QRBarcode"), QRectF(2, 7, 90, 30), QString(), QStringLiteral("CODFAB"));
        bars.setSymbology(Symbology::Ean13);
        bars.setModuleWidth(0.2);
    } else {
        detail.add<Field>(QStringLiteral("QRBarcode"), QRectF(2, 7, 90, 30), QString(), QStringLiteral("CODFAB"));
    }
    detail.add<Label>(QStringLiteral("QRLabel1"), QRectF(2, 40, 10, 4), QStringLiteral("Cod:")).setFont(small);
    detail.add<Field>(QStringLiteral("CODFAB"), QRectF(12, 40, 40, 4), QString(), QStringLiteral("CODFAB")).setFont(small);

    Figures f;
    const auto t0 = Clock::now();
    r.prepare();
    const auto t1 = Clock::now();
    r.pages().exportPdf(pdf);
    const auto t2 = Clock::now();
    f.generateMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    f.pdfMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    f.pdfBytes = QFile(pdf).size();
    f.pages = r.pages().pageCount();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articles = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    report::MemoryDataSource rows({QStringLiteral("ARTICULO"), QStringLiteral("CODFAB")});
    for (int i = 0; i < articles; ++i)
        rows.addRow({QStringLiteral("ARTICULO DE PRUEBA %1").arg(i), eanFor(i)});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));

    Figures best[2];
    for (int i = 0; i < runs; ++i)
        for (int barcode = 0; barcode < 2; ++barcode) { // interleaved, so both see the same machine state
            const Figures f = run(rows, barcode == 1, pdf);
            if (i == 0 || f.total() < best[barcode].total())
                best[barcode] = f;
        }
    std::printf("Labels for %d articles, best of %d runs\n", articles, runs);
    const char* names[2] = {"code as text (baseline)", "EAN-13 barcode"};
    for (int k = 0; k < 2; ++k)
        std::printf("  %-24s %5d pages  generate %8.1f ms  PDF %8.1f ms  total %8.1f ms  %8.1f KiB\n", names[k],
            best[k].pages, best[k].generateMs, best[k].pdfMs, best[k].total(), best[k].pdfBytes / 1024.0);
    std::printf("  ratio barcode / text: generate %.2fx  PDF %.2fx  total %.2fx (target within 2x)\n",
        best[1].generateMs / best[0].generateMs, best[1].pdfMs / best[0].pdfMs, best[1].total() / best[0].total());
    return 0;
}
