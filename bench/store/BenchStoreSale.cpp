// Storing a 30-line sale with the till's writer (GuardarVenta) beside the same FACTURAS and DETALLE rows
// inserted through the client library with no till logic: the same statements, prepared the same way (the
// header once per sale, the line insert once per sale and run for every line), one commit per sale. Raw and
// till sales alternate in rounds on one connection, so both meet the same table sizes and cache. Then 1, 2,
// 4 and 8 tills store at once for a fixed time, each on its own connection, with the writer and with the raw
// rows. All of it embedded, embedded once more with forced writes off (gfix), so that the writer's own
// work shows without the disk's wait at each commit, and through a Firebird server on loopback that the
// program starts with scripts/fbserver.sh and stops at the end.
//   bench_store_sale [PORT]   (default 30517)
#include "store/SaleRowWriter.h"

#include "fiscal/VirtualOstrak.h"
#include "printers/PrinterKind.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kLines = 30;
constexpr int kRounds = 5;         // raw and till blocks alternate this many times
constexpr int kSalesPerBlock = 50; // sales in one block
constexpr int kTillRounds = 2;     // 1, 2, 4 and 8 tills take turns this many times
constexpr double kTillSeconds = 0.7;
const int kTillCounts[] = {1, 2, 4, 8};

// The till's statements word for word.
const QString kInsertFactura = QStringLiteral(
    "insert into Facturas(id, Idcli, Idca, nro, Fpago, fecha, ncupon, tarjeta, ncuotas, TOTAL, NETO, IVA, "
    "NTALON, PENDIENTE, VENDEDOR, DESCUENTO, RECARGO, TURNO, ZONACLI, COMPRADOR, CUIT, MEDIO, hora_turno) "
    "values(0, :idc, :idcaj, :nr, :fpago, :fech, :ncupon, :tarjeta, :ncuotas, :TOT, :Net, :IV, :TA, :PE, :VE, "
    ":DES, :REC, :TUR, :ZO, :COMP, :CUI, :MED, :HT) returning id");
const QString kInsertDetalle = QStringLiteral(
    "insert into Detalle(id, idFac, idArt, cantidad, prun, descuen, recargo, iva, interno, FECHA, CODFAB, "
    "NOMBREPRO, PRUN_REDONDEADO, ARTZIP, COSTO, VALOR_IB, PIVA, CAJA_NUM, SUBTOTAL, DESCUENTOS) "
    "values(0, :IdF, :IdAr, :Cant, :Pru, :descuen, :rec, :Iva, :Imp, :FEC, :COD, :PROV, :PRUR, :ARZ, :COST, "
    ":IB1, :PIVA, :CAJ, :SUB, :BONIF)");

double seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// A grid line as code entry fills it: one unit of an article at 12.10 with 21 % VAT.
sale::LineaVenta line(int caja, int n)
{
    using L = sale::LineaVenta;
    sale::LineaVenta l;
    const double price = 10.0 + n % 7;
    const double iva = price - price / 1.21;
    l[L::Descripcion] = QStringLiteral("ARTICULO %1 CAJA %2").arg(n).arg(caja);
    l[L::Cantidad] = sale::quantityText(1);
    l[L::PrecioUnitario] = sale::quantityText(price);
    l[L::Iva] = sale::amountText(iva);
    l[L::ImpuestoInterno] = QStringLiteral("0.00");
    l[L::Total] = sale::amountText(price);
    l[L::IdArticulo] = QString::number(100 + n);
    l[L::TotalLinea] = sale::amountText(price);
    l[L::Neto] = sale::amountText(price - iva);
    l[L::Codigo] = QStringLiteral("7790%1").arg(100 + n);
    l[L::Comprador] = QStringLiteral("CONSUMIDOR FINAL");
    l[L::IvaArticulo] = QStringLiteral("21");
    l[L::Costo] = sale::amountText(price * 0.6);
    l[L::Cajero] = QStringLiteral("ANA");
    l[L::PorcentajeInterno] = QStringLiteral("0");
    l[L::TasaIva] = QStringLiteral("21");
    l[L::Caja] = QString::number(caja);
    l[L::Descuento] = QStringLiteral("0.00");
    l[L::PrecioNeto] = sale::amountText(price);
    return l;
}

// A cash ticket of kLines lines. Without the Ostrak kind and with no pending sale loaded, the number
// comes from the database (the extra update of the till); with it, from the virtual printer.
store::SaleToStore sampleSale(int caja, bool ostrak)
{
    store::SaleToStore v;
    v.ncaja = QString::number(caja);
    v.ECOV = QStringLiteral("ANA");
    if (ostrak) {
        v.impresora.chooseKind(0); // the first Ostrak kind of the combo
        v.impresora.USAR = true;
    }
    for (int n = 0; n < kLines; ++n)
        v.Grid1.push_back(line(caja, n));
    return v;
}

// The rows without the writer: the same values, bound and inserted, one commit per sale.
class RawWriter {
public:
    RawWriter(db::Connection& conn, const store::SaleRows& filas) : tr_(conn, db::LockWait::NoWait), f_(filas) {}

    void store(int nro)
    {
        const store::FacturasRow& f = f_.header;
        db::Query cab(tr_, kInsertFactura);
        cab.setParam("idc", f.IDCLI);
        cab.setParam("idcaj", f.IDCA);
        cab.setParam("nr", QString::number(nro));
        cab.setParam("fpago", f.FPAGO);
        cab.setParam("fech", f.FECHA);
        cab.setParam("ncupon", f.NCUPON);
        cab.setParam("tarjeta", QVariant());
        cab.setParam("ncuotas", f.NCUOTAS);
        cab.setParam("TOT", f.TOTAL);
        cab.setParam("Net", f.NETO);
        cab.setParam("IV", f.IVA);
        cab.setParam("TA", f.NTALON);
        cab.setParam("PE", f.PENDIENTE);
        cab.setParam("VE", f.VENDEDOR);
        cab.setParam("DES", f.DESCUENTO);
        cab.setParam("REC", f.RECARGO);
        cab.setParam("TUR", f.TURNO);
        cab.setParam("ZO", f.ZONACLI);
        cab.setParam("COMP", f.COMPRADOR);
        cab.setParam("CUI", f.CUIT);
        cab.setParam("MED", f.MEDIO);
        cab.setParam("HT", f.HORA_TURNO);
        cab.exec();
        const int id = cab.value(0).toInt();

        db::Query det(tr_, kInsertDetalle);
        for (const store::DetalleRow& d : f_.lines) {
            det.setParam("IdF", id);
            det.setParam("IdAr", d.IDART);
            det.setParam("Cant", d.CANTIDAD);
            det.setParam("Pru", d.PRUN);
            det.setParam("descuen", d.DESCUEN);
            det.setParam("rec", d.RECARGO);
            det.setParam("Iva", d.IVA);
            det.setParam("Imp", d.INTERNO);
            det.setParam("FEC", d.FECHA);
            det.setParam("COD", d.CODFAB);
            det.setParam("PROV", d.NOMBREPRO);
            det.setParam("PRUR", d.PRUN_REDONDEADO);
            det.setParam("ARZ", d.ARTZIP);
            det.setParam("COST", d.COSTO);
            det.setParam("IB1", d.VALOR_IB);
            det.setParam("PIVA", d.PIVA);
            det.setParam("CAJ", d.CAJA_NUM);
            det.setParam("SUB", d.SUBTOTAL);
            det.setParam("BONIF", d.DESCUENTOS);
            det.exec();
        }
        tr_.commit();
    }

private:
    db::Transaction tr_;
    const store::SaleRows& f_;
};

// One till: its transaction, its virtual Ostrak and its writer.
struct Till {
    Till(db::Connection& conn, int caja, bool ostrak)
        : tr(conn, db::LockWait::NoWait), writer(tr, &printer), sale(sampleSale(caja, ostrak))
    {
        printer.setCounters(1000 + caja, 0, 0);
    }
    bool store() { return writer.GuardarVenta(sale).isStored(); }

    db::Transaction tr;
    fiscal::VirtualOstrak printer;
    store::SaleRowWriter writer;
    store::SaleToStore sale;
};

struct Target {
    const char* name;
    QString database;
    QString password;
};

std::unique_ptr<db::Connection> attach(const Target& t)
{
    db::ConnectParams p;
    p.database = t.database;
    p.password = t.password;
    return db::Connection::attach(p);
}

const char* met(bool ok) { return ok ? "met" : "NOT met"; }

int failures = 0;

// One till on one connection: raw and till blocks in turn.
void singleTill(const Target& target)
{
    auto conn = attach(target);
    const store::SaleRows filas = store::buildSaleRows(sampleSale(1, false), QDateTime::currentDateTime());
    RawWriter raw(*conn, filas);
    Till tillDb(*conn, 1, false);
    Till tillOstrak(*conn, 1, true);

    // Warm-up: the first statements prepare the metadata cache.
    const document::StoreResult first = tillOstrak.writer.GuardarVenta(tillOstrak.sale);
    if (!first.isStored() || first.numberFromDatabase || first.lines != kLines)
        std::printf("  the Ostrak sale was not stored as meant (%s)\n", qPrintable(first.error));
    for (int i = 0; i < 10; ++i) {
        raw.store(i);
        tillDb.store();
        tillOstrak.store();
    }

    SteadyClock::duration tRaw{}, tDb{}, tOstrak{};
    int nro = 100;
    for (int r = 0; r < kRounds; ++r) {
        auto t0 = SteadyClock::now();
        for (int i = 0; i < kSalesPerBlock; ++i)
            raw.store(++nro);
        auto t1 = SteadyClock::now();
        for (int i = 0; i < kSalesPerBlock; ++i)
            failures += tillDb.store() ? 0 : 1;
        auto t2 = SteadyClock::now();
        for (int i = 0; i < kSalesPerBlock; ++i)
            failures += tillOstrak.store() ? 0 : 1;
        auto t3 = SteadyClock::now();
        tRaw += t1 - t0;
        tDb += t2 - t1;
        tOstrak += t3 - t2;
    }
    const int n = kRounds * kSalesPerBlock;
    const double rawRate = n / seconds(tRaw), dbRate = n / seconds(tDb), ostrakRate = n / seconds(tOstrak);
    std::printf("  one till, %d sales of %d lines each way (raw and till blocks alternating):\n", n, kLines);
    std::printf("    raw client library           %8.1f sales/s  %7.3f ms/sale\n", rawRate, 1000.0 / rawRate);
    std::printf("    GuardarVenta, number from DB %8.1f sales/s  %7.3f ms/sale  %.2fx raw time  target 1.5x: %s\n",
        dbRate, 1000.0 / dbRate, rawRate / dbRate, met(rawRate / dbRate <= 1.5));
    std::printf("    GuardarVenta, virtual Ostrak %8.1f sales/s  %7.3f ms/sale  %.2fx raw time  target 1.5x: %s\n",
        ostrakRate, 1000.0 / ostrakRate, rawRate / ostrakRate, met(rawRate / ostrakRate <= 1.5));
    conn->detach();
}

// `count` tills, each on its own connection, storing for `secs` with the writer or the raw rows; sales
// finished by then are counted.
struct Run {
    int stored = 0;
    double elapsed = 0;
    double rate() const { return elapsed > 0 ? stored / elapsed : 0; }
};

Run tillsAtOnce(const Target& target, int count, double secs, bool raw)
{
    const store::SaleRows filas = store::buildSaleRows(sampleSale(1, false), QDateTime::currentDateTime());
    std::vector<std::unique_ptr<db::Connection>> conns;
    std::vector<std::unique_ptr<Till>> tills;
    std::vector<std::unique_ptr<RawWriter>> raws;
    for (int c = 0; c < count; ++c) {
        conns.push_back(attach(target));
        if (raw) {
            raws.push_back(std::make_unique<RawWriter>(*conns.back(), filas));
            raws.back()->store(c); // warm-up on each connection
        } else {
            tills.push_back(std::make_unique<Till>(*conns.back(), c + 1, false));
            tills.back()->store();
        }
    }
    std::atomic<int> ready{0};
    std::atomic<bool> go{false}, stop{false};
    std::vector<int> stored(std::size_t(count), 0), failed(std::size_t(count), 0);
    std::vector<std::thread> threads;
    for (int c = 0; c < count; ++c)
        threads.emplace_back([&, c] {
            const std::size_t i = std::size_t(c);
            ++ready;
            while (!go.load())
                std::this_thread::yield();
            int nro = 1000 * (c + 1);
            while (!stop.load()) {
                bool ok = true;
                if (raw)
                    raws[i]->store(++nro);
                else
                    ok = tills[i]->store();
                if (stop.load())
                    break; // finished after the time: not counted
                (ok ? stored : failed)[i]++;
            }
        });
    while (ready.load() < count)
        std::this_thread::yield();
    const auto t0 = SteadyClock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(secs));
    stop = true;
    Run run;
    run.elapsed = seconds(SteadyClock::now() - t0);
    for (auto& t : threads)
        t.join();
    for (int c = 0; c < count; ++c) {
        run.stored += stored[std::size_t(c)];
        failures += failed[std::size_t(c)];
    }
    tills.clear();
    raws.clear();
    for (auto& c : conns)
        c->detach();
    return run;
}

// Counts and kinds take turns in rounds, every other round from 8 tills down, so that a slow spell of the
// disk, or the flushing a busy run leaves behind, falls on all of them alike.
void manyTills(const Target& target)
{
    constexpr std::size_t kCounts = std::size(kTillCounts);
    std::printf("  tills at once, one connection per till, %d rounds of %.1f s per count and kind:\n", kTillRounds,
        kTillSeconds);
    Run till[kCounts], raw[kCounts];
    for (int r = 0; r < kTillRounds; ++r)
        for (std::size_t k = 0; k < kCounts; ++k) {
            const std::size_t i = r % 2 ? kCounts - 1 - k : k;
            for (bool isRaw : {r % 2 == 0, r % 2 != 0}) {
                const Run one = tillsAtOnce(target, kTillCounts[i], kTillSeconds, isRaw);
                Run& sum = isRaw ? raw[i] : till[i];
                sum.stored += one.stored;
                sum.elapsed += one.elapsed;
            }
        }
    std::printf("    tills   GuardarVenta (number from DB)      raw client library\n");
    for (std::size_t i = 0; i < kCounts; ++i) {
        const double scale = till[i].rate() / till[0].rate();
        std::printf("    %5d   %8.1f sales/s  %5.2fx one till   %8.1f sales/s  %5.2fx one\n", kTillCounts[i],
            till[i].rate(), scale, raw[i].rate(), raw[i].rate() / raw[0].rate());
        if (kTillCounts[i] == 8)
            std::printf("    8 tills with GuardarVenta reach %.2fx one till; target 4x: %s\n", scale, met(scale >= 4.0));
    }
}

// Forced writes make every commit wait for the disk, which then weighs more than any statement.
QString forcedWrites(const Target& target)
{
    auto conn = attach(target);
    QString out = QStringLiteral("?");
    {
        db::Transaction t(*conn, db::LockWait::Wait);
        db::Query q(t, QStringLiteral("select mon$forced_writes from mon$database"));
        q.exec();
        if (q.next())
            out = q.value(0).toInt() ? QStringLiteral("on") : QStringLiteral("off");
        t.commit();
    }
    conn->detach();
    return out;
}

void runTarget(const Target& target, bool withTills = true)
{
    try {
        std::printf("%s (%s), forced writes %s\n", target.name, qPrintable(target.database),
            qPrintable(forcedWrites(target)));
        std::fflush(stdout);
        singleTill(target);
        std::fflush(stdout);
        if (withTills)
            manyTills(target);
    } catch (const db::DbError& e) {
        std::printf("  stopped by a database error: %s\n", qPrintable(e.message()));
    }
    std::fflush(stdout);
}

std::unique_ptr<db::Connection> create(const QString& database, const QString& password)
{
    schema::CreateOptions options;
    options.database = database;
    options.password = password;
    options.adminCode = QStringLiteral("Caja-banco1");
    return schema::createDatabase(options);
}

// The loopback server, stopped however the run ends.
class LoopbackServer {
public:
    LoopbackServer(QString dir, int port) : dir_(std::move(dir))
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(TV_FBSERVER_SCRIPT), QStringLiteral("start"), dir_,
                                            QString::number(port)});
        started_ = p.waitForFinished(90000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        output_ = QString::fromLocal8Bit(p.readAll()).trimmed();
        QFile secret(QDir(dir_).filePath(QStringLiteral("SYSDBA.password")));
        if (started_ && secret.open(QIODevice::ReadOnly))
            password_ = QString::fromLatin1(secret.readAll().trimmed());
    }
    ~LoopbackServer()
    {
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral(TV_FBSERVER_SCRIPT), QStringLiteral("stop"), dir_});
    }
    bool started() const { return started_ && !password_.isEmpty(); }
    const QString& output() const { return output_; }
    const QString& password() const { return password_; }

private:
    QString dir_;
    bool started_ = false;
    QString output_, password_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The writer notes every sale whose number comes from the database; that is not the cost measured.
    QLoggingCategory::setFilterRules(QStringLiteral("tarvenholm.store.warning=false\ntarvenholm.store.info=false"));
    const int port = argc > 1 ? std::atoi(argv[1]) : 30517;
    const auto begun = SteadyClock::now();

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 0;
    }
    std::printf("Storing a %d-line sale; %u hardware threads\n", kLines, std::thread::hardware_concurrency());

    try {
        const QString file = dir.filePath(QStringLiteral("embedded.fdb"));
        create(file, QStringLiteral("masterkey"))->detach();
        runTarget({"embedded", file, QStringLiteral("masterkey")});
    } catch (const db::DbError& e) {
        std::printf("embedded: no database: %s\n", qPrintable(e.message()));
    }

    // The same one-till comparison with commits that do not wait for the disk: what the writer's own work
    // costs beside the statements.
    try {
        const QString file = dir.filePath(QStringLiteral("embedded-async.fdb"));
        create(file, QStringLiteral("masterkey"))->detach();
        QProcess gfix;
        gfix.start(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                                               QStringLiteral("SYSDBA"), file});
        if (gfix.waitForFinished(30000) && gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0)
            runTarget({"embedded, no disk wait", file, QStringLiteral("masterkey")});
        else
            std::printf("embedded, no disk wait: gfix could not switch forced writes off\n");
    } catch (const db::DbError& e) {
        std::printf("embedded, no disk wait: no database: %s\n", qPrintable(e.message()));
    }

    {
        LoopbackServer server(dir.filePath(QStringLiteral("fbserver")), port);
        if (!server.started()) {
            std::printf("loopback server: did not start on port %d: %s\n", port, qPrintable(server.output()));
        } else {
            const QString database =
                QStringLiteral("127.0.0.1/%1:%2").arg(port).arg(dir.filePath(QStringLiteral("server.fdb")));
            try {
                create(database, server.password())->detach();
                runTarget({"loopback server", database, server.password()});
            } catch (const db::DbError& e) {
                std::printf("loopback server: no database: %s\n", qPrintable(e.message()));
            }
        }
    }

    if (failures > 0)
        std::printf("%d sales were not stored\n", failures);
    std::printf("whole run %.1f s\n", seconds(SteadyClock::now() - begun));
    return 0;
}
