// The price comparison following the article card over a fresh embedded database: each of 1,000 moves
// of the card's current article to a random row is timed until the comparison has re-read its offers,
// its cheapest offer and its offers by cost, and again once the events are processed (both windows
// painted); beside each move the same three selects for the same article are run raw through the
// client library, every row read into values. Medians and 99th percentiles are printed with their
// ratios, and the card's own share (the same moves with the comparison closed).
// Sizes: articles and offers as the arguments, else 100000 and 500000; moves as the third, else 1000.
#include "BackofficeApplication.h"
#include "Startup.h"
#include "TFcompara.h"
#include "TWArticulos.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/TableDataset.h"
#include "schema/Schema.h"
#include "settings/SettingsStore.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::time_point from) { return std::chrono::duration<double, std::micro>(Clock::now() - from).count(); }

// Writes the schema, the articles and the offers through one connection and one transaction.
// Articles are numbered 1 to the given count, and each offer picks one of them at random, so an
// article can have several offers or none; 500000 offers over 100000 articles average 5 each.
void fill(const QString& path, int articles, int offers)
{
    schema::CreateOptions options;
    options.database = path;
    options.adminCode = QStringLiteral("4321");
    auto conn = schema::createDatabase(options);
    db::Transaction tr(*conn, db::LockWait::Wait);
    db::Query a(tr, QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, CODPROV, NOMBREPRO, COSTO, PRUN, "
                                   "PIVA) values (:id, :cod, :art, :zip, :prov, :nom, :costo, :prun, 21)"));
    for (int i = 1; i <= articles; ++i) {
        a.setParam(QStringLiteral("id"), i);
        a.setParam(QStringLiteral("cod"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        a.setParam(QStringLiteral("art"), QStringLiteral("ARTICULO DE PRUEBA NUMERO %1").arg(i));
        a.setParam(QStringLiteral("zip"), QStringLiteral("ART %1").arg(i));
        a.setParam(QStringLiteral("prov"), i % 200 + 1);
        a.setParam(QStringLiteral("nom"), QStringLiteral("PROVEEDOR %1").arg(i % 200 + 1));
        a.setParam(QStringLiteral("costo"), 1.0 + (i % 997));
        a.setParam(QStringLiteral("prun"), 1.5 + (i % 991) * 1.37);
        a.exec();
    }
    // The fixed seed, with each draw in its own statement, gives the same offers on every run of
    // the same sizes.
    std::mt19937 random(27);
    db::Query r(tr, QStringLiteral("insert into REF (ID, IDART, REFPROID, COSTO, CODFAB, FECHA, NOMBRE) "
                                   "values (:id, :art, :prov, :costo, :cod, '2024-03-01', :nom)"));
    for (int i = 1; i <= offers; ++i) {
        // Drawn once and used for both REFPROID and NOMBRE, so an offer's supplier number and name
        // agree; the range 1 to 200 is the one the articles use.
        const int supplier = int(random() % 200) + 1;
        r.setParam(QStringLiteral("id"), i);
        r.setParam(QStringLiteral("art"), int(random() % articles) + 1);
        r.setParam(QStringLiteral("prov"), supplier);
        // Whole cents from 1.00 to 1000.99: a draw of 12345 gives 1.0 + 123.45 = 124.45.
        r.setParam(QStringLiteral("costo"), 1.0 + double(random() % 100000) / 100);
        r.setParam(QStringLiteral("cod"), QStringLiteral("P%1").arg(i));
        r.setParam(QStringLiteral("nom"), QStringLiteral("PROVEEDOR %1").arg(supplier));
        r.exec();
    }
    tr.commit();
    // The rows are committed and this connection is given up before the back office opens the same
    // file.
    conn->detach();
}

// The comparison's three selects for one article, every row read into values.
void rawSelects(db::Transaction& tr, qint64 article)
{
    // The second select groups by every column it lists, ID included, so each offer is a group of
    // its own and FIELD_1 equals its COSTO; the order then puts the cheapest offer first.
    for (const char* sql : {"select * from REF where IDART = :a",
                            "select ID, IDART, REFPROID, CODFAB, FECHA, NOMBRE, COSTO, min(COSTO) as FIELD_1 from REF "
                            "where IDART = :a group by ID, IDART, REFPROID, CODFAB, FECHA, NOMBRE, COSTO order by COSTO",
                            "select * from REF where IDART = :a ORDER By COSTO"}) {
        // The query is built anew for each select and each call, so its set-up cost counts in the
        // raw time.
        db::Query q(tr, QString::fromLatin1(sql));
        q.setParam(QStringLiteral("a"), article);
        q.exec();
        // The values are kept until the select is read to its end, so the baseline also pays for
        // storing rows, as a dataset would.
        std::vector<QVector<QVariant>> read;
        while (q.next()) {
            QVector<QVariant> row(q.columnCount());
            for (int i = 0; i < q.columnCount(); ++i)
                row[i] = q.value(i);
            read.push_back(std::move(row));
        }
    }
}

// Takes the values by copy, so the sorting leaves the caller's samples in the order they were
// measured. It needs at least one value.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // Nearest rank, rounded by the added 0.5: with 1000 samples p = 0.99 gives 989.01 + 0.5, cut
    // to index 989, and p = 0.5 gives index 500. The upper bound keeps the index inside the
    // vector.
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

void measure(int articles, int offers, int moves)
{
    // Declared first so that it is destroyed last: the back office in startup is gone before the
    // folder with its database is removed.
    QTemporaryDir dir;
    qputenv("TARVENHOLM_DRIVES", dir.filePath(QStringLiteral("drives")).toUtf8());
    // Has to come before any settings object for this format is created, since Qt applies a
    // changed path only to objects made afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("registry")));
    QDir().mkpath(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm")));
    const QString path = settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    const auto filling = Clock::now();
    fill(path, articles, offers);
    std::printf("%d articles and %d offers written in %.1f s\n", articles, offers, micros(filling) / 1e6);

    auto store = settings::SettingsStore::iniSection(dir.filePath(QStringLiteral("config.ini")), QStringLiteral("Config"));
    // The Windows form of the path whose mapped form was filled above, so the back office opens
    // that database.
    store->setValue(QStringLiteral("Captionruta"), QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    backoffice::Startup startup(store);
    if (!startup.createWindows()) {
        std::printf("the back office did not start\n");
        return;
    }
    // The windows are looked up only after createWindows has succeeded.
    auto* card = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
    auto* comparison = backoffice::windows().find<backoffice::TFcompara>(QStringLiteral("TFcompara"));
    backoffice::Tdm& dm = *startup.dataModule();
    card->showCard();
    // Lets the card finish its first painting here, so that it is not charged to the first timed
    // move.
    QCoreApplication::processEvents();
    std::mt19937 random(7);
    struct Times {
        std::vector<double> read, painted;
    };
    // The row is drawn before the clock starts. Both figures count from the same t0, so painted
    // includes read: 300 us to re-read and 200 us more to paint are stored as 300 and 500.
    auto move = [&](Times& t) {
        const int row = int(random() % unsigned(card->IBArticulos->recordCount()));
        const auto t0 = Clock::now();
        card->IBArticulos->moveTo(row);
        t.read.push_back(micros(t0));
        QCoreApplication::processEvents();
        t.painted.push_back(micros(t0));
    };
    Times alone, window;
    // This loop has to run before the comparison is shown, as it supplies the card's own cost that
    // is later subtracted.
    for (int m = 0; m < moves; ++m)
        move(alone);
    comparison->show();
    QCoreApplication::processEvents();
    std::vector<double> raw;
    size_t offersSeen = 0;
    for (int m = 0; m < moves; ++m) {
        move(window);
        // Counted after the move has been timed; 5000 offers seen over 1000 moves print as 5.0 an
        // article.
        offersSeen += size_t(comparison->TRef->recordCount());
        const qint64 article = card->IBArticulos->asInt(QStringLiteral("ID"));
        const auto t1 = Clock::now();
        // Runs for the article the card has just moved to and in the data module's own
        // transaction, so both sides read the same offers.
        rawSelects(dm.session().transaction(), article);
        raw.push_back(micros(t1));
    }
    const double rMedian = percentile(raw, 0.5), r99 = percentile(raw, 0.99);
    const double wMedian = percentile(window.read, 0.5), w99 = percentile(window.read, 0.99);
    const double aMedian = percentile(alone.read, 0.5), a99 = percentile(alone.read, 0.99);
    std::printf("  %d moves, %.1f offers an article; raw three selects: median %.0f us, p99 %.0f us\n", moves,
                double(offersSeen) / moves, rMedian, r99);
    // The share is the difference of two medians, or of two 99th percentiles, not a statistic of
    // paired moves. With medians of 900 us open, 500 us alone and 200 us raw, it is 400 us and its
    // ratio 2.00.
    std::printf("  offers re-read: move with the comparison open median %.0f us, p99 %.0f us (ratio %.2f, %.2f); "
                "the card alone median %.0f us, p99 %.0f us; the comparison's share median %.0f us, p99 %.0f us "
                "(ratio %.2f, %.2f)\n",
                wMedian, w99, wMedian / rMedian, w99 / r99, aMedian, a99, wMedian - aMedian, w99 - a99,
                (wMedian - aMedian) / rMedian, (w99 - a99) / r99);
    std::printf("  painted: move with the comparison open median %.0f us, p99 %.0f us; the card alone median %.0f us, "
                "p99 %.0f us\n",
                percentile(window.painted, 0.5), percentile(window.painted, 0.99), percentile(alone.painted, 0.5),
                percentile(alone.painted, 0.99));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name while the application object is constructed, so it must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    backoffice::BackofficeApplication app(argc, argv);
    // Offscreen nobody can answer a dialog, so the scripted service is in place before startup
    // creates the windows.
    ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
    // Articles and moves must be at least 1, because fill takes a remainder by the article count
    // and percentile needs a sample; atoi turns text that is no number into 0.
    const int articles = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int offers = argc > 2 ? std::atoi(argv[2]) : 500000;
    const int moves = argc > 3 ? std::atoi(argv[3]) : 1000;
    measure(articles, offers, moves);
    return 0;
}
