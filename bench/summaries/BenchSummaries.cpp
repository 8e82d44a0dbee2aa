// The sales summaries over a year of sales: 100,000 FACTURAS with 10 DETALLE lines each (1,000,000 lines),
// 5,000 articles in 40 categories, written by one EXECUTE BLOCK. For each case the window's path to the
// rows and totals its report prints (the back office's classes over the db and dataset layers) runs
// beside the same statements prepared, executed and fetched straight through the client library, taking
// turns, and the medians are compared. The reports' page generation is timed apart.
//   bench_summaries [SALES] [WORD]   (default 100000 sales of ten lines; only the cases whose name has WORD)
#include "DailySales.h"
#include "SalesFigures.h"
#include "SalesQuery.h"
#include "TQRStock3.h"
#include "VoucherSummary.h"
#include "data/QueryDataset.h"
#include "data/Session.h"
#include "db/SqlParams.h"
#include "schema/Schema.h"

#include <ibase.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kArticles = 5000;
constexpr int kCategories = 40;
// Must equal the date literal in fill's EXECUTE BLOCK: the cases count their periods from here,
// and another start could leave them reading days without sales.
const QDate kFirstDay(2024, 1, 1);

// Converts to floating-point milliseconds, so a run shorter than one millisecond keeps its
// fraction.
double millis(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes the vector by value because sorting must not reorder the caller's timings.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // With an even count this is the upper of the two middle values: 1, 2, 3, 9 gives index 2, so
    // 3.
    return v.empty() ? 0 : v[v.size() / 2];
}

// The client library with nothing in between: prepare, bind, execute and fetch every column.
class RawClient {
public:
    // Attaches and starts the one transaction that later run calls share, so their timings hold
    // neither step.
    explicit RawClient(const QString& path)
    {
        const QByteArray name = path.toLocal8Bit();
        // A version byte, then item code, length and value. The 6 is the length of the user name
        // after it, so the two have to change together.
        const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A'};
        isc_attach_database(status_, 0, name.constData(), &db_, short(sizeof dpb), dpb);
        check();
        const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
        isc_start_transaction(status_, &tr_, 1, &db_, short(sizeof tpb), tpb);
        check();
    }
    ~RawClient()
    {
        // The commit comes first because a database with an active transaction refuses to detach.
        isc_commit_transaction(status_, &tr_);
        isc_detach_database(status_, &db_);
    }

    // The statement with :named parameters; returns a checksum of what was read.
    double run(const QString& sql, const QVariantMap& params)
    {
        // The client library knows no named parameters. The slots below are filled by position, so
        // markers[i] has to name the i-th parameter of the rewritten text.
        const db::detail::ParsedSql parsed = db::detail::parseNamedParams(sql);
        const QByteArray text = parsed.sql.toUtf8();
        isc_stmt_handle stmt = 0;
        isc_dsql_allocate_statement(status_, &db_, &stmt);
        check();
        // XSQLDA ends in an array declared with one element, so room for 40 column descriptions is
        // taken as raw bytes. sqln states that capacity; the library sets sqld to the number of
        // columns.
        std::vector<char> outMem(XSQLDA_LENGTH(40));
        auto* out = reinterpret_cast<XSQLDA*>(outMem.data());
        out->version = SQLDA_VERSION1;
        out->sqln = 40;
        // Length 0 means the text ends at its null byte. Passing out here also describes the
        // columns, which saves a separate describe call.
        isc_dsql_prepare(status_, &tr_, &stmt, 0, text.constData(), SQL_DIALECT_V6, out);
        check();

        const int inCount = int(parsed.markers.size());
        // At least one slot, since the structure itself already contains one; without parameters
        // the execute call gets nullptr instead.
        std::vector<char> inMem(XSQLDA_LENGTH(std::max(1, inCount)));
        auto* in = reinterpret_cast<XSQLDA*>(inMem.data());
        in->version = SQLDA_VERSION1;
        in->sqln = short(std::max(1, inCount));
        in->sqld = short(inCount);
        // Sized before the loop and not grown afterwards: sqldata points into these vectors, and a
        // reallocation would leave it dangling at the execute.
        std::vector<ISC_DATE> dates(static_cast<size_t>(inCount));
        std::vector<ISC_LONG> ints(static_cast<size_t>(inCount));
        std::vector<QByteArray> texts(static_cast<size_t>(inCount));
        for (int i = 0; i < inCount; ++i) {
            XSQLVAR& v = in->sqlvar[i];
            std::memset(&v, 0, sizeof v);
            QVariant value;
            // Map entries without a marker are ignored, which lets one parameter map serve several
            // statements. A marker without an entry leaves value invalid and goes out as empty
            // text.
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                if (it.key().compare(parsed.markers[i], Qt::CaseInsensitive) == 0)
                    value = it.value();
            if (value.typeId() == QMetaType::QDate) {
                // tm counts years from 1900 and months from 0: 2024-02-10 becomes 124, 1 and 10.
                struct tm t = {};
                const QDate d = value.toDate();
                t.tm_year = d.year() - 1900;
                t.tm_mon = d.month() - 1;
                t.tm_mday = d.day();
                isc_encode_sql_date(&t, &dates[size_t(i)]);
                v.sqltype = SQL_TYPE_DATE;
                v.sqllen = sizeof(ISC_DATE);
                v.sqldata = reinterpret_cast<char*>(&dates[size_t(i)]);
            } else if (value.typeId() == QMetaType::Int) {
                ints[size_t(i)] = value.toInt();
                v.sqltype = SQL_LONG;
                v.sqllen = sizeof(ISC_LONG);
                v.sqldata = reinterpret_cast<char*>(&ints[size_t(i)]);
            } else {
                // Types other than QDate and int travel as text for the server to convert.
                // SQL_TEXT has its length in sqllen and no terminator: "RUBRO 7" goes out with
                // length 7.
                texts[size_t(i)] = value.toString().toLatin1();
                v.sqltype = SQL_TEXT;
                v.sqllen = short(texts[size_t(i)].size());
                v.sqldata = texts[size_t(i)].data();
            }
        }

        // sqld reports the real column count even when it exceeds the capacity; the loops below
        // run up to sqld and would leave the array.
        if (out->sqld > out->sqln)
            throw std::runtime_error("too many columns");
        std::vector<std::vector<char>> buffers(size_t(out->sqld));
        std::vector<short> nulls(size_t(out->sqld));
        for (int i = 0; i < out->sqld; ++i) {
            XSQLVAR& v = out->sqlvar[i];
            // The two extra bytes are for the length prefix of a VARCHAR, which sqllen does not
            // count: a sqllen of 2 gets a 4-byte buffer.
            buffers[size_t(i)].resize(size_t(v.sqllen) + 2);
            v.sqldata = buffers[size_t(i)].data();
            v.sqlind = &nulls[size_t(i)];
        }
        isc_dsql_execute(status_, &tr_, &stmt, SQL_DIALECT_V6, inCount ? in : nullptr);
        check();
        double sum = 0;
        // Each fetch writes into the same buffers, so a row has to be added up before the next one
        // is fetched.
        while (isc_dsql_fetch(status_, &stmt, SQL_DIALECT_V6, out) == 0) {
            for (int i = 0; i < out->sqld; ++i) {
                const XSQLVAR& v = out->sqlvar[i];
                if (*v.sqlind)
                    continue;
                // The lowest bit of sqltype only says that the column can be null, so it is masked
                // off. Integers are added without their scale: 12.10 held as 1210 with scale -2
                // adds 1210, so the sum is a checksum and not an amount.
                switch (v.sqltype & ~1) {
                case SQL_DOUBLE: sum += *reinterpret_cast<double*>(v.sqldata); break;
                case SQL_INT64: sum += double(*reinterpret_cast<ISC_INT64*>(v.sqldata)); break;
                case SQL_LONG: sum += *reinterpret_cast<ISC_LONG*>(v.sqldata); break;
                case SQL_SHORT: sum += *reinterpret_cast<short*>(v.sqldata); break;
                // A varying text begins with its two-byte length, and that length is what is
                // added. Types not listed, such as fixed text and dates, add 1.
                case SQL_VARYING: sum += *reinterpret_cast<short*>(v.sqldata); break;
                default: sum += 1; break;
                }
            }
        }
        // DSQL_drop releases the statement itself and not just its cursor, so repeated runs do not
        // pile up statements on the attachment.
        isc_dsql_free_statement(status_, &stmt, DSQL_drop);
        return sum;
    }

private:
    void check()
    {
        // An error vector starts with 1 and a nonzero code; after a success the second element is
        // 0. fb_interpret is called once, so the exception carries the first message of the
        // vector.
        if (status_[0] == 1 && status_[1]) {
            char text[512];
            const ISC_STATUS* p = status_;
            fb_interpret(text, sizeof text, &p);
            throw std::runtime_error(text);
        }
    }

    // Each client call overwrites this vector, so check has to run before the next call is made.
    ISC_STATUS_ARRAY status_ = {};
    isc_db_handle db_ = 0;
    isc_tr_handle tr_ = 0;
};

void fill(db::Connection& conn, int sales)
{
    // %1 is both the number of articles and the modulus of a line's article, which keeps IDART
    // within the inserted IDs. One sale in 20 gets letter X and one in 50 is pending; the voucher
    // totals leave out both.
    conn.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE i INTEGER = 0; DECLARE f INTEGER = 0; DECLARE j INTEGER; DECLARE a INTEGER; DECLARE d DATE; "
        "DECLARE letra VARCHAR(2); "
        "BEGIN "
        "  WHILE (i < %1) DO BEGIN "
        "    INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, RUBRO, COSTO) VALUES "
        "      (:i + 1, 'A' || (:i + 1), 'ARTICULO ' || (:i + 1), 'ART ' || (:i + 1), 'RUBRO ' || MOD(:i, %2), 1 + MOD(:i, 17)); "
        "    i = i + 1; "
        "  END "
        "  WHILE (f < %3) DO BEGIN "
        "    d = DATEADD(DAY, MOD(f, 365), DATE '2024-01-01'); "
        "    letra = CASE MOD(f, 20) WHEN 0 THEN 'X' WHEN 1 THEN 'A' WHEN 2 THEN 'P' WHEN 3 THEN 'B' ELSE 'C' END; "
        "    INSERT INTO FACTURAS (ID, IDCLI, IDCA, NRO, FECHA, NCUPON, TOTAL, NETO, IVA, PENDIENTE, VENDEDOR, MEDIO, COMPRADOR) "
        "      VALUES (:f + 1, 1, MOD(:f, 3) + 1, :f + 1, :d, :letra, 121, 100, 21, IIF(MOD(:f, 50) = 7, 1, 0), "
        "      MOD(:f, 4) + 1, MOD(:f, 5), 'CONSUMIDOR FINAL'); "
        "    j = 0; "
        "    WHILE (j < 10) DO BEGIN "
        "      a = MOD(f * 7 + j * 131, %1) + 1; "
        "      INSERT INTO DETALLE (ID, IDFAC, IDART, CODFAB, ARTZIP, CANTIDAD, PRUN, SUBTOTAL, IVA, INTERNO, FECHA, COSTO, "
        "        PIVA, VALOR_IB, CAJA_NUM) VALUES (:f * 10 + :j + 1, :f + 1, :a, 'A' || :a, 'ART ' || :a, 1 + MOD(:j, 3), "
        "        12.1, 12.1 * (1 + MOD(:j, 3)), 2.1 * (1 + MOD(:j, 3)), 0, :d, 1 + MOD(:a, 17), "
        "        IIF(MOD(:a, 3) = 0, 10.5, 21), 2 + MOD(:a, 2), MOD(:f, 3) + 1); "
        "      j = j + 1; "
        "    END "
        "    f = f + 1; "
        "  END "
        "END").arg(kArticles).arg(kCategories).arg(sales));
    // Inserts do not refresh an index's stored selectivity, so without this the optimizer could
    // choose plans from figures taken before the fill.
    for (const char* index : {"IDX_FACTURAS_FECHA", "IDX_DETALLE_FECHA", "IDX_DETALLE_CODFAB_FECHA", "IDX_DETALLE_IDART",
                              "FK_DETALLE_FACTURAS", "IDX_FACTURAS_IDCA"})
        conn.executeImmediate(QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(index)));
}

// The ratio means something only while both callables do the same database work. They hold
// references to main's transaction, datasets and raw client, so a Case must not outlive those.
struct Case {
    const char* name;
    std::function<double()> window; // the window's path; returns something read, so nothing is skipped
    std::function<double()> raw;
};

// Alternating runs until 11 of each or about 20 s, at least 3; medians.
void compare(const Case& c)
{
    std::vector<double> w, r;
    const auto start = SteadyClock::now();
    // Time is looked at only between pairs, so the last pair may run past the limit. Pairs of 6 s
    // stop after four: 18 s still allows another, 24 s does not.
    while (w.size() < 3 || (w.size() < 11 && millis(SteadyClock::now() - start) < 20000)) {
        auto t0 = SteadyClock::now();
        // The results of both calls are dropped: the sides build different checksums, and only
        // their times are compared.
        c.window();
        auto t1 = SteadyClock::now();
        c.raw();
        auto t2 = SteadyClock::now();
        w.push_back(millis(t1 - t0));
        r.push_back(millis(t2 - t1));
    }
    const double mw = median(w), mr = median(r);
    // A window median of 23 ms against 20 ms raw prints 1.15x and is within the target. w and r
    // grow together, so one run count covers both.
    std::printf("%-48s window %9.2f ms  raw %9.2f ms  %5.2fx  %s (%zu runs)\n", c.name, mw, mr, mw / mr,
                mw / mr <= 1.2 ? "within 1.2x" : "OVER 1.2x", w.size());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is built, which picks its platform then. A platform chosen
    // by the caller is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, so such an argument, like one below 100, ends up as
    // 100 sales.
    const int sales = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    // Declared before the connections so that it is destroyed after them: the database file is
    // released before its directory is deleted.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("summaries.fdb"));
    schema::CreateOptions options;
    options.database = path;
    options.password = QStringLiteral("masterkey");
    options.adminCode = QStringLiteral("Bench-1");
    auto conn = schema::createDatabase(options);
    auto t0 = SteadyClock::now();
    fill(*conn, sales);
    std::printf("filled %d sales, %d lines, %d articles in %d categories in %.1f s\n", sales, sales * 10, kArticles,
                kCategories, millis(SteadyClock::now() - t0) / 1000);

    // Both sides attach after the fill, so both see the fresh index statistics.
    conn->detach();
    db::ConnectParams params;
    params.database = path;
    params.password = options.password;
    conn = db::Connection::attach(params);
    // One transaction serves the window's side of all the cases until the commit at the end. The
    // session reaches it through a callback holding a reference, so tr has to outlive the session.
    db::Transaction tr(*conn, db::LockWait::Wait);
    data::Session session([&tr] { return &tr; });
    data::QueryDataset list(session, QStringLiteral("IBQFac"));
    RawClient raw(path);

    // Both sides take the list statement from VoucherSummary, but the raw totals are spelled out
    // here: a change to what VoucherSummary::totals executes has to be repeated, or the sides stop
    // doing equal work.
    auto voucherCase = [&](const char* name, QDate from, QDate to) {
        const backoffice::VoucherFilter f{from, to, 1, std::nullopt, backoffice::VoucherKind::All};
        const QStringList totalsSql = {QStringLiteral("select COUNT(*), COALESCE(SUM(TOTAL), 0), COALESCE(SUM(IVA), 0), COALESCE(SUM(NETO), 0)"),
                                       QStringLiteral("from FACTURAS Where FECHA >= :fecha1 and FECHA <= :fecha2 and IDCA =:ca"),
                                       QStringLiteral("and PENDIENTE =0 and NCUPON IS DISTINCT FROM 'X'")};
        return Case{name,
            [&list, &tr, f] {
                backoffice::SalesQuery::reopen(list, backoffice::VoucherSummary::listSql(f), backoffice::VoucherSummary::params(f));
                return backoffice::VoucherSummary::totals(tr, f).total + list.recordCount();
            },
            [&raw, f, totalsSql] {
                return raw.run(backoffice::VoucherSummary::listSql(f).join(u'\n'), backoffice::VoucherSummary::params(f))
                    + raw.run(totalsSql.join(u'\n'), backoffice::VoucherSummary::params(f));
            }};
    };
    // The report's rows as its fields read them, and its totals.
    auto dailyCase = [&](const char* name, backoffice::DailySalesFilter f) {
        QStringList totalsSql = {QStringLiteral("SELECT COALESCE(SUM(DETALLE.SUBTOTAL), 0), COALESCE(SUM(COALESCE(DETALLE.COSTO, 0) * COALESCE(DETALLE.CANTIDAD, 0)), 0),"),
                                 QStringLiteral(" COALESCE(SUM(DETALLE.IVA), 0), COALESCE(SUM(DETALLE.INTERNO), 0)"),
                                 QStringLiteral("FROM ARTICULOS, DETALLE WHERE (DETALLE.IDART = ARTICULOS.ID)"),
                                 QStringLiteral("AND (DETALLE.FECHA >= :eldia1 and DETALLE.FECHA <= :eldia2)")};
        // Added only with a category, in step with the filter, so that :R does not appear without
        // a value to bind.
        if (f.category)
            totalsSql << QStringLiteral("AND (ARTICULOS.RUBRO = :R)");
        return Case{name,
            [&tr, f] {
                double sum = backoffice::DailySales::totals(tr, f).sales;
                db::Query q(tr, backoffice::DailySales::sql(f).join(u'\n'));
                backoffice::SalesQuery::bind(q, backoffice::DailySales::params(f));
                q.exec();
                // Every column goes through value(), since that conversion is part of the cost
                // being measured. What is added is 1 per valid value, not its amount.
                while (q.next())
                    for (int i = 0; i < q.columnCount(); ++i)
                        sum += q.value(i).isValid() ? 1 : 0; // as the report's source hands them over
                return sum;
            },
            [&raw, f, totalsSql] {
                return raw.run(totalsSql.join(u'\n'), backoffice::DailySales::params(f))
                    + raw.run(backoffice::DailySales::sql(f).join(u'\n'), backoffice::DailySales::params(f));
            }};
    };

    // This is 2024-02-10. The month below runs from 2024-03-01 to 2024-03-31, and the year ends on
    // 2024-12-30, the last date fill can write, because 2024 has 366 days and fill uses 365.
    const QDate day = kFirstDay.addDays(40);
    const QDate monthEnd = kFirstDay.addMonths(3).addDays(-1);
    const QDate monthStart = kFirstDay.addMonths(2);
    const QDate yearEnd = kFirstDay.addDays(364);
    data::QueryDataset taxes(session, QStringLiteral("IBQuery1"));
    // RUBRO 7 holds the articles whose ID less 1 leaves 7 when divided by 40: 8, 48, 88 and so on,
    // 125 of the 5,000.
    const std::vector<Case> cases = {
        voucherCase("voucher summary, one day (list and totals)", day, day),
        voucherCase("voucher summary, one month (list and totals)", monthStart, monthEnd),
        dailyCase("daily sales, one month, all articles", {monthStart, monthEnd, std::nullopt}),
        dailyCase("daily sales, one month, one category", {monthStart, monthEnd, QStringLiteral("RUBRO 7")}),
        dailyCase("daily sales, one year, all articles", {kFirstDay, yearEnd, std::nullopt}),
        dailyCase("daily sales, one year, one category", {kFirstDay, yearEnd, QStringLiteral("RUBRO 7")}),
        Case{"one article's units on one day",
            [&tr, day] { return backoffice::SalesFigures::articleUnits(tr, QStringLiteral("A77"), day).value_or(0); },
            [&raw, day] {
                return raw.run(QStringLiteral("SELECT Sum(CANTIDAD) FROM DETALLE WHERE CODFAB= :I and FECHA= :F"),
                               {{QStringLiteral("I"), QStringLiteral("A77")}, {QStringLiteral("F"), day}});
            }},
        Case{"SP_IMPUESTOS, one month",
            [&taxes, monthStart, monthEnd] {
                backoffice::SalesQuery::reopen(taxes, {backoffice::SalesFigures::taxTotalsSql()},
                                               backoffice::SalesFigures::taxTotalsParams(monthStart, monthEnd, 1));
                return taxes.asDouble(QStringLiteral("TOTAL"));
            },
            [&raw, monthStart, monthEnd] {
                return raw.run(backoffice::SalesFigures::taxTotalsSql(),
                               backoffice::SalesFigures::taxTotalsParams(monthStart, monthEnd, 1));
            }},
    };
    std::printf("\nmedians of alternating runs; target: the window's path within 1.2x of raw\n");
    // Without the argument the text is empty, which every name contains, so all cases run. The
    // match minds case: "year" keeps the two one-year cases, "Year" none.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const Case& c : cases) {
        if (!QString::fromLatin1(c.name).contains(only))
            continue;
        c.window();
        c.raw(); // warm the cache for both
        compare(c);
    }

    // Page generation of the daily-sales report alone: its rows already read, kept in memory.
    std::printf("\npage generation (TQRStock3 over its rows in memory):\n");
    // Runs whatever WORD selects, since the filter applies only to the cases above.
    for (auto [name, filter] : {std::pair{"one month, all articles", backoffice::DailySalesFilter{monthStart, monthEnd, std::nullopt}},
                                std::pair{"one year, all articles", backoffice::DailySalesFilter{kFirstDay, yearEnd, std::nullopt}}}) {
        backoffice::TQRStock3 report;
        report.prepareFor(tr, filter, backoffice::DailySales::totals(tr, filter));
        db::Query q(tr, backoffice::DailySales::sql(filter).join(u'\n'));
        backoffice::SalesQuery::bind(q, backoffice::DailySales::params(filter));
        q.exec();
        QStringList columns;
        for (int i = 0; i < q.columnCount(); ++i)
            columns << q.columnName(i);
        // The rows are copied out of the query first, so that fetching and converting them stays
        // outside the timing below.
        report::MemoryDataSource rows(columns);
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < q.columnCount(); ++i)
                values << q.value(i);
            rows.addRow(values);
        }
        // Passed by address, so rows has to stay alive through the prepare calls.
        report.setDetailSource(&rows);
        std::vector<double> times;
        // The same report is prepared three times over the same rows; setup and totals were done
        // before and are not in the figure.
        for (int i = 0; i < 3; ++i) {
            auto s = SteadyClock::now();
            report.prepare();
            times.push_back(millis(SteadyClock::now() - s));
        }
        std::printf("  %-26s %6d rows %5d pages  %9.2f ms (median of 3)\n", name, rows.rowCount(),
                    report.pages().pageCount(), median(times));
    }
    // Both datasets are closed while their transaction is still active, before the commit ends it.
    list.close();
    taxes.close();
    tr.commit();
    return 0;
}
