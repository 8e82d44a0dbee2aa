// Barcode labels as "&Aceptar" makes them: N marked articles of a fresh embedded database selected by
// "PRECIOS ACTUALIZADOS" into the label window's own dataset, the barcode label report (Letter, two
// columns, an EAN-13 of the code 30 mm high at 0.2 mm a module) generated and exported to PDF. The
// baseline is the same report over the same rows with the barcode hidden and the code printed as text
// in its place. Runs alternate, so both see the same machine state; the best run of each is printed.
// Usage: bench_barcode_labels [articles=10000] [runs=3]
#include "LabelOutput.h"
#include "TQRStock00.h"
#include "report/BarcodePattern.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double generateMs = 0;
    double pdfMs = 0;
    qint64 pdfBytes = 0;
    int pages = 0;
    double total() const { return generateMs + pdfMs; }
};

void fill(db::Connection& conn, int articles)
{
    db::Transaction w(conn, db::LockWait::Wait);
    db::Query q(w, QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN, IMPRIME_ETIQUETA) "
                                  "values (:id, :codfab, :articulo, :artzip, :prun, 1)"));
    for (int id = 1; id <= articles; ++id) {
        const QString body = QStringLiteral("779%1").arg(id, 9, 10, QLatin1Char('0'));
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("codfab"), body + QString::number(report::eanCheckDigit(body)));
        q.setParam(QStringLiteral("articulo"), QStringLiteral("ARTICULO DE PRUEBA NUMERO %1").arg(id));
        q.setParam(QStringLiteral("artzip"), QStringLiteral("ART. %1").arg(id));
        q.setParam(QStringLiteral("prun"), 100.0 + id % 900);
        q.exec();
    }
    w.commit();
}

Figures run(report::Report& labels, const QString& pdf)
{
    Figures f;
    const auto t0 = Clock::now();
    labels.prepare();
    const auto t1 = Clock::now();
    labels.pages().exportPdf(pdf);
    const auto t2 = Clock::now();
    f.generateMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    f.pdfMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    f.pdfBytes = QFile(pdf).size();
    f.pages = labels.pages().pageCount();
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

    QTemporaryDir dir;
    try {
        schema::CreateOptions options;
        options.database = dir.filePath(QStringLiteral("bench.fdb"));
        options.password = QStringLiteral("masterkey");
        options.adminCode = QStringLiteral("Caja-bench1");
        auto conn = schema::createDatabase(options);
        fill(*conn, articles);

        std::unique_ptr<db::Transaction> tr = std::make_unique<db::Transaction>(*conn, db::LockWait::Wait);
        data::Session session([&tr] { return tr.get(); });
        backoffice::LabelOutput output(session);
        backoffice::LabelOutput::Request marked;
        marked.filter = int(backoffice::LabelSelection::filterItems().indexOf(QStringLiteral("PRECIOS ACTUALIZADOS")));
        const auto s0 = Clock::now();
        if (const auto error = output.filter(marked)) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        const double selectMs = std::chrono::duration<double, std::milli>(Clock::now() - s0).count();

        backoffice::TQRStock00& barcodes = output.QRStock00;
        barcodes.setBarcodeLabels(true);
        // The same report, the code as text where the barcode was.
        backoffice::TQRStock00 text;
        text.setBarcodeLabels(true);
        text.setDetailSource(barcodes.detailSource());
        text.QRBarcode->setVisible(false);
        text.band(report::BandType::Detail)
            ->add<report::Field>(QStringLiteral("QRCodigo"), text.QRBarcode->geometry(), QString(), QStringLiteral("CODFAB"));

        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        Figures best[2];
        for (int i = 0; i < runs; ++i)
            for (int k = 0; k < 2; ++k) {
                const Figures f = run(k == 0 ? static_cast<report::Report&>(text) : barcodes, pdf);
                if (i == 0 || f.total() < best[k].total())
                    best[k] = f;
            }
        std::printf("Labels for %d marked articles (selected into the window's dataset in %.1f ms), best of %d runs\n",
            articles, selectMs, runs);
        const char* names[2] = {"code as text (baseline)", "EAN-13 barcode"};
        for (int k = 0; k < 2; ++k)
            std::printf("  %-24s %5d pages  generate %8.1f ms  PDF %8.1f ms  total %8.1f ms  %8.1f KiB\n", names[k],
                best[k].pages, best[k].generateMs, best[k].pdfMs, best[k].total(), best[k].pdfBytes / 1024.0);
        std::printf("  ratio barcode / text: generate %.2fx  PDF %.2fx  total %.2fx (target: within 2x)\n",
            best[1].generateMs / best[0].generateMs, best[1].pdfMs / best[0].pdfMs, best[1].total() / best[0].total());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
