// Export and import figures on a fresh database, each beside its raw baseline measured in the same run:
//   export: the article table opened as a dataset and written by the CSV and Excel writers, against the
//           same rows read by a plain query and written by a bare loop / bare libxlsxwriter;
//   import: a CSV of article rows, half of them matching, in "Update or Insert", against the same file
//           split by hand and sent through one prepared UPDATE OR INSERT in one transaction.
// Usage: bench_exchange [articles=100000] [imported=10000]

#include "data/Session.h"
#include "data/TableDataset.h"
#include "data/TableMeta.h"
#include "exchange/CsvWriter.h"
#include "exchange/DatasetRowSource.h"
#include "exchange/FieldSelection.h"
#include "exchange/Importer.h"
#include "exchange/ReaderFactory.h"
#include "exchange/TableColumns.h"
#include "exchange/XlsxWriter.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// The time covers everything f does up to its return, including the destructors of its local
// objects, so files closed and transactions ended there are counted.
double seconds(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Returns the connection still attached, and the caller detaches it. The password must stay the
// one main uses when it attaches to these files again.
std::unique_ptr<db::Connection> freshDatabase(const QString& path)
{
    schema::CreateOptions o;
    o.database = path;
    o.password = QStringLiteral("masterkey");
    o.adminCode = QStringLiteral("Bench-1234");
    return schema::createDatabase(o);
}

void fill(db::Connection& conn, int count)
{
    db::Transaction tr(conn, db::LockWait::Wait);
    db::Query q(tr, QStringLiteral("insert into ARTICULOS (ID, ARTICULO, BARCODE, CODFAB, MARCA, RUBRO, PRUN, COSTO, PIVA, "
                                   "CANT_INI, FECHA) values (:id, :art, :bar, :cod, :marca, :rubro, :prun, :costo, 21, 10, :fecha)"));
    for (int i = 1; i <= count; ++i) {
        q.setParam(QStringLiteral("id"), i);
        // The quotes, the semicolon and the ñ make a CSV writer quote, double and encode every
        // name, so the export is not measured on easy text alone.
        q.setParam(QStringLiteral("art"), QStringLiteral("ARTICULO \"%1\"; DE PRUEBA ñ").arg(i));
        q.setParam(QStringLiteral("bar"), QStringLiteral("779%1").arg(i, 10, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("cod"), QStringLiteral("C%1").arg(i));
        q.setParam(QStringLiteral("marca"), QStringLiteral("MARCA %1").arg(i % 50));
        q.setParam(QStringLiteral("rubro"), QStringLiteral("RUBRO %1").arg(i % 20));
        q.setParam(QStringLiteral("prun"), 10.0 + i * 0.01);
        // Negative and mostly with endless decimals, so that number formatting carries weight: row
        // 1 holds -0.333... and row 3 holds -1.
        q.setParam(QStringLiteral("costo"), -1.0 * i / 3.0);
        // Cycles through 365 days from 1 January 2024: row 1 gets 2 January and row 365 is back at
        // the first.
        q.setParam(QStringLiteral("fecha"), QDate(2024, 1, 1).addDays(i % 365));
        q.exec();
    }
    tr.commit();
}

// The baselines' text for a value: the same forms the writers use.
QString plain(const QVariant& v)
{
    switch (v.typeId()) {
    // The shortest digits that read back as the same double, without an exponent and with a
    // decimal comma: 10.01 becomes 10,01.
    case QMetaType::Double: return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return v.toString();
    }
}

// The least work that still turns each row into text: no heading and no quoting. Its transaction
// and file are closed by their destructors on return, which the caller's timing includes.
void rawCsv(db::Connection& conn, const QString& path)
{
    db::Transaction tr(conn, db::LockWait::Wait);
    db::Query q(tr, QStringLiteral("select * from ARTICULOS"));
    q.exec();
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray buffer;
    while (q.next()) {
        QString line;
        for (int c = 0; c < q.columnCount(); ++c) {
            // The separator is written before the test for a value, so a null or a binary field
            // leaves an empty column and later columns keep their place.
            if (c)
                line += u';';
            if (!q.isNull(c) && q.value(c).typeId() != QMetaType::QByteArray)
                line += plain(q.value(c));
        }
        line += QLatin1String("\r\n");
        buffer += line.toUtf8();
        // Collects a little over 1 MiB per write, so the loop does not pay for a file call on each
        // row; the remainder is written after the last row.
        if (buffer.size() > (1 << 20)) {
            f.write(buffer);
            buffer.clear();
        }
    }
    f.write(buffer);
}

void rawXlsx(db::Connection& conn, const QString& path)
{
    db::Transaction tr(conn, db::LockWait::Wait);
    db::Query q(tr, QStringLiteral("select * from ARTICULOS"));
    q.exec();
    lxw_workbook_options opt{};
    // In this mode libxlsxwriter keeps only the current row in memory and writes it out when a
    // later one begins, so rows must be written in ascending order, as r does.
    opt.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    // Excel stores a date as a day number, so without this format 1 January 2024 would show as
    // 45292.
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_row_t r = 0;
    while (q.next()) {
        for (int c = 0; c < q.columnCount(); ++c) {
            // Skipping the cell leaves it empty; the column number comes from c, so the following
            // values do not shift.
            if (q.isNull(c))
                continue;
            const QVariant v = q.value(c);
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double:
                worksheet_write_number(ws, r, lxw_col_t(c), v.toDouble(), nullptr);
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(ws, r, lxw_col_t(c), &dt, date);
                break;
            }
            case QMetaType::QByteArray: break;
            default: worksheet_write_string(ws, r, lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
            }
        }
        ++r;
    }
    // Assembles the .xlsx file from the sheet data and frees the workbook with its sheet and
    // formats, so none of them may be used afterwards.
    workbook_close(wb);
}

// Times the whole path from opening the list to the written file, with either writer. The session
// reaches the transaction through a lambda that holds a reference, so tr is declared first and
// outlives the session and the table.
double exportWith(db::Connection& conn, exchange::Writer& writer, const QString& path)
{
    return seconds([&] {
        db::Transaction tr(conn, db::LockWait::Wait);
        data::Session session([&tr] { return &tr; });
        data::TableDataset table(session, QStringLiteral("IBTAC_ART"), QStringLiteral("ARTICULOS"));
        table.open();
        // The column descriptions are read inside the timed part and in the same transaction as
        // the rows.
        exchange::DatasetRowSource rows(table, exchange::TableColumns::read(tr, QStringLiteral("ARTICULOS")));
        exchange::FieldSelection fields(rows, {});
        exchange::ExportOptions o;
        writer.write(fields, o, path);
    });
}

void writeImportFile(const QString& path, int count, int firstId)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray text = "ID;ARTICULO;CODFAB;PRUN;COSTO;FECHA\r\n";
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        // The first arg fills all three %1 marks, and each later one fills the lowest mark left.
        // For ID 5001 as the first row this gives 5001;"IMPORTADO
        // ""5001""";I5001;20,00;-0,5;01/06/2024.
        text += QStringLiteral("%1;\"IMPORTADO \"\"%1\"\"\";I%1;%2;-%3;%4\r\n")
                    .arg(id)
                    .arg(QString::number(20 + i * 0.25, 'f', 2).replace(u'.', u','))
                    .arg(QString::number(i % 97 + 0.5, 'f', 1).replace(u'.', u','))
                    .arg(QDate(2024, 6, 1).addDays(i % 30).toString(QStringLiteral("dd/MM/yyyy")))
                    .toUtf8();
    }
    f.write(text);
}

double importWith(db::Connection& conn, const QString& csv)
{
    return seconds([&] {
        db::Transaction tr(conn, db::LockWait::Wait);
        exchange::ImportOptions o;
        // Pairs each field with its zero-based column in the file, in the order of the heading
        // that writeImportFile writes. Whatever else the options hold keeps its default.
        o.mapping = {{QStringLiteral("ID"), 0}, {QStringLiteral("ARTICULO"), 1}, {QStringLiteral("CODFAB"), 2},
                     {QStringLiteral("PRUN"), 3}, {QStringLiteral("COSTO"), 4}, {QStringLiteral("FECHA"), 5}};
        // The importer gets the table's key as read from the database, where the raw baseline
        // names ID in its MATCHING clause.
        exchange::Importer importer(tr, QStringLiteral("ARTICULOS"), exchange::TableColumns::read(tr, QStringLiteral("ARTICULOS")),
                                    data::TableMeta::read(tr, QStringLiteral("ARTICULOS")).key);
        auto reader = exchange::ReaderFactory::open(csv, o);
        const exchange::ImportResult r = importer.run(*reader, o, csv + QStringLiteral(".log"));
        // A refusal is reported but does not stop the run, so a message on stderr means that the
        // printed import time is not that of a stored import.
        if (!r.stored())
            std::fprintf(stderr, "import refused: %s\n", qPrintable(r.refused.first()));
        tr.commit();
    });
}

double rawImport(db::Connection& conn, const QString& csv)
{
    return seconds([&] {
        QFile f(csv);
        f.open(QIODevice::ReadOnly);
        // Skipping empty parts drops the piece after the final line break, which would otherwise
        // count as a row without fields.
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1String("\r\n"), Qt::SkipEmptyParts);
        db::Transaction tr(conn, db::LockWait::Wait);
        // MATCHING (ID) updates the row with that ID, leaving its unlisted columns as they are,
        // and inserts a row when there is none. The statement is set up once and only its
        // parameters change.
        db::Query q(tr, QStringLiteral("UPDATE OR INSERT INTO ARTICULOS (ID, ARTICULO, CODFAB, PRUN, COSTO, FECHA) "
                                       "VALUES (:ID, :ARTICULO, :CODFAB, :PRUN, :COSTO, :FECHA) MATCHING (ID)"));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // A plain split is enough for this file, since writeImportFile puts no semicolon
            // inside a name.
            const QStringList c = lines[i].split(u';');
            // Takes off the outer quotes, and the next step halves the doubled ones: "IMPORTADO
            // ""5001""" becomes IMPORTADO "5001".
            QString name = c[1].mid(1, c[1].size() - 2);
            name.replace(QLatin1String("\"\""), QLatin1String("\""));
            q.setParam(QStringLiteral("ID"), c[0].toInt());
            q.setParam(QStringLiteral("ARTICULO"), name);
            q.setParam(QStringLiteral("CODFAB"), c[2]);
            q.setParam(QStringLiteral("PRUN"), QString(c[3]).replace(u',', u'.').toDouble());
            q.setParam(QStringLiteral("COSTO"), QString(c[4]).replace(u',', u'.').toDouble());
            q.setParam(QStringLiteral("FECHA"), QDate::fromString(c[5], QStringLiteral("dd/MM/yyyy")));
            q.exec();
        }
        tr.commit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int articles = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int imported = argc > 2 ? std::atoi(argv[2]) : 10000;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("bench.fdb"));
    {
        auto conn = freshDatabase(base);
        fill(*conn, articles);
        conn->detach();
    }
    std::printf("export of %d articles (open list to closed file), best of 3\n", articles);
    db::ConnectParams p;
    p.database = base;
    p.password = QStringLiteral("masterkey");
    auto conn = db::Connection::attach(p);
    // Larger than any real time in seconds, so the first round replaces each of them.
    double rawC = 1e9, oursC = 1e9, rawX = 1e9, oursX = 1e9;
    exchange::CsvWriter csv;
    exchange::XlsxWriter xlsx;
    // Each round runs both sides of both formats, so a slow spell of the machine does not fall on
    // one side alone; the fastest round of each is kept.
    for (int round = 0; round < 3; ++round) {
        rawC = std::min(rawC, seconds([&] { rawCsv(*conn, dir.filePath(QStringLiteral("raw.csv"))); }));
        oursC = std::min(oursC, exportWith(*conn, csv, dir.filePath(QStringLiteral("ours.csv"))));
        rawX = std::min(rawX, seconds([&] { rawXlsx(*conn, dir.filePath(QStringLiteral("raw.xlsx"))); }));
        oursX = std::min(oursX, exportWith(*conn, xlsx, dir.filePath(QStringLiteral("ours.xlsx"))));
    }
    // The ratio is our time over the raw time, so lower is better: 0.90 s against 0.60 s prints
    // 1.50x.
    std::printf("  CSV:   query + bare loop %.3f s, dataset + writer %.3f s, ratio %.2fx (target 1.5x)\n", rawC, oursC, oursC / rawC);
    std::printf("  .xlsx: query + bare libxlsxwriter %.3f s, dataset + writer %.3f s, ratio %.2fx (target 1.5x)\n", rawX, oursX, oursX / rawX);
    conn->detach();

    // Two identical databases holding IDs 1..n; the file's IDs start halfway, so half of them match.
    const int n = imported;
    // An import changes the table it runs on, so each side gets its own copy and runs once; a
    // second run on the same copy would find every ID already there.
    const QString a = dir.filePath(QStringLiteral("imp_a.fdb"));
    const QString b = dir.filePath(QStringLiteral("imp_b.fdb"));
    {
        auto c = freshDatabase(a);
        fill(*c, n);
        c->detach();
    }
    // Copied only after the detach above, when the connection no longer holds the file, so both
    // sides start from the same contents.
    QFile::copy(a, b);
    const QString file = dir.filePath(QStringLiteral("import.csv"));
    // With n = 10000 the file holds IDs 5001 to 15000: 5001 to 10000 update rows and the other
    // 5000 are inserted.
    writeImportFile(file, n, n / 2 + 1);
    // Only the path changes; the password set for the export database fits here too, as
    // freshDatabase gives it to each one.
    p.database = b;
    auto cb = db::Connection::attach(p);
    const double rawI = rawImport(*cb, file);
    cb->detach();
    p.database = a;
    auto ca = db::Connection::attach(p);
    const double oursI = importWith(*ca, file);
    ca->detach();
    std::printf("import of %d CSV rows, Update or Insert, half matching\n", n);
    std::printf("  prepared UPDATE OR INSERT %.3f s, importer %.3f s, ratio %.2fx (target 2x)\n", rawI, oursI, oursI / rawI);
    return 0;
}
