// A report over a real query: rows, nulls and a second run that executes the query again.

#include "ReportLines.h"
#include "report/QueryDataSource.h"
#include "report/Report.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Needs a working database engine, as it creates a database in a temporary directory and reads
// from it.
TEST(QueryDataSource, ReportRunsOverAQueryAndReexecutesItOnEachRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::ConnectParams params;
    params.database = dir.filePath(QStringLiteral("report.fdb"));
    params.password = QStringLiteral("masterkey");
    auto conn = db::Connection::create(params);
    conn->executeImmediate(QStringLiteral("create table ARTICULOS (NOMBRE varchar(30), RUBRO integer, PRECIO numeric(15,2))"));
    conn->executeImmediate(QStringLiteral("insert into ARTICULOS values ('YERBA', 1, 1500.5)"));
    conn->executeImmediate(QStringLiteral("insert into ARTICULOS values ('AZÚCAR', 1, null)"));
    conn->executeImmediate(QStringLiteral("insert into ARTICULOS values ('LAVANDINA', 2, 700)"));

    db::Transaction tr(*conn, db::LockWait::Wait);
    // Ordering by RUBRO keeps the rows of a group together; the group closes when the value
    // changes, so unordered rows would give several footers for one RUBRO.
    db::Query query(tr, QStringLiteral("select NOMBRE, RUBRO, PRECIO from ARTICULOS where RUBRO >= :desde order by RUBRO, NOMBRE"));
    query.setParam(QStringLiteral("desde"), 1);
    // Connection, transaction, query and source each rely on the one declared before, so they are
    // destroyed in the reverse order.
    QueryDataSource source(query);

    Report report;
    report.setPageSizeMm({80, 200});
    report.setDetailSource(&source, QStringLiteral("QARTICULOS"));
    Band& detail = report.addBand(BandType::Detail, 5);
    // Written in lower case to show that field names match without regard to case.
    detail.add<Field>(QStringLiteral("N"), QRectF(0, 0, 30, 5), QString(), QStringLiteral("nombre"));
    detail.add<Field>(QStringLiteral("P"), QRectF(30, 0, 20, 5), QStringLiteral("QARTICULOS"), QStringLiteral("PRECIO"), Format::number(2));
    Group& rubro = report.addGroup(QStringLiteral("RUBRO"));
    rubro.footer.setHeight(5);
    rubro.footer.add<Expression>(QStringLiteral("S"), QRectF(30, 0, 20, 5), Expression::Function::Sum, QStringLiteral("PRECIO"));

    // The null price leaves just the name on its line and adds nothing to the sum, so the first
    // group totals 1500.50.
    const QStringList expected{QStringLiteral("AZÚCAR"), QStringLiteral("YERBA 1500.50"), QStringLiteral("1500.50"),
        QStringLiteral("LAVANDINA 700.00"), QStringLiteral("700.00")};
    report.prepare();
    EXPECT_EQ(report.pages().pageText(0), expected);
    conn->executeImmediate(QStringLiteral("insert into ARTICULOS values ('ARROZ', 2, 10)"));
    // The new article joins RUBRO 2: its footer changes from 700.00 to 710.00 and stays one line,
    // so the page grows by a single line.
    report.prepare();
    // Read committed: the second run sees the new row, so the query ran again.
    EXPECT_EQ(report.pages().pageText(0).size(), expected.size() + 1);
    EXPECT_TRUE(report.pages().pageText(0).contains(QStringLiteral("ARROZ 10.00")));
}

} // namespace
