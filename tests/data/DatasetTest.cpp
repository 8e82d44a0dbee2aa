// The dataset layer against a real embedded database: writes by key, by old values, filters, links.

#include "DatasetFixture.h"

#include "data/DataSource.h"
#include "data/QueryDataset.h"
#include "data/SumList.h"
#include "data/TableDataset.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The fixture's CLI table starts with two rows, Perez under ID 1 and alvarez under ID 2. Results
// are read through the dataset first and then by separate queries, so a value kept only in memory
// would show up as a difference.
TEST_F(DatasetTest, TableWritesByKeyAndReadsBackWhatTheDatabaseComputed)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.setIndexFieldNames(QStringLiteral("NOMBRE"));
    cli.open();
    ASSERT_EQ(cli.recordCount(), 2);
    EXPECT_EQ(cli.asString(QStringLiteral("nombre")), QStringLiteral("Perez")); // upper case sorts first

    cli.append();
    cli.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Zapata"));
    cli.setValue(QStringLiteral("CREDITO"), 300.0);
    cli.setValue(QStringLiteral("ACTUAL"), 100.0);
    cli.post();
    EXPECT_EQ(cli.state(), data::DatasetState::Browse);
    EXPECT_EQ(cli.asInt(QStringLiteral("ID")), 3);            // key from the database
    // 300.0 less 100.0. The test never sets DISPONIBLE, so the value has to come from reading the
    // row again after the insert.
    EXPECT_DOUBLE_EQ(cli.asDouble(QStringLiteral("DISPONIBLE")), 200.0); // computed column re-read

    // An edit writes only what changed, by the row's key.
    ASSERT_TRUE(cli.locate(QStringLiteral("NOMBRE"), QStringLiteral("perez"), int(data::LocateOption::CaseInsensitive)));
    cli.edit();
    cli.setValue(QStringLiteral("ACTUAL"), 400.0);
    cli.next(); // leaving the row posts it
    session.commit();
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select ACTUAL from CLI where ID = 1")).toDouble(), 400.0);
    // Two rows plus Zapata; a fourth would mean the edit of Perez had been inserted instead of
    // updated.
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from CLI")).toInt(), 3);
    EXPECT_FALSE(cli.active()); // a hard commit closes the datasets
}

// A post whose update finds no row must throw and leave the dataset in Edit with the typed value,
// so the user can still see it or cancel it.
TEST_F(DatasetTest, EditOfARowGoneElsewhereFailsAndKeepsTheEdit)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.open();
    ASSERT_TRUE(cli.locate(QStringLiteral("ID"), 2));
    otherExec(QStringLiteral("delete from CLI where ID = 2"));
    cli.edit();
    cli.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Otro"));
    try {
        cli.post();
        FAIL() << "an update of no row was taken as saved";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("fue borrado o cambiado")));
    }
    EXPECT_EQ(cli.state(), data::DatasetState::Edit);
    EXPECT_EQ(cli.asString(QStringLiteral("NOMBRE")), QStringLiteral("Otro"));
    cli.cancel();
    EXPECT_THROW(cli.remove(), db::DbError); // the same row cannot be deleted either
    EXPECT_EQ(cli.recordCount(), 2);
}

TEST_F(DatasetTest, QueryWrittenBackOnOldValuesTouchesOneRowOrNone)
{
    // No key: rows are found again by all their old values, and two equal rows cannot be told apart.
    conn->executeImmediate(QStringLiteral("insert into NOTAS values ('b', 2)"));
    data::QueryDataset q(session, QStringLiteral("Q"));
    // The order puts the twins ('a', 1) on rows 0 and 1 and ('b', 2) last, so opening lands on a
    // twin and last() on the one row that can be told apart.
    q.setSql(QStringList{QStringLiteral("select * from NOTAS"), QStringLiteral("order by N")});
    q.setWriteTable(QStringLiteral("NOTAS"), data::WriteMatch::ByAllColumns);
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    q.edit();
    q.setValue(QStringLiteral("TEXTO"), QStringLiteral("z"));
    try {
        q.post();
        FAIL() << "an update of two rows was taken as saved";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Hay más de un registro igual en NOTAS; no se grabaron los cambios."));
    }
    q.cancel();
    EXPECT_THROW(q.remove(), db::DbError);
    q.last();
    q.edit();
    q.setValue(QStringLiteral("TEXTO"), QStringLiteral("c"));
    q.post();
    session.commitRetaining();
    EXPECT_TRUE(q.active()); // commit-retaining keeps datasets open
    // Both twins are intact, so neither the refused update nor the refused delete left anything
    // behind; only b2 became c2.
    EXPECT_EQ(otherScalar(QStringLiteral("select list(TEXTO || N, ',') from (select * from NOTAS order by N, TEXTO)"))
                  .toString(), QStringLiteral("a1,a1,c2"));

    data::QueryDataset ro(session, QStringLiteral("RO"));
    ro.setSql(QStringLiteral("select * from NOTAS"));
    ro.open();
    // Without setWriteTable the query cannot be written back, and it says so at edit(), before the
    // user has typed anything.
    EXPECT_THROW(ro.edit(), db::DbError);
}

TEST_F(DatasetTest, RowsWithoutKeyFoundByDbKeySoOneOfTwoTwinsChangesAndAnotherUsersChangeIsSeen)
{
    data::QueryDataset q(session, QStringLiteral("Q"));
    // RDB$DB_KEY is Firebird's own locator of a record. Selecting it as DB_KEY gives ByDbKey
    // something to match even where all other columns are equal.
    q.setSql(QStringLiteral("select RDB$DB_KEY as DB_KEY, TEXTO, N from NOTAS"));
    q.setWriteTable(QStringLiteral("NOTAS"), data::WriteMatch::ByDbKey);
    q.open();
    ASSERT_EQ(q.recordCount(), 2); // the twins ('a', 1)
    q.last();
    q.edit();
    q.setValue(QStringLiteral("TEXTO"), QStringLiteral("b"));
    q.post();
    q.first();
    q.remove();
    // A new row is found again by the key the insert returned.
    q.append();
    q.setValue(QStringLiteral("TEXTO"), QStringLiteral("n"));
    q.setValue(QStringLiteral("N"), 3);
    q.post();
    // There is no reopen between the insert and this edit, so the update depends on the key
    // brought back by the post.
    q.edit();
    q.setValue(QStringLiteral("N"), 4);
    q.post();
    session.commitRetaining();
    EXPECT_EQ(otherScalar(QStringLiteral("select list(TEXTO || N, ',') from (select * from NOTAS order by TEXTO)"))
                  .toString(), QStringLiteral("b1,n4"));

    // Changed by someone else since it was read: refused, nothing written.
    otherExec(QStringLiteral("update NOTAS set N = 9 where TEXTO = 'b'"));
    ASSERT_TRUE(q.locate(QStringLiteral("TEXTO"), QStringLiteral("b")));
    q.edit();
    q.setValue(QStringLiteral("TEXTO"), QStringLiteral("c"));
    // The row still exists and the edit touches only TEXTO, yet N went from 1 to 9 since it was
    // read, and that is enough to refuse the post.
    EXPECT_THROW(q.post(), db::DbError);
    q.cancel();
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from NOTAS where TEXTO = 'c'")).toInt(), 0);
}

TEST_F(DatasetTest, FiltersComputedFieldsAndMasterDetail)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.setIndexFieldNames(QStringLiteral("ID"));
    data::TableDataset lin(session, QStringLiteral("LIN"), QStringLiteral("LINEAS"));
    lin.addComputedField(QStringLiteral("SUBTOTAL"), [](const data::RowRef& r) {
        return r.asDouble(QStringLiteral("CANTIDAD")) * r.asDouble(QStringLiteral("PRUN"));
    });
    lin.setMasterLink(&cli, QStringLiteral("ID"), QStringLiteral("IDCLI"));
    cli.open();
    lin.open();
    ASSERT_EQ(lin.recordCount(), 1);
    EXPECT_DOUBLE_EQ(lin.asDouble(QStringLiteral("SUBTOTAL")), 20.0);
    cli.next();
    // Nothing was called on lin: moving the master alone changes the lines shown, here to 3 times
    // 5 for customer 2.
    ASSERT_EQ(lin.recordCount(), 1);
    EXPECT_DOUBLE_EQ(lin.asDouble(QStringLiteral("subtotal")), 15.0);

    lin.append(); // a new line belongs to the master's current row
    lin.setValue(QStringLiteral("CANTIDAD"), 1.0);
    lin.post();
    // The test never sets IDCLI; it comes from the link, which also keeps the new line among those
    // shown.
    EXPECT_EQ(lin.asInt(QStringLiteral("IDCLI")), 2);
    EXPECT_EQ(lin.recordCount(), 2);

    cli.setFilter([](const data::RowRef& r) { return r.asDouble(QStringLiteral("DISPONIBLE")) > 600; });
    ASSERT_EQ(cli.recordCount(), 1);
    EXPECT_EQ(cli.asInt(QStringLiteral("ID")), 1);
    // The filter hides ID 2, the master's row until now, so cli lands on ID 1 and lin goes from
    // two lines to that customer's one.
    EXPECT_EQ(lin.recordCount(), 1);
    EXPECT_TRUE(cli.locate(QStringLiteral("NOMBRE"), QStringLiteral("Pe"), int(data::LocateOption::PartialKey)));
    // alvarez is stored but filtered out, and locate looks among the shown rows only.
    EXPECT_FALSE(cli.locate(QStringLiteral("NOMBRE"), QStringLiteral("alvarez")));

    data::DataSource model(&cli);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, model.fieldColumn(QStringLiteral("NOMBRE")))).toString(), QStringLiteral("Perez"));
    cli.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DatasetTest, InsertBeforeTheCurrentRowAndCancelKeepTheOtherRowsInPlace)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.setIndexFieldNames(QStringLiteral("ID"));
    cli.open();
    cli.last();
    // The new row takes index 1, the place of the current one, and pushes alvarez to 2. It counts
    // in recordCount before it is posted.
    cli.insert();
    EXPECT_EQ(cli.recNo(), 1);
    EXPECT_EQ(cli.recordCount(), 3);
    EXPECT_TRUE(cli.valueAt(2, QStringLiteral("NOMBRE")) == QStringLiteral("alvarez"));
    cli.cancel();
    ASSERT_EQ(cli.recordCount(), 2);
    EXPECT_EQ(cli.valueAt(0, QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(cli.valueAt(1, QStringLiteral("ID")).toInt(), 2);

    cli.first();
    cli.insert();
    cli.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Nuevo"));
    cli.post();
    // With key 3 the new row would sort last by ID, but a post leaves it where it was inserted.
    EXPECT_EQ(cli.recNo(), 0);
    EXPECT_EQ(cli.asInt(QStringLiteral("ID")), 3);
    EXPECT_EQ(cli.valueAt(1, QStringLiteral("ID")).toInt(), 1);
}

TEST_F(DatasetTest, WaitingUpdateGoesOnOnceTheOtherConnectionCommits)
{
    auto other = db::Connection::attach(params);
    db::Transaction otherTr(*other, db::LockWait::Wait);
    // This open update holds the lock on CLI row 1 until otherTr ends. The main thread will be
    // blocked in post() by then, so another thread has to end it.
    db::Query lock(otherTr, QStringLiteral("update CLI set ACTUAL = 1 where ID = 1"));
    lock.exec();

    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.open();
    ASSERT_TRUE(cli.locate(QStringLiteral("ID"), 1));
    cli.edit();
    cli.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Perez2"));
    std::atomic<bool> committed{false};
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        committed = true;
        otherTr.rollback();
    });
    cli.post(); // waits for the lock instead of failing at once
    // The lambda captures otherTr and committed by reference, so the thread must finish before
    // they go out of scope.
    releaser.join();
    EXPECT_TRUE(committed.load());
    EXPECT_EQ(cli.asString(QStringLiteral("NOMBRE")), QStringLiteral("Perez2"));
}

} // namespace

namespace {

TEST_F(DatasetTest, SumListFollowsTheShownRowsThroughFilterPostAndDelete)
{
    data::TableDataset lines(session, QStringLiteral("lines"), QStringLiteral("LINEAS"));
    // A sum is asked for by position in this list, 0 for CANTIDAD and 1 for PRUN, or by field name
    // in upper or lower case.
    data::SumList sums(&lines, {QStringLiteral("CANTIDAD"), QStringLiteral("PRUN")});
    int changes = 0;
    QObject::connect(&sums, &data::SumList::changed, [&] { ++changes; });
    EXPECT_EQ(sums.sum(0), 0.0); // closed
    lines.open();
    EXPECT_EQ(sums.sum(QStringLiteral("cantidad")), 5.0);
    EXPECT_EQ(sums.sum(QStringLiteral("PRUN")), 15.0);

    lines.setFilter([](const data::RowRef& r) { return r.asInt(QStringLiteral("IDCLI")) == 2; });
    EXPECT_EQ(sums.sum(0), 3.0);
    lines.append();
    lines.setValue(QStringLiteral("IDCLI"), 2);
    lines.setValue(QStringLiteral("CANTIDAD"), 4.5);
    lines.post();
    // The new line passes the filter because its IDCLI is 2, so it adds to the line already shown:
    // 3 + 4.5.
    EXPECT_EQ(sums.sum(0), 7.5);
    EXPECT_EQ(sums.sum(1), 5.0); // an empty price counts as 0

    lines.first();
    lines.remove();
    EXPECT_EQ(sums.sum(0), 4.5);
    lines.clearFilter();
    // The line of 3 was removed and customer 1's line of 2 is shown again: 2 + 4.5.
    EXPECT_EQ(sums.sum(0), 6.5);
    lines.close();
    EXPECT_EQ(sums.sum(0), 0.0);
    // Open, filter, post, delete, clearing the filter and close each change the sums, so six
    // signals are the least; more are allowed.
    EXPECT_GE(changes, 6);
}

} // namespace
