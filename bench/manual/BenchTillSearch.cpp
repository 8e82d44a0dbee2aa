// The till's article search window on its real widgets (offscreen) over a fresh embedded database of
// 100,000 articles (or the first argument): a word found in about 1 % of the descriptions and one in
// about 30 %, typed in Eart and entered, timed until the grid has painted its rows; beside it the same
// select, with the same parameter, read row by row into values through the client library on the till's
// own transaction. The best of three runs each, the raw reads and the window's taking turns.
#include "TFentrar.h"
#include "TForm1.h"
#include "Till.h"
#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualDevice.h"
#include "manual/ArticleSearch.h"
#include "manual/TFsinfinder.h"
#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "schema/Schema.h"
#include "settings/SettingsStore.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QKeyEvent>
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
constexpr int kRounds = 3;
constexpr const char* kAdminCode = "4321";

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// "RARO" in every hundredth description, "COMUN" in three of every ten, in random order.
void fill(const QString& path, int rows)
{
    schema::CreateOptions options;
    options.database = path;
    options.password = QStringLiteral("masterkey");
    options.adminCode = QLatin1String(kAdminCode);
    auto conn = schema::createDatabase(options);
    db::Transaction tr(*conn, db::LockWait::Wait);
    db::Query q(tr, QStringLiteral(
        "insert into ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, RUBRO, ESTANTE, COSTO, PRUN, PRUN2, PRUN3, PIVA, "
        "CANT_INI, NOMBREPRO) values (:id, :cod, :art, :zip, :rub, 'E1', :costo, :prun, :prun, :prun, 21, 10, 'PROV')"));
    static const char* const kWords[] = {"ACEITE", "ARROZ", "FIDEOS", "GALLETAS", "LECHE", "YERBA", "AZUCAR", "CAFE"};
    std::mt19937 random(21);
    for (int i = 1; i <= rows; ++i) {
        QString art = QStringLiteral("%1 %2").arg(QLatin1String(kWords[random() % 8])).arg(random() % 100000);
        if (i % 10 < 3)
            art += QStringLiteral(" COMUN");
        if (i % 100 == 0)
            art += QStringLiteral(" RARO");
        q.setParam(QStringLiteral("id"), i);
        q.setParam(QStringLiteral("cod"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("art"), art);
        q.setParam(QStringLiteral("zip"), art.left(30));
        q.setParam(QStringLiteral("rub"), QStringLiteral("RUBRO %1").arg(i % 40));
        q.setParam(QStringLiteral("costo"), 1.0 + (i % 997));
        q.setParam(QStringLiteral("prun"), 1.5 + (i % 991) * 1.37);
        q.exec();
    }
    tr.commit();
    conn->detach();
}

// The rows as a client that shows them would hold them.
int readRaw(db::Transaction& tr, const QString& pattern)
{
    db::Query q(tr, manual::ArticleSearch::descriptionSql());
    q.setParam(QStringLiteral("T"), pattern);
    q.exec();
    std::vector<QVector<QVariant>> read;
    while (q.next()) {
        QVector<QVariant> row(q.columnCount());
        for (int c = 0; c < row.size(); ++c)
            row[c] = q.value(c);
        read.push_back(std::move(row));
    }
    return int(read.size());
}

// Enter in Eart until the grid has painted.
int searchInWindow(manual::TFsinfinder& w, const QString& word)
{
    w.Eart->setText(word);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.Eart, &enter);
    w.DBGrid1->viewport()->repaint();
    QCoreApplication::processEvents();
    return w.result().recordCount();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString config = home.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("TARVENHOLM_DRIVES", home.filePath(QStringLiteral("drives")).toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;

    const QString path = home.filePath(QStringLiteral("search.fdb"));
    std::printf("filling %d articles...\n", rows);
    std::fflush(stdout);
    fill(path, rows);

    auto store = settings::SettingsStore::registryKey(QStringLiteral("\\Software\\Solmarin\\Config"));
    store->setValue(QStringLiteral("Captionruta"), path);
    store->setValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
    store->sync();
    auto dialogs = std::make_unique<ui::ScriptedDialogService>();
    dialogs->dialogHandler = [](QDialog* d) {
        auto* login = qobject_cast<pos::TFentrar*>(d);
        if (!login)
            return int(QDialog::Rejected);
        login->En->setText(QStringLiteral("ADMINISTRADOR"));
        login->Ecod->setText(QLatin1String(kAdminCode));
        login->BitBtn2->click();
        return login->result();
    };
    ui::DialogService::setInstance(std::move(dialogs));
    fiscal::PrinterProvider::setInstance(std::make_unique<fiscal::VirtualPrinters>(home.filePath(QStringLiteral("p"))));

    pos::createWindows();
    pos::hideOptionsAtStartup();
    pos::TForm1* form = pos::windows().Form1;
    form->show();
    if (form->ended()) {
        std::fprintf(stderr, "the till did not start\n");
        return 1;
    }
    manual::TFsinfinder& search = *pos::windows().Fsinfinder;
    search.resize(1024, 700);
    search.show();
    QCoreApplication::processEvents();
    db::Transaction& tr = form->DB.transaction();

    const struct {
        const char* word;
        const char* share;
    } words[] = {{"RARO", "~1 %"}, {"COMUN", "~30 %"}};
    std::printf("%-8s %-7s %8s %12s %12s %7s\n", "word", "share", "rows", "window ms", "raw ms", "ratio");
    for (const auto& w : words) {
        const QString word = QLatin1String(w.word);
        double bestWindow = 1e18, bestRaw = 1e18;
        int shown = 0, raw = 0;
        // Each goes first in turn, so neither always finds the pages the other just read.
        for (int run = 0; run < 2 * kRounds; ++run) {
            const bool rawNow = (run % 2 == 0) == (run / 2 % 2 == 0); // raw, window, window, raw, ...
            const Clock::time_point t = Clock::now();
            if (rawNow) {
                raw = readRaw(tr, manual::ArticleSearch::descriptionPattern(word));
                bestRaw = std::min(bestRaw, millis(Clock::now() - t));
            } else {
                shown = searchInWindow(search, word);
                bestWindow = std::min(bestWindow, millis(Clock::now() - t));
            }
        }
        if (shown != raw) {
            std::fprintf(stderr, "the window shows %d rows, the select reads %d\n", shown, raw);
            return 1;
        }
        std::printf("%-8s %-7s %8d %12.1f %12.1f %6.2fx\n", w.word, w.share, shown, bestWindow, bestRaw,
            bestWindow / bestRaw);
    }
    std::printf("target: the window within 1.5x of the raw read\n");
    pos::destroyWindows();
    return 0;
}
