// Over a fresh embedded database (a tenth of the articles with an 8 KB photo): the advanced search's
// description search with an empty box (every article), from Enter until the grid has painted its first
// rows (the search Enter runs), beside a raw select of the same rows and columns but the photo; and the filter window's code
// filter on the article card's whole table, from OK until the card's grid has painted, beside a raw
// select of the matching rows. The best of three rounds each. Sizes: the arguments, else 100000.
#include "BackofficeApplication.h"
#include "Startup.h"
#include "TFiltro.h"
#include "TFsinfinder1.h"
#include "TWArticulos.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/TableDataset.h"
#include "schema/Schema.h"
#include "settings/SettingsStore.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"

#include "ArticleSearchQuery.h"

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

using Clock = std::chrono::steady_clock;
// The lowest time of the rounds is kept, not their mean, so a round slowed by a cold cache or by
// other work on the machine drops out as long as one round runs undisturbed.
constexpr int kRounds = 3;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Creates the schema at the path and writes articles 1 to rows in one transaction with one
// statement, whose parameters are all bound again for each row. The values derive from the row
// number alone, so the same size gives the same table in every run.
void fill(const QString& path, int rows)
{
    schema::CreateOptions options;
    options.database = path;
    options.adminCode = QStringLiteral("4321");
    auto conn = schema::createDatabase(options);
    db::Transaction tr(*conn, db::LockWait::Wait);
    db::Query q(tr, QStringLiteral(
        "insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, RUBRO, ESTANTE, COSTO, PRUN, PIVA, CANT_INI, CANTC, CANTV, "
        "IMAGEN) values (:id, :cod, :art, :zip, :rub, 'E1', :costo, :prun, 21, 10, 2, 1, :img)"));
    // The fixed seed repeats the same photo bytes in each run, and random bytes keep the photo
    // from shrinking as a run of zeros would under compression.
    std::mt19937 random(25);
    QByteArray photo(8192, '\0');
    for (char& c : photo)
        c = char(random() & 0xFF);
    for (int i = 1; i <= rows; ++i) {
        q.setParam(QStringLiteral("id"), i);
        // Codes are padded to eight digits, so article 12 gets 00000012. The code filter later
        // looks for 12 anywhere in this text, which also finds 00000120 and 00000312.
        q.setParam(QStringLiteral("cod"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("art"), QStringLiteral("ARTICULO DE PRUEBA NUMERO %1").arg(i));
        q.setParam(QStringLiteral("zip"), QStringLiteral("ART %1").arg(i));
        q.setParam(QStringLiteral("rub"), QStringLiteral("RUBRO %1").arg(i % 40));
        q.setParam(QStringLiteral("costo"), 1.0 + (i % 997));
        q.setParam(QStringLiteral("prun"), 1.5 + (i % 991) * 1.37);
        // Article 10 is the first with a photo; the others bind a null value.
        q.setParam(QStringLiteral("img"), i % 10 == 0 ? QVariant(photo) : QVariant());
        q.exec();
    }
    tr.commit();
    conn->detach();
}

// repaint draws at once instead of queueing an update, and processEvents then runs what the search
// or filter left in the event queue, so that work falls inside the time measured.
void paint(QAbstractItemView* grid)
{
    grid->viewport()->repaint();
    QCoreApplication::processEvents();
}

// Every row of the statement read into values, as a client that shows them would hold them.
int readAll(db::Transaction& tr, const QString& sql)
{
    // The rows are held until the function returns, so the caller's time covers fetching, storing
    // and freeing them.
    db::Query q(tr, sql);
    q.exec();
    std::vector<QVector<QVariant>> read;
    while (q.next()) {
        QVector<QVariant> row(q.columnCount());
        for (int i = 0; i < q.columnCount(); ++i)
            row[i] = q.value(i);
        read.push_back(std::move(row));
    }
    return int(read.size());
}

// Measures one table size from start to finish. The drive folder and the settings path are
// redirected before the first path is mapped and before the back office starts, so keep those
// steps first.
void measure(int rows)
{
    // Declared first and so destroyed last: the folder is removed only after the windows and the
    // settings store are gone.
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
    backoffice::Tdm& dm = *startup.dataModule();
    // The raw selects run in the data module's own transaction, hence on the same connection as
    // the program's session.
    db::Transaction& tr = dm.session().transaction();
    QStringList columns;
    {
        // The column list comes from the system tables, so it follows the schema when columns
        // change. Names there are padded with blanks, hence the trim.
        db::Query q(tr, QStringLiteral(
            "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = 'ARTICULOS' "
            "and rdb$field_name <> 'IMAGEN' order by rdb$field_position"));
        q.exec();
        while (q.next())
            columns << q.value(0).toString();
    }
    const QString list = columns.join(u',');

    auto* search = backoffice::windows().find<backoffice::TFsinfinder1>(QStringLiteral("TFsinfinder1"));
    search->show();
    double bestSearch = 1e9, bestRaw = 1e9;
    int found = 0, raw = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Focus and clearing stay outside the clock, which starts just before the search.
        search->EdArticulo->setFocus();
        search->EdArticulo->clear();
        const auto t0 = Clock::now();
        search->search(backoffice::SearchBox::Description);
        paint(search->DBGrid1);
        bestSearch = std::min(bestSearch, seconds(t0));
        // Read after the clock has stopped; printed beside the raw count, it shows whether both
        // sides covered the same rows.
        found = search->QBuscar->recordCount();

        const auto t1 = Clock::now();
        raw = readAll(tr, QStringLiteral("select %1 from ARTICULOS where ARTZIP like '%' order by ARTICULO").arg(list));
        bestRaw = std::min(bestRaw, seconds(t1));
    }
    search->close();
    std::printf("  description search, empty box (%d rows, raw %d): window %.3f s, raw select without photos %.3f s, "
                "ratio %.2f\n", found, raw, bestSearch, bestRaw, bestSearch / bestRaw);

    auto* card = backoffice::windows().find<backoffice::TWArticulos>(QStringLiteral("TWArticulos"));
    card->showCard();
    card->command(QStringLiteral("&Lista"))->trigger();
    card->command(QStringLiteral("Filtrar Artículos"))->trigger();
    auto* filter = backoffice::windows().find<backoffice::TFiltro>(QStringLiteral("TFiltro"));
    paint(card->DBGrid1);
    double bestFilter = 1e9, bestMatching = 1e9;
    int shown = 0, matching = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts again from the unfiltered table, and neither that reset nor typing the
        // code is timed.
        card->IBArticulos->clearFilter();
        filter->EdCodigo->setText(QStringLiteral("12"));
        const auto t0 = Clock::now();
        filter->OkCodigo->click();
        paint(card->DBGrid1);
        bestFilter = std::min(bestFilter, seconds(t0));
        shown = card->IBArticulos->recordCount();

        const auto t1 = Clock::now();
        // The %12 in the pattern also looks like a place marker, but a single arg call fills only
        // the lowest number, %1, and leaves it alone. A second arg call would overwrite the
        // pattern. With 1000 articles 20 codes match: 12, 112 and so on to 912, and 120 to 129.
        matching = readAll(tr, QStringLiteral("select %1 from ARTICULOS where CODFAB like '%12%' order by ARTICULO").arg(list));
        bestMatching = std::min(bestMatching, seconds(t1));
    }
    std::printf("  code filter \"12\" on the card (%d rows, raw %d): window %.3f s, raw select of the matching rows "
                "%.3f s, ratio %.2f\n", shown, matching, bestFilter, bestMatching, bestFilter / bestMatching);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    backoffice::BackofficeApplication app(argc, argv);
    ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
    std::vector<int> sizes;
    // Each argument is one table size, measured in the order given. Text that is not a number
    // becomes 0 and gives an empty table.
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100000};
    for (int rows : sizes)
        measure(rows);
    return 0;
}
