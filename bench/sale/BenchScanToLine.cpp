// Scan-to-line on the sale screen's real widgets (offscreen) over a fresh embedded database of 100,000
// articles, the virtual printers in memory. Each scan is timed from the barcode typed in Ecod to the row
// in Grid1 and the item in the Ostrak journal, that is until the entry empties Ecod, before the 2 ms pause
// that ends every entry (the whole entry with its pause is printed too). The raw lookups run interleaved
// with the scans, so both see the same cache. The till keeps its lookup statement prepared for the life of
// its transaction, so the baseline is the same select prepared once; the select prepared for each lookup
// is printed beside it. The entry works on the real sale state, whose model Grid1 and MiniGrid1 show as
// the till's form sets them up; the state's and the model's signals note when each step was reached.
#include "db/Database.h"
#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualOstrak.h"
#include "sale/SaleLineEntry.h"
#include "sale/SaleLinesModel.h"
#include "sale/SaleState.h"
#include "schema/Schema.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 100000;
constexpr int kDefaultScans = 10000;
constexpr int kWarmUp = 500;
constexpr int kLinesPerSale = 300; // a new ticket and empty grids after so many lines (outside the timing)
constexpr int kEdgeLines = 10;     // the first and the last lines of a sale, compared

// The till's lookup, word for word, and the bare barcode select.
const QString kColumns = QStringLiteral(
    "ID, CODFAB, BARCODE, ARTICULO, ARTZIP, PRUN, PRUN2, PRUN3, COSTO_IVA, PIVA, IMPINT, PESABLE, OFERTA, "
    "CANT_MIN_OFERTA, DESCUENTO, CANT_MIN_OFERTA_2, OFERTA2, CANT_MIN_OFERTA_3, OFERTA3");
const QString kTillSql = QStringLiteral("select %1 from ARTICULOS where (CODFAB = cast(:bar as varchar(20))) or "
                                        "(BARCODE = cast(:bar as varchar(20)))")
                             .arg(kColumns);
const QString kBarcodeSql = QStringLiteral("select %1 from ARTICULOS where BARCODE = :bar").arg(kColumns);

QString barcodeOf(int id) { return QStringLiteral("779%1").arg(id, 10, 10, QLatin1Char('0')); }

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Stats {
    double median = 0, p99 = 0;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.99)};
}

void fill(db::Connection& conn)
{
    db::Transaction w(conn, db::LockWait::Wait);
    db::Query q(w, QStringLiteral("insert into ARTICULOS (ID, CODFAB, BARCODE, ARTICULO, ARTZIP, PRUN, PRUN2, PRUN3, "
                                  "COSTO, PIVA, IMPINT, PESABLE, OFERTA, CANT_MIN_OFERTA, DESCUENTO) values (:id, :codfab, "
                                  ":barcode, :articulo, :artzip, :prun, :prun2, :prun3, :costo, :piva, 0, 0, :oferta, "
                                  ":cmin, :descuento)"));
    const double rates[] = {21.0, 10.5, 0.0, 27.0};
    for (int id = 1; id <= kRows; ++id) {
        const double price = 1.0 + (id % 800) / 100.0; // under 9: 300 lines stay below the bench's maximum total
        const bool offer = id % 10 == 0;               // one in ten on offer from the first unit
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("codfab"), QStringLiteral("A%1").arg(id));
        q.setParam(QStringLiteral("barcode"), barcodeOf(id));
        q.setParam(QStringLiteral("articulo"), QStringLiteral("Articulo de prueba numero %1").arg(id));
        q.setParam(QStringLiteral("artzip"), QStringLiteral("Art. %1").arg(id));
        q.setParam(QStringLiteral("prun"), price);
        q.setParam(QStringLiteral("prun2"), price * 1.1);
        q.setParam(QStringLiteral("prun3"), price * 1.2);
        q.setParam(QStringLiteral("costo"), price * 0.6);
        q.setParam(QStringLiteral("piva"), rates[id % 4]);
        q.setParam(QStringLiteral("oferta"), offer ? 1 : 0);
        q.setParam(QStringLiteral("cmin"), offer ? 1 : 0);
        q.setParam(QStringLiteral("descuento"), offer ? 5.0 : 0.0);
        q.exec();
    }
    w.commit();
}

// One row read column by column, as a caller of the client library would.
int readRow(db::Query& q)
{
    int n = 0;
    if (q.next())
        for (int c = 0; c < q.columnCount(); ++c)
            n += q.value(c).isValid() ? 1 : 0;
    return n;
}

// The moment each step of an entry was reached.
struct Moments {
    Clock::time_point found, printed, inGrid, done;
};

struct Till {
    QWidget window;
    sale::SaleState state;
    QTableView Grid1, MiniGrid1;
    Moments at;
    sale::SaleSettings settings;
    ui::ScriptedDialogService dialogs;

    Till()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&Grid1);
        layout->addWidget(&MiniGrid1);
        // As the till's form: no row numbers, whole rows selected, the line's hidden fields hidden.
        sale::SaleLinesModel& model = state.lines();
        Grid1.setModel(&model);
        Grid1.verticalHeader()->hide();
        Grid1.setSelectionBehavior(QAbstractItemView::SelectRows);
        Grid1.setEditTriggers(QAbstractItemView::NoEditTriggers);
        const int widths[] = {450, 75, 80, 0, 0, 88};
        for (int c = 0; c < model.columnCount(); ++c) {
            const int w = c < 6 ? widths[c] : 0;
            if (w == 0)
                Grid1.setColumnHidden(c, true);
            else
                Grid1.setColumnWidth(c, w);
        }
        MiniGrid1.setModel(&model);
        for (int c = 0; c < sale::SaleLinesModel::kMiniDescripcion; ++c)
            MiniGrid1.setColumnHidden(c, true);
        MiniGrid1.verticalHeader()->hide();
        MiniGrid1.horizontalHeader()->hide();
        MiniGrid1.setEditTriggers(QAbstractItemView::NoEditTriggers);
        MiniGrid1.setColumnWidth(sale::SaleLinesModel::kMiniDescripcion, 220);
        state.p1 = QStringLiteral("ANA");
        QObject::connect(&state, &sale::SaleState::articleShown, [this] { at.found = Clock::now(); });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, [this] { at.printed = Clock::now(); });
        // As the till's form: the insertion row is Grid1's current row.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int, int) {
            if (Grid1.currentIndex().row() != state.fila && state.fila < int(state.Grid1.size()))
                Grid1.setCurrentIndex(state.lines().index(state.fila, 0));
            at.inGrid = Clock::now();
        });
        newSale();

        // An Ostrak ticket, items printed as entered.
        settings.impresora.USAR = true;
        settings.impresora.TipoImpresora = 0;
        settings.impresora.CheckIMP = true;
        settings.max_total = 1e9; // a sale of 300 lines is not stopped by the maximum total
        window.resize(900, 700);
        window.show();
    }

    void newSale()
    {
        state.emptyGrids();
        state.LabTOTAL = QStringLiteral("0.00");
        state.eiva = QStringLiteral("0");
    }
};

struct Figures {
    std::vector<double> toLine, entry, lookup, print, grid, totals, rawSame, rawOnce, rawHot, rawBarcode;
    std::vector<double> atFirstLine, atLastLine;   // scan-to-line at line 1 and at line 300 of a sale
    std::vector<double> firstLines, lastLines;     // at lines 1 to 10 and 291 to 300
    int missing = 0; // scans whose row or journal item did not appear
};

Figures run(Till& till, sale::SaleLineEntry& entry, db::Transaction& tr, fiscal::VirtualOstrak& ostrak,
    const std::vector<int>& ids, int warmUp)
{
    Figures f;
    db::Query prepared(tr, kTillSql);
    int lines = 0;
    QApplication::processEvents();
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool counted = int(i) >= warmUp;
        if (lines == kLinesPerSale) {
            ostrak.CancelarDocumento();
            ostrak.AbrirDocumentoFiscal('T');
            ostrak.journal().clear();
            till.newSale();
            lines = 0;
            QApplication::processEvents();
        }
        // Both sides go first in turn, so each follows the repaint and the pause as often as the other.
        Clock::time_point t0, t1, r0, r0end, hot, r1, r2, r3;
        const int position = lines; // 0 for the sale's first line
        auto scan = [&] {
            const QString code = barcodeOf(ids[i]);
            const size_t journalBefore = ostrak.journal().entries().size();
            const int rowsBefore = till.Grid1.model()->rowCount();

            t0 = Clock::now();
            till.state.Ecod = code;
            const sale::EntryResult r = entry.codeEntry(till.state.Ecod);
            t1 = Clock::now();

            const bool inGrid = r == sale::EntryResult::Added && till.Grid1.model()->rowCount() == rowsBefore + 1 &&
                till.Grid1.currentIndex().siblingAtColumn(sale::LineaVenta::Codigo).data().toString() ==
                    QStringLiteral("A%1").arg(ids[i]);
            bool inJournal = false;
            const auto& entries = ostrak.journal().entries();
            for (size_t j = journalBefore; j < entries.size(); ++j)
                inJournal = inJournal || entries[j].name == QLatin1String("ImprimirArticulo");
            if (!inGrid || !inJournal)
                ++f.missing;
            ++lines;
            // Painting happens in the event loop after the entry returned; not part of the figure.
            QApplication::processEvents();
        };
        // The raw lookups, each for another random article of the same draw. The baseline goes first: run
        // right after another statement found the same article, it would read it again with everything
        // hot (printed apart, for reference), which no scan of the till does.
        auto raw = [&] {
            const QString other = barcodeOf(ids[(i * 7919 + 13) % ids.size()]);
            r1 = Clock::now();
            prepared.setParam(QStringLiteral("bar"), other);
            prepared.exec();
            readRow(prepared);
            prepared.close();
            r2 = Clock::now();
            r0 = Clock::now();
            {
                db::Query q(tr, kTillSql);
                q.setParam(QStringLiteral("bar"), other);
                q.exec();
                readRow(q);
            }
            r0end = Clock::now();
            prepared.setParam(QStringLiteral("bar"), other);
            prepared.exec();
            readRow(prepared);
            prepared.close();
            hot = Clock::now();
            {
                db::Query q(tr, kBarcodeSql);
                q.setParam(QStringLiteral("bar"), other);
                q.exec();
                readRow(q);
            }
            r3 = Clock::now();
        };
        if (i % 2 == 0) {
            scan();
            raw();
        } else {
            raw();
            scan();
        }
        const Moments& at = till.at;
        if (counted) {
            f.toLine.push_back(micros(at.done - t0));
            f.entry.push_back(micros(t1 - t0));
            f.lookup.push_back(micros(at.found - t0));
            f.print.push_back(micros(at.printed - at.found));
            f.grid.push_back(micros(at.inGrid - at.printed));
            f.totals.push_back(micros(at.done - at.inGrid));
            f.rawSame.push_back(micros(r0end - r0));
            f.rawHot.push_back(micros(hot - r0end));
            f.rawOnce.push_back(micros(r2 - r1));
            f.rawBarcode.push_back(micros(r3 - hot));
            const double toLine = micros(at.done - t0);
            if (position == 0)
                f.atFirstLine.push_back(toLine);
            if (position == kLinesPerSale - 1)
                f.atLastLine.push_back(toLine);
            if (position < kEdgeLines)
                f.firstLines.push_back(toLine);
            if (position >= kLinesPerSale - kEdgeLines)
                f.lastLines.push_back(toLine);
        }
    }
    return f;
}

void line(const char* what, const std::vector<double>& v)
{
    if (v.empty()) {
        std::printf("  %-72s %10s %10s\n", what, "-", "-");
        return;
    }
    const Stats st = stats(v);
    std::printf("  %-72s %10.1f %10.1f\n", what, st.median, st.p99);
}

void print(const Figures& f)
{
    std::printf("\n%zu scans timed, %d without their row or journal item\n", f.toLine.size(), f.missing);
    std::printf("  %-72s %10s %10s\n", "", "median us", "p99 us");
    line("scan-to-line: Ecod -> Grid1 row + Ostrak journal, totals", f.toLine);
    line("raw: the till's select, prepared once, as the till runs it (baseline)", f.rawOnce);
    line("raw: the till's select, a new query prepared each time", f.rawSame);
    line("raw: the baseline again at once for the same article (all hot; reference)", f.rawHot);
    line("raw: BARCODE = :bar alone, a new query each time", f.rawBarcode);
    std::printf("  steps of scan-to-line:\n");
    line("  lookup (kept statement: execute, fetch, read)", f.lookup);
    line("  pricing and the Ostrak item", f.print);
    line("  row into Grid1 and MiniGrid1", f.grid);
    line("  totals, buttons, quantity, Ecod emptied", f.totals);
    line("whole entry, with its closing 2 ms pause", f.entry);
    std::printf("  along one sale of %d lines:\n", kLinesPerSale);
    line("  scan-to-line at line 1", f.atFirstLine);
    line("  scan-to-line at line 300", f.atLastLine);
    line("  scan-to-line at lines 1 to 10", f.firstLines);
    line("  scan-to-line at lines 291 to 300", f.lastLines);
    const double t = stats(f.toLine).median, base = stats(f.rawOnce).median, each = stats(f.rawSame).median;
    const double lookup = stats(f.lookup).median;
    std::printf("  ratio scan-to-line / baseline, the select prepared once (median): %.2fx\n", t / base);
    std::printf("  for reference, against the select prepared each time: %.2fx\n", t / each);
    std::printf("  ratio lookup step / the same select run raw (median): %.2fx\n", lookup / base);
    std::printf("  target scan-to-line within 4x of the raw prepared lookup: %s (%.2fx)\n",
        t / base <= 4 ? "met" : "NOT met", t / base);
    std::printf("  target lookup step within 1.5x of the raw statement: %s (%.2fx)\n",
        lookup / base <= 1.5 ? "met" : "NOT met", lookup / base);
    if (!f.firstLines.empty() && !f.lastLines.empty()) {
        const double edge = stats(f.lastLines).median / stats(f.firstLines).median;
        std::printf("  target line 300 within 1.2x of line 1 (lines 291-300 / 1-10, median): %s (%.2fx)\n",
            edge <= 1.2 ? "met" : "NOT met", edge);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    try {
        schema::CreateOptions options;
        options.database = dir.filePath(QStringLiteral("bench.fdb"));
        options.password = QStringLiteral("masterkey");
        options.adminCode = QStringLiteral("Caja-bench1");
        auto conn = schema::createDatabase(options);

        const auto f0 = Clock::now();
        fill(*conn);
        const double fillSeconds = std::chrono::duration<double>(Clock::now() - f0).count();

        // The virtual printers in memory: no paper roll or state file.
        auto provider = std::make_unique<fiscal::VirtualPrinters>();
        fiscal::VirtualOstrak& ostrak = provider->virtualOstrak();
        fiscal::PrinterProvider::setInstance(std::move(provider));
        ostrak.IniciarImpresora();
        ostrak.AbrirDocumentoFiscal('T');
        ostrak.journal().clear();

        db::Transaction tr(*conn, db::LockWait::NoWait);
        {
            db::Query q(tr, QStringLiteral("select count(*) from ARTICULOS"));
            q.exec();
            q.next();
            std::printf("ARTICULOS rows: %lld (filled in %.1f s)\n", q.value(0).toLongLong(), fillSeconds);
        }

        Till till;
        struct NoPrompts : sale::LinePrompts {
            std::optional<double> askPrice(QWidget*) override { return std::nullopt; }
            std::optional<double> askQuantity(QWidget*) override { return std::nullopt; }
            void resetPrice() override {}
        } prompts;
        sale::SaleLineEntry entry([&tr]() -> db::Transaction& { return tr; }, [&till] { return till.settings; },
            till.state, prompts, &till.window);
        entry.setDialogs(&till.dialogs);
        // The entry ends with its 2 ms pause, right after the code field was emptied: the line is done.
        entry.setPause([&till] {
            till.at.done = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        entry.setBeep([] {});

        std::mt19937 rng(20261221);
        std::uniform_int_distribution<int> pick(1, kRows);
        const int scans = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultScans;
        std::vector<int> ids(kWarmUp + scans);
        for (int& id : ids)
            id = pick(rng);
        std::printf("scans: %d timed after %d warm-up, random barcodes (seed 20261221), %d lines per sale\n", scans,
            kWarmUp, kLinesPerSale);

        const Figures f = run(till, entry, tr, ostrak, ids, kWarmUp);
        print(f);
        std::printf("\nmessages shown: %zu\n", till.dialogs.shown.size());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "database: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
