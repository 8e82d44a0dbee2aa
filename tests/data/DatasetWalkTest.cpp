// Walks over a table's rows, undoing with rollback-retaining, and pictures read only for the row asked.

#include "data/DataSource.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh database file with six ART rows: row i has PRUN 10 * i and PIVA 21, odd
// IDs have RUBRO 'A' and even ones 'B', and only ID 2 has a picture.
class DatasetWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        params.database = dir.filePath(QStringLiteral("walk.fdb"));
        params.password = QStringLiteral("masterkey");
        conn = db::Connection::create(params);
        conn->executeImmediate(QStringLiteral(
            "create table ART (ID integer not null primary key, RUBRO varchar(10), PRUN double precision, "
            "PIVA double precision, CONIVA computed by (PRUN + PRUN * PIVA / 100), FOTO blob sub_type 0)"));
        for (int i = 1; i <= 6; ++i)
            conn->executeImmediate(QStringLiteral("insert into ART (ID, RUBRO, PRUN, PIVA, FOTO) values (%1, '%2', %3, 21, %4)")
                                       .arg(i).arg(i % 2 ? QStringLiteral("A") : QStringLiteral("B")).arg(i * 10)
                                       .arg(i == 2 ? QStringLiteral("x'FFD8FF01'") : QStringLiteral("null")));
        tran = std::make_unique<db::Transaction>(*conn, db::LockWait::Wait);
        art = std::make_unique<data::TableDataset>(session, QStringLiteral("art"), QStringLiteral("ART"));
        art->setIndexFieldNames(QStringLiteral("ID"));
    }

    // Uses a connection of its own, so it sees only what has been committed. A query without rows
    // gives an invalid QVariant.
    QVariant otherScalar(const QString& sql)
    {
        auto other = db::Connection::attach(params);
        db::Transaction tr(*other, db::LockWait::Wait);
        db::Query q(tr, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    // Runs in the transaction the session uses, so it also sees posts not yet committed.
    QVariant ownScalar(const QString& sql)
    {
        db::Query q(*tran, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    // Members are destroyed in reverse order: the dataset before its session, transaction and
    // connection, and the directory with the database file last.
    QTemporaryDir dir;
    db::ConnectParams params;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tran;
    // The session is built while tran is still null, so it gets a function that looks the pointer
    // up when called.
    data::Session session{[this] { return tran.get(); }};
    std::unique_ptr<data::TableDataset> art;
};

TEST_F(DatasetWalkTest, AWalkPostsTheShownRowsInPlaceReadsBackComputedColumnsAndResetsViewsOnce)
{
    art->open();
    data::DataSource source(art.get());
    art->setFilter([](const data::RowRef& r) { return r.asString(QStringLiteral("RUBRO")) == QLatin1String("A"); });
    // The spies start after the filter is set, so they count only what the walk signals.
    QSignalSpy resets(art.get(), &data::Dataset::reset);
    QSignalSpy modelResets(&source, &QAbstractItemModel::modelReset);
    QSignalSpy moves(art.get(), &data::Dataset::currentChanged);
    int posts = 0;
    art->on(data::DatasetEvent::AfterPost, [&](data::Dataset&) { ++posts; });

    // The callback only edits; the walk posts each row. The filter shows IDs 1, 3 and 5, hence
    // three posts, yet the views are told once.
    art->walk([](data::Dataset& d) {
        d.edit();
        d.setValue(QStringLiteral("PRUN"), d.asDouble(QStringLiteral("PRUN")) * 2);
    });

    EXPECT_EQ(posts, 3);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(modelResets.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(art->state(), data::DatasetState::Browse);
    EXPECT_EQ(art->recNo(), 2); // left on the last row shown
    // Rows outside the filter are untouched; the rows walked show the computed column anew.
    EXPECT_EQ(ownScalar(QStringLiteral("select sum(PRUN) from ART")).toDouble(), 20 + 40 + 60 + 2 * (10 + 30 + 50));
    // PRUN went from 10 to 20, and 20 + 20 * 21 / 100 is 24.2.
    EXPECT_DOUBLE_EQ(art->valueAt(0, QStringLiteral("CONIVA")).toDouble(), 24.2);
    art->clearFilter();
    // With all six rows back, index 1 is ID 2, which was not walked, and index 4 is ID 5, doubled
    // from 50.
    EXPECT_DOUBLE_EQ(art->valueAt(1, QStringLiteral("PRUN")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(art->valueAt(4, QStringLiteral("PRUN")).toDouble(), 100);
}

TEST_F(DatasetWalkTest, AWalkOnATableWithAnUpdateTriggerShowsWhatTheTriggerStored)
{
    conn->executeImmediate(QStringLiteral("create trigger ART_BU for ART before update as begin new.RUBRO = 'T'; end"));
    art->open();
    // The callback sets only PIVA. RUBRO 'T' comes from the trigger, so it shows only if the
    // stored row is read back. With PIVA at 0, CONIVA equals PRUN.
    art->walk([](data::Dataset& d) {
        d.edit();
        d.setValue(QStringLiteral("PIVA"), 0);
    });
    for (int row = 0; row < art->recordCount(); ++row) {
        EXPECT_EQ(art->valueAt(row, QStringLiteral("RUBRO")).toString(), QStringLiteral("T")) << row;
        EXPECT_DOUBLE_EQ(art->valueAt(row, QStringLiteral("CONIVA")).toDouble(), (row + 1) * 10.0) << row;
    }
}

TEST_F(DatasetWalkTest, AnErrorStopsTheWalkKeepingEarlierPostsAndThatRowInEdit)
{
    art->open();
    QSignalSpy states(art.get(), &data::Dataset::stateChanged);
    EXPECT_THROW(art->walk([](data::Dataset& d) {
        d.edit();
        // ID 3 fails after edit() and before a value is set, with IDs 1 and 2 already posted.
        if (d.asInt(QStringLiteral("ID")) == 3)
            throw db::DbError(QStringLiteral("falla"));
        d.setValue(QStringLiteral("PRUN"), 1);
    }), db::DbError);
    EXPECT_EQ(art->state(), data::DatasetState::Edit);
    EXPECT_EQ(art->asInt(QStringLiteral("ID")), 3);
    EXPECT_EQ(states.count(), 1); // the views learn the final state once
    // Read in the same transaction, as nothing was committed. No row starts with PRUN 1, so the
    // two counted are IDs 1 and 2.
    EXPECT_EQ(ownScalar(QStringLiteral("select count(*) from ART where PRUN = 1")).toInt(), 2);
}

TEST_F(DatasetWalkTest, RollbackRetainingUndoesPostsAndTheOpenDatasetsShowWhatIsStored)
{
    // Sets the point the later rollback returns to, with the prices still at 10 to 60.
    session.commitRetaining();
    art->open();
    art->walk([](data::Dataset& d) {
        d.edit();
        d.setValue(QStringLiteral("PRUN"), 0);
    });
    art->first();
    art->next();
    art->edit();
    art->setValue(QStringLiteral("PRUN"), 999); // pending, dropped by the undo

    // Undoes the six posted zeros and drops the pending 999, while the transaction stays open for
    // the query below.
    session.rollbackRetaining();

    EXPECT_TRUE(art->active());
    EXPECT_EQ(art->state(), data::DatasetState::Browse);
    EXPECT_EQ(art->asInt(QStringLiteral("ID")), 2); // still positioned
    for (int row = 0; row < art->recordCount(); ++row)
        EXPECT_DOUBLE_EQ(art->valueAt(row, QStringLiteral("PRUN")).toDouble(), (row + 1) * 10.0) << row;
    EXPECT_EQ(ownScalar(QStringLiteral("select sum(PRUN) from ART")).toDouble(), 210);
    EXPECT_TRUE(tran->active());
}

TEST_F(DatasetWalkTest, PicturesAreReadForTheRowAskedAndKeptWhenOtherColumnsChange)
{
    art->open();
    art->locate(QStringLiteral("ID"), 2);
    EXPECT_EQ(art->value(QStringLiteral("FOTO")).toByteArray(), QByteArray::fromHex("FFD8FF01"));
    // Asks for a row that is not the current one: ID 1 has no picture and must not show the one of
    // ID 2.
    EXPECT_TRUE(art->valueAt(0, QStringLiteral("FOTO")).isNull());

    art->edit();
    art->setValue(QStringLiteral("PRUN"), 5);
    // Only PRUN changed, so the picture must still be there in the dataset and, after the walk
    // over all rows, in the database.
    art->post();
    EXPECT_EQ(art->value(QStringLiteral("FOTO")).toByteArray(), QByteArray::fromHex("FFD8FF01"));
    art->walk([](data::Dataset& d) {
        d.edit();
        d.setValue(QStringLiteral("PIVA"), 10.5);
    });
    EXPECT_EQ(ownScalar(QStringLiteral("select FOTO from ART where ID = 2")).toByteArray(), QByteArray::fromHex("FFD8FF01"));

    art->locate(QStringLiteral("ID"), 4);
    art->edit();
    art->setValue(QStringLiteral("FOTO"), QByteArray("new"));
    art->post();
    session.commitRetaining();
    EXPECT_EQ(otherScalar(QStringLiteral("select FOTO from ART where ID = 4")).toByteArray(), QByteArray("new"));
    EXPECT_EQ(art->value(QStringLiteral("FOTO")).toByteArray(), QByteArray("new"));
}

} // namespace
