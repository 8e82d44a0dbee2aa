// The article window's bulk "Modificar precio de venta" over a fresh embedded database (a tenth of the
// articles with an 8 KB photo), timed from the click to the grid painting the new prices, beside one
// raw "UPDATE ARTICULOS SET PRUN = ..." of the same rows through the client library. Rounds alternate
// window and raw, each rolled back and followed by an untimed read of all rows (so neither pays for the
// other's leftover versions); the best round of each is printed. The
// table's opening (photos read only for the row shown) is printed beside a raw select of every column
// but the photo. Sizes: the arguments, else 10000 and 100000.
#include "BackofficeApplication.h"
#include "BulkPricePanel.h"
#include "Startup.h"
#include "TWArticulos.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/TableDataset.h"
#include "schema/Schema.h"
#include "settings/SettingsStore.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

// Reads every row once, untimed, so the versions a rolled-back round left are cleaned before the next.
void sweep(db::Transaction& tr)
{
    db::Query q(tr, QStringLiteral("select count(*) from ARTICULOS where PRUN is not null"));
    q.exec();
    q.next();
}

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void fill(const QString& path, int rows)
{
    schema::CreateOptions options;
    options.database = path;
    options.adminCode = QStringLiteral("4321");
    auto conn = schema::createDatabase(options);
    db::Transaction tr(*conn, db::LockWait::Wait);
    db::Query q(tr, QStringLiteral(
        "insert into ARTICULOS (ID, CODFAB, BARCODE, ARTICULO, ARTZIP, RUBRO, COSTO, PRUN, PRUN2, PRUN3, PIVA, MARGEN, "
        "CANT_INI, CANTC, CANTV, IMAGEN) values (:id, :cod, :bar, :art, :zip, 'RUBRO', :costo, :prun, 0, 0, 21, 30, 1, 0, 0, :img)"));
    std::mt19937 random(24);
    QByteArray photo(8192, '\0');
    for (char& c : photo)
        c = char(random() & 0xFF);
    for (int i = 1; i <= rows; ++i) {
        q.setParam(QStringLiteral("id"), i);
        q.setParam(QStringLiteral("cod"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("bar"), QStringLiteral("779%1").arg(i, 10, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("art"), QStringLiteral("ARTICULO DE PRUEBA NUMERO %1").arg(i));
        q.setParam(QStringLiteral("zip"), QStringLiteral("ART %1").arg(i));
        q.setParam(QStringLiteral("costo"), 1.0 + (i % 997));
        q.setParam(QStringLiteral("prun"), 1.5 + (i % 991) * 1.37);
        q.setParam(QStringLiteral("img"), i % 10 == 0 ? QVariant(photo) : QVariant());
        q.exec();
    }
    tr.commit();
    conn->detach();
}

// The grid paints the rows it shows; their cells are read as it reads them.
void paint(backoffice::TWArticulos& w)
{
    w.DBGrid1->viewport()->repaint();
    QCoreApplication::processEvents();
}

void measure(int rows)
{
    QTemporaryDir dir;
    qputenv("TARVENHOLM_DRIVES", dir.filePath(QStringLiteral("drives")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("registry")));
    QDir().mkpath(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm")));
    const QString path = settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    const auto filling = Clock::now();
    fill(path, rows);
    std::printf("%d articles (a tenth with a photo) written in %.1f s\n", rows, seconds(filling));

    auto store = settings::SettingsStore::iniSection(dir.filePath(QStringLiteral("config.ini")), QStringLiteral("Config"));
    store->setValue(QStringLiteral("Captionruta"), QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
    backoffice::Startup startup(store);
    if (!startup.createWindows()) {
        std::printf("the back office did not start\n");
        return;
    }
    auto* w = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
    backoffice::Tdm& dm = *startup.dataModule();
    w->showCard();
    w->command(QStringLiteral("Cambio de precios"))->trigger();
    paint(*w);

    double bestWindow = 1e9, bestRaw = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        w->PanelPrecios->show();
        w->PanelPrecios->EdVenta->setText(QStringLiteral("10"));
        const auto t0 = Clock::now();
        w->PanelPrecios->button(QStringLiteral("Modificar precio de venta"))->click();
        paint(*w);
        bestWindow = std::min(bestWindow, seconds(t0));
        dm.session().rollbackRetaining();
        sweep(dm.session().transaction());

        db::Transaction& tr = dm.session().transaction();
        const auto t1 = Clock::now();
        db::Query q(tr, QStringLiteral("UPDATE ARTICULOS SET PRUN = round(PRUN * 1.1, 2)"));
        q.exec();
        bestRaw = std::min(bestRaw, seconds(t1));
        tr.rollbackRetaining();
        sweep(tr);
    }
    std::printf("  Modificar precio de venta: window %.3f s, raw UPDATE %.3f s, ratio %.2f, per row %.2f us (raw %.2f us)\n",
                bestWindow, bestRaw, bestWindow / bestRaw, bestWindow / rows * 1e6, bestRaw / rows * 1e6);

    // Opening: the window's table against every column but the photo, read raw into values.
    QStringList columns;
    {
        db::Query q(dm.session().transaction(), QStringLiteral(
            "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = 'ARTICULOS' "
            "and rdb$field_name <> 'IMAGEN' order by rdb$field_position"));
        q.exec();
        while (q.next())
            columns << q.value(0).toString();
    }
    double bestOpen = 1e9, bestSelect = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        w->IBArticulos->close();
        const auto t0 = Clock::now();
        w->IBArticulos->open();
        paint(*w);
        bestOpen = std::min(bestOpen, seconds(t0));

        const auto t1 = Clock::now();
        db::Query q(dm.session().transaction(), QStringLiteral("select %1 from ARTICULOS order by ARTICULO").arg(columns.join(u',')));
        q.exec();
        std::vector<QVector<QVariant>> read;
        while (q.next()) {
            QVector<QVariant> row(q.columnCount());
            for (int i = 0; i < q.columnCount(); ++i)
                row[i] = q.value(i);
            read.push_back(std::move(row));
        }
        bestSelect = std::min(bestSelect, seconds(t1));
    }
    std::printf("  opening the table: window %.3f s, raw select without photos %.3f s, ratio %.2f\n", bestOpen, bestSelect,
                bestOpen / bestSelect);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    backoffice::BackofficeApplication app(argc, argv);
    ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000};
    for (int rows : sizes)
        measure(rows);
    return 0;
}
