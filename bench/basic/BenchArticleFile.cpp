// Tessaly's main window (offscreen) over a fresh embedded database of 100,000 articles, 1,000 of them
// with a 50 KB photo. Timed: the first activation (connect, start, open the articles and the other
// windows' tables) until the grid shows rows, and one change of the order combo until the grid shows
// the rows in the new order. Baseline: the same rows (every column, photos included) read by the plain
// select through the client library, in the same run (with its attach for the activation, on an attached
// connection for the order change); the best of three is taken for each side.
// Arguments: [articles] [with photo].
#include "TFbuscar2.h"
#include "TessalyProgram.h"
#include "db/Database.h"
#include "schema/Schema.h"
#include "settings/WinPath.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void fill(db::Connection& conn, int rows, int withPhoto)
{
    std::mt19937 random(7);
    QByteArray photo(50 * 1024, Qt::Uninitialized);
    for (char& c : photo)
        c = char(random());
    db::Transaction w(conn, db::LockWait::Wait);
    db::Query q(w, QStringLiteral("insert into ARTICULOS (ID, CODFAB, BARCODE, ARTICULO, ARTZIP, NOMBREPRO, RUBRO, "
                                  "COSTO, PRUN, CANT_INI, CANTV, CANTC, IMAGEN) values (:id, :codfab, :barcode, "
                                  ":articulo, :artzip, :prov, :rubro, :costo, :prun, 10, 2, 3, :img)"));
    const int photoEvery = withPhoto > 0 ? std::max(1, rows / withPhoto) : 0;
    for (int id = 1; id <= rows; ++id) {
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("codfab"), QStringLiteral("F%1").arg(random() % 1000000));
        q.setParam(QStringLiteral("barcode"), QStringLiteral("779%1").arg(random() % 100000000, 10, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("articulo"), QStringLiteral("ARTICULO %1 DE PRUEBA").arg(random() % 1000000));
        q.setParam(QStringLiteral("artzip"), QStringLiteral("ART %1").arg(id));
        q.setParam(QStringLiteral("prov"), QStringLiteral("PROVEEDOR %1").arg(random() % 200));
        q.setParam(QStringLiteral("rubro"), QStringLiteral("RUBRO %1").arg(random() % 60));
        q.setParam(QStringLiteral("costo"), 1.0 + id % 500);
        q.setParam(QStringLiteral("prun"), 1.5 + id % 500);
        const bool hasPhoto = photoEvery > 0 && id % photoEvery == 0 && id / photoEvery <= withPhoto;
        q.setParam(QStringLiteral("img"), hasPhoto ? QVariant(photo) : QVariant());
        q.exec();
    }
    w.commit();
}

// Every value of every row, as the dataset reads them; the attach is timed too when `attach` is set.
Clock::duration rawSelect(const QString& path, const QString& order, bool attach, qint64* count)
{
    db::ConnectParams p;
    p.database = path;
    auto start = Clock::now();
    auto conn = db::Connection::attach(p);
    if (!attach)
        start = Clock::now();
    db::Transaction t(*conn, db::LockWait::Wait);
    db::Query q(t, QStringLiteral("select * from ARTICULOS order by ") + order);
    q.exec();
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        std::vector<QVariant> row(q.columnCount());
        for (int i = 0; i < q.columnCount(); ++i)
            row[i] = q.value(i);
        rows.push_back(std::move(row));
    }
    const auto took = Clock::now() - start;
    *count = qint64(rows.size());
    t.commit();
    return took;
}

// The window's first activation on a fresh program, until the grid shows rows.
Clock::duration firstActivation(basic::TessalyProgram& program)
{
    basic::TFbuscar2& w = *program.Fbuscar2;
    const auto start = Clock::now();
    w.activate();
    QApplication::processEvents();
    const auto took = Clock::now() - start;
    if (w.Grid->model()->rowCount() == 0)
        std::fprintf(stderr, "the grid shows no rows\n");
    return took;
}

Clock::duration orderChange(basic::TessalyProgram& program, int item)
{
    basic::TFbuscar2& w = *program.Fbuscar2;
    const auto start = Clock::now();
    w.CORDEN->setCurrentIndex(item);
    w.sortBy(item);
    QApplication::processEvents();
    return Clock::now() - start;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int withPhoto = argc > 2 ? std::atoi(argv[2]) : 1000;
    QTemporaryDir dir;
    qputenv("TARVENHOLM_DRIVES", dir.filePath(QStringLiteral("drives")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QDir().mkpath(settings::installFolder());
    const QString path = settings::installFolder() + QStringLiteral("/fac.gdb");
    {
        schema::CreateOptions options;
        options.database = path;
        options.adminCode = QStringLiteral("Bench-1234");
        auto conn = schema::createDatabase(options);
        const auto start = Clock::now();
        fill(*conn, rows, withPhoto);
        std::printf("filled %d articles, %d with a 50 KB photo, in %.0f ms\n", rows, withPhoto, millis(Clock::now() - start));
        conn->detach();
    }
    auto store = settings::SettingsStore::iniSection(dir.filePath(QStringLiteral("config.ini")), QStringLiteral("Config"));

    double rawId = 1e300, rawRubro = 1e300, activation = 1e300, order = 1e300;
    qint64 count = 0;
    for (int round = 0; round < 3; ++round) {
        rawId = std::min(rawId, millis(rawSelect(path, QStringLiteral("ID"), true, &count)));
        rawRubro = std::min(rawRubro, millis(rawSelect(path, QStringLiteral("RUBRO"), false, &count)));
        basic::TessalyProgram program(store);
        program.Fbuscar2->show();
        activation = std::min(activation, millis(firstActivation(program)));
        order = std::min(order, millis(orderChange(program, 4))); // "RUBRO"
    }
    std::printf("rows read: %lld\n", count);
    std::printf("first activation to the grid: %8.1f ms   raw attach and select by ID: %8.1f ms   ratio %.2f\n", activation,
                rawId, activation / rawId);
    std::printf("order change to the grid:     %8.1f ms   raw select by RUBRO:         %8.1f ms   ratio %.2f\n", order, rawRubro,
                order / rawRubro);
    return 0;
}
