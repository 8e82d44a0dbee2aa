// Ctrl+F4 and the completion of a pending sale, each beside the same statements raw, in one run:
// - the list: the list window's dataset opened on its statement over 500,000 sales of which 50 are
//   pending, beside the same SELECT executed and fetched through the client library;
// - the completion: the till's writer (ActualizarVentaPendiente) completing 30-line pending sales, beside
//   the same claim, row read, 30 line updates and commit bound by hand with no till logic.
// Till and raw runs alternate in rounds on one connection, so both meet the same tables and cache.
//   bench_pending_sales [SALES]   (default 500000)
#include "pending/PendingSales.h"
#include "store/DetalleStatement.h"
#include "store/PendingSaleWriter.h"

#include "data/QueryDataset.h"
#include "data/Session.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
using L = sale::LineaVenta;

// Also the divisor that spreads the pending sales in fill(): with 500000 sales the step is 500000
// / 50 = 10000, so IDs 10000, 20000 and so on up to 500000 get PENDIENTE = 1.
constexpr int kPending = 50;
constexpr int kLines = 30;
// Five rounds of 20 give 100 timed lists and 100 timed completions for each side. Short blocks
// taking turns spread any drift of the machine over both sides.
constexpr int kRounds = 5;
constexpr int kListsPerRound = 20;
constexpr int kCompletionsPerRound = 20;

double seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// The step sales / kPending goes into the SQL as a mod() divisor, so sales must be at least
// kPending or it would be 0. The loop runs inside the server, which spares a round trip for each
// of the rows.
void fill(db::Connection& conn, int sales)
{
    // Completed sales with their talon, and kPending pending ones spread among them.
    conn.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= %1) do begin "
        "insert into FACTURAS (ID, IDCLI, IDCA, FECHA, TOTAL, NTALON, PENDIENTE, VENDEDOR, COMPRADOR) values "
        "(:i, 1, 1, date '2026-01-01' + mod(:i, 300), 100, :i, iif(mod(:i, %2) = 0, 1, 0), 'ANA', 'CONSUMIDOR'); "
        "i = i + 1; end end")
                              .arg(sales)
                              .arg(sales / kPending));
}

// One pending sale of kLines lines; its key.
int pendingSale(db::Transaction& tr, int id)
{
    db::Query f(tr, QStringLiteral("insert into FACTURAS (ID, IDCLI, IDCA, NTALON, PENDIENTE) values (:i, 1, 9, '1', 1)"));
    f.setParam("i", id);
    f.exec();
    // The lines go in with ID 0, so nothing here knows their final keys; loaded() reads them back
    // from the table. The IVA of 1.74 is the 21 % contained in a price of 10: 10 - 10 / 1.21 =
    // 1.7355.
    db::Query d(tr, QStringLiteral("insert into DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN, IVA) values (0, :f, :a, 1, 10, 1.74)"));
    for (int n = 0; n < kLines; ++n) {
        d.setParam("f", id);
        d.setParam("a", 100 + n);
        d.exec();
    }
    return id;
}

// The grid as the load fills it for that sale.
store::SaleToStore loaded(db::Transaction& tr, int id)
{
    store::SaleToStore v;
    v.LLetra = QStringLiteral("C");
    v.LNFAC = QString::number(id);
    v.ECOV = QStringLiteral("ANA");
    // The order by ID gives the grid a fixed line order, and each line keeps its DETALLE key in
    // l.detalle, from which main later builds the keys for the raw updates.
    db::Query q(tr, QStringLiteral("select ID, IDART from DETALLE where IDFAC = :f order by ID"));
    q.setParam("f", id);
    q.exec();
    while (q.next()) {
        L l;
        l.detalle = q.value(0).toLongLong();
        l[L::Descripcion] = QStringLiteral("ARTICULO");
        l[L::Cantidad] = QStringLiteral("1");
        l[L::PrecioUnitario] = l[L::Total] = l[L::TotalLinea] = l[L::PrecioNeto] = QStringLiteral("10.00");
        l[L::Iva] = QStringLiteral("1.74");
        l[L::ImpuestoInterno] = QStringLiteral("0");
        l[L::IdArticulo] = q.value(1).toString();
        l[L::Costo] = QStringLiteral("6.00");
        l[L::TasaIva] = QStringLiteral("21");
        l[L::Caja] = QStringLiteral("1");
        v.Grid1.push_back(l);
    }
    return v;
}

// The completion's statements by hand: claim, the sale's rows, each line's update, one commit.
void rawCompletion(db::Transaction& tr, const store::SaleRows& filas, const std::vector<qint64>& keys, int id)
{
    const store::FacturasRow& f = filas.header;
    // The condition PENDIENTE = 1 makes this update the claim: it matches only a sale that is
    // still pending, and setting PENDIENTE = 0 in the same statement means a second claim on the
    // same ID would match no row.
    db::Query cab(tr, QStringLiteral(
        "update Facturas set IDCLI = :idc, IDCA = :idcaj, NRO = :nr, NCUPON = :ncupon, TOTAL = :TOT, NETO = :Net, "
        "IVA = :IV, DESCUENTO = :DES, NTALON = :TA, PENDIENTE = 0, VENDEDOR = :VE, COMPRADOR = :COMP, CUIT = :CUI "
        "where ID = :I and PENDIENTE = 1"));
    cab.setParam("idc", f.IDCLI);
    cab.setParam("idcaj", f.IDCA);
    cab.setParam("nr", QString::number(id));
    cab.setParam("ncupon", f.NCUPON);
    cab.setParam("TOT", f.TOTAL);
    cab.setParam("Net", f.NETO);
    cab.setParam("IV", f.IVA);
    cab.setParam("DES", f.DESCUENTO);
    cab.setParam("TA", QString::number(id));
    cab.setParam("VE", f.VENDEDOR);
    cab.setParam("COMP", f.COMPRADOR);
    cab.setParam("CUI", f.CUIT);
    cab.setParam("I", id);
    cab.exec();
    db::Query rows(tr, QStringLiteral("select ID from Detalle where idFac = :LAF"));
    rows.setParam("LAF", id);
    rows.exec();
    // The rows are fetched and dropped: the keys are already known, but the cost of reading the
    // sale's lines belongs in the raw figure.
    while (rows.next()) {
    }
    // Prepared outside the loop and bound again for each line, so 30 lines cost 30 executions of
    // one query object.
    db::Query upd(tr, store::kUpdateDetalle);
    for (std::size_t i = 0; i < filas.lines.size(); ++i) {
        store::bindDetalle(upd, id, filas.lines[i]);
        upd.setParam("ID", keys[i]);
        upd.exec();
    }
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The lower bound keeps the step in fill() at 1 or more. Text that is not a number converts to
    // 0 and so ends up as 50 sales, all of them pending.
    const int sales = argc > 1 ? std::max(kPending, QString::fromLocal8Bit(argv[1]).toInt()) : 500000;
    // Declared before the connection, so it is destroyed after it, and the folder with the
    // database is removed last.
    QTemporaryDir dir;
    schema::CreateOptions options;
    options.database = QDir(dir.path()).filePath(QStringLiteral("pending.fdb"));
    options.password = QStringLiteral("masterkey");
    options.adminCode = QStringLiteral("Caja-bench1");
    auto conn = schema::createDatabase(options);
    std::printf("filling %d sales (%d pending)...\n", sales, kPending);
    // Filling can take a while, and without the flush a buffered stdout would hold the message
    // back until later.
    std::fflush(stdout);
    fill(*conn, sales);

    db::Transaction tr(*conn, db::LockWait::NoWait);
    // The dataset gets the very transaction the raw queries use, so both sides read the same
    // snapshot of the tables.
    data::Session session([&tr]() -> db::Transaction* { return &tr; });
    data::QueryDataset list(session, QStringLiteral("QPendientes"));
    list.setSql(pending::PendingSales::listSql());

    // The list.
    SteadyClock::duration tillList{}, rawList{};
    int shown = 0, fetched = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = SteadyClock::now();
        for (int i = 0; i < kListsPerRound; ++i) {
            // Closed first so that each pass opens the dataset anew, and last() then moves to the
            // final row before the count is taken.
            list.close();
            list.open();
            list.last();
            shown = list.recordCount();
        }
        tillList += SteadyClock::now() - t0;
        t0 = SteadyClock::now();
        for (int i = 0; i < kListsPerRound; ++i) {
            // The query is built inside the loop, so its preparation counts in the raw time on
            // each pass. Rows are counted without reading their columns.
            db::Query q(tr, pending::PendingSales::listSql());
            q.exec();
            fetched = 0;
            while (q.next())
                ++fetched;
        }
        rawList += SteadyClock::now() - t0;
    }
    // The dataset is closed before the commit ends the transaction it was reading in.
    list.close();
    tr.commit();

    // The completion: pending sales made beforehand, half completed by the writer, half raw, alternating.
    std::vector<int> ids;
    // 5 rounds * 20 completions * 2 sides = 200 sales, a fresh one for each completion, because a
    // completed sale is no longer pending. Their IDs start at sales + 1000, above those fill()
    // used.
    const int total = kRounds * kCompletionsPerRound * 2;
    for (int i = 0; i < total; ++i)
        ids.push_back(pendingSale(tr, sales + 1000 + i));
    // Committed before timing starts; otherwise the first timed commit would also carry the
    // inserts of 200 sales and their 6000 lines.
    tr.commit();
    ui::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    SteadyClock::duration tillDone{}, rawDone{};
    // Shared by both sides: in the first round the writer takes ids 0 to 19 and the raw statements
    // 20 to 39, so no sale is used twice.
    std::size_t next = 0;
    int failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kCompletionsPerRound; ++i) {
            // Loaded before the clock starts, here and on the raw side, so reading the grid is in
            // neither figure.
            const store::SaleToStore v = loaded(tr, ids[next++]);
            const auto t0 = SteadyClock::now();
            failed += store::PendingSaleWriter(tr, nullptr, clock).ActualizarVentaPendiente(v, false).isStored() ? 0 : 1;
            tillDone += SteadyClock::now() - t0;
        }
        for (int i = 0; i < kCompletionsPerRound; ++i) {
            const int id = ids[next++];
            const store::SaleToStore v = loaded(tr, id);
            const auto t0 = SteadyClock::now();
            std::vector<qint64> keys;
            for (const L& l : v.Grid1)
                keys.push_back(l.detalle);
            // Building the rows from the grid is inside the timing, with the same fixed clock the
            // writer gets.
            rawCompletion(tr, store::buildSaleRows(v, clock.now()), keys, id);
            rawDone += SteadyClock::now() - t0;
        }
    }

    const int lists = kRounds * kListsPerRound;
    const int completions = kRounds * kCompletionsPerRound;
    std::printf("Ctrl+F4 list over %d sales: %d pending shown (%d fetched raw)\n", sales, shown, fetched);
    // Total seconds to milliseconds per list: 0.5 s over 100 lists prints as 5.000.
    std::printf("  till dataset  %8.3f ms per list\n", seconds(tillList) * 1000 / lists);
    std::printf("  raw select    %8.3f ms per list\n", seconds(rawList) * 1000 / lists);
    std::printf("  ratio         %8.2fx\n", seconds(tillList) / seconds(rawList));
    std::printf("Completing a %d-line pending sale (%d each, %d failed)\n", kLines, completions, failed);
    std::printf("  till writer   %8.3f ms per sale\n", seconds(tillDone) * 1000 / completions);
    std::printf("  raw statements%8.3f ms per sale\n", seconds(rawDone) * 1000 / completions);
    std::printf("  ratio         %8.2fx\n", seconds(tillDone) / seconds(rawDone));
    conn->detach();
    // A completion the writer did not store makes the run fail, since its time would not stand for
    // a whole completion.
    return failed == 0 ? 0 : 1;
}
