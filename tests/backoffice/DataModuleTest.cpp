// The data module's commit style and row events, "&Salir" and the commit when the program ends.

#include "BackofficeFixture.h"

#include "TForm2.h"

#include <QAction>
#include <QSignalSpy>

#include <chrono>
#include <thread>

namespace {

// The tests here begin with the program started and the administrator logged in, so dm can be used
// at once and deposit mode is off.
class DataModuleTest : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
    }
    // Counts on a second connection, so a row that is posted but not committed gives 0. The table
    // and condition go into the SQL as they are.
    qint64 count(const QString& table, const QString& where)
    {
        return otherScalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toLongLong();
    }
};

TEST_F(DataModuleTest, PostsOfTheFiveMasterTablesAreSeenAtOnceOthersWaitForACommit)
{
    struct Post {
        data::Dataset* dataset;
        const char* table;
        QVector<std::pair<QString, QVariant>> values;
        const char* where;
        // True when the post itself must commit, false when the row has to wait for a later
        // commit.
        bool durableAtOnce;
    };
    // Rows given ID 0 are searched by another column, such as CODFAB or COSTO. The two waiting
    // tables come last: a committing post after them could take their rows along, and the check
    // after Salir would then prove nothing.
    const Post posts[] = {
        {dm().CLI, "CLIENTES", {{"ID", 50}, {"NOMBRE", "ZULMA"}}, "ID = 50", true},
        {dm().IBprov, "PROVEED", {{"ID", 60}, {"NOMBRE", "PROV"}}, "ID = 60", true},
        {dm().IBTAC_ART, "ARTICULOS", {{"ID", 0}, {"CODFAB", "A1"}}, "CODFAB = 'A1'", true},
        {dm().Tmarcas, "MARCAS", {{"NRO", 7}, {"MARCA", "MARCA7"}}, "MARCA = 'MARCA7'", true},
        {dm().IBTrubros, "RUBROS", {{"NRO", 8}, {"RUBRO", "RUBRO8"}}, "NRO = 8", true},
        {dm().IBTrefa, "REF", {{"ID", 0}, {"IDART", 1}, {"REFPROID", 1}, {"COSTO", 3.5}}, "COSTO = 3.5", false},
        {dm().tzona, "ZONA", {{"ID", 9}, {"ZONA", "NORTE"}}, "ID = 9", false},
    };
    for (const Post& p : posts) {
        SCOPED_TRACE(p.table);
        // The login has already opened some of these datasets, so only the closed ones are opened
        // here.
        if (!p.dataset->active())
            p.dataset->open();
        p.dataset->append();
        for (const auto& [field, value] : p.values)
            p.dataset->setValue(field, value);
        p.dataset->post();
        // Checked right after each post, before the next one can commit anything.
        EXPECT_EQ(count(QString::fromLatin1(p.table), QString::fromLatin1(p.where)), p.durableAtOnce ? 1 : 0);
    }
    // "&Salir" commits what was waiting and closes the main window.
    startup->mainWindow()->Salir->trigger();
    EXPECT_EQ(count(QStringLiteral("REF"), QStringLiteral("COSTO = 3.5")), 1);
    EXPECT_EQ(count(QStringLiteral("ZONA"), QStringLiteral("ID = 9")), 1);
    EXPECT_FALSE(startup->mainWindow()->isVisible());
}

TEST_F(DataModuleTest, WhatIsPendingIsCommittedWhenTheProgramEnds)
{
    dm().tzona->open();
    dm().tzona->append();
    dm().tzona->setValue(QStringLiteral("ID"), 11);
    dm().tzona->post();
    // The 0 shows that the row is still pending, so the 1 below comes from the shutdown.
    EXPECT_EQ(count(QStringLiteral("ZONA"), QStringLiteral("ID = 11")), 0);
    startup.reset(); // the main window's close box, then the end of the run
    // The count attaches by itself and needs no running program, so it still works with startup
    // gone.
    EXPECT_EQ(count(QStringLiteral("ZONA"), QStringLiteral("ID = 11")), 1);
}

TEST_F(DataModuleTest, CategoriesLeaveTheirIdToTheDatabaseOnInsertOnly)
{
    data::Dataset& rub = *dm().IBTrubros;
    rub.append();
    rub.setValue(QStringLiteral("NRO"), 1);
    rub.setValue(QStringLiteral("RUBRO"), QStringLiteral("LACTEOS"));
    rub.setValue(QStringLiteral("ID"), 99); // whatever the window had, a new row's ID comes from the database
    rub.post();
    // Read from the dataset without reopening it, so the post must have brought the generated ID
    // back into the current row.
    const qint64 id = rub.asInt(QStringLiteral("ID"));
    EXPECT_GT(id, 0);
    EXPECT_NE(id, 99);
    rub.edit();
    rub.setValue(QStringLiteral("RUBRO"), QStringLiteral("LACTEOS Y QUESOS"));
    rub.post();
    // The second post is an edit and must keep the ID; drawing a new one would break whatever
    // refers to the category.
    EXPECT_EQ(otherScalar(QStringLiteral("select ID from RUBROS where NRO = 1")).toLongLong(), id);
}

TEST_F(DataModuleTest, NewCustomerShowsItsNumberAndTheTableGoesBackToItsFirstRow)
{
    QSignalSpy shown(&dm(), &backoffice::Tdm::customerPosted);
    data::Dataset& cli = *dm().CLI;
    // BETA is posted before ALFA, so the order of posting and the order by name differ.
    for (auto [id, name] : {std::pair{20, "BETA"}, std::pair{21, "ALFA"}}) {
        cli.append();
        cli.setValue(QStringLiteral("ID"), id);
        cli.setValue(QStringLiteral("NOMBRE"), QString::fromLatin1(name));
        cli.post();
    }
    // One signal for each post; the assertion also protects the access to the second one below.
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.at(1).at(0).toLongLong(), 21); // the customer just posted, though it sorts first
    // recNo counts from 0, so this is the first row.
    EXPECT_EQ(cli.recNo(), 0);
    EXPECT_EQ(dm().IBcajero->state(), data::DatasetState::Browse);
    dm().IBcajero->append(); // and new users are administrators unless changed
    EXPECT_EQ(dm().IBcajero->asString(QStringLiteral("TIPO")), QStringLiteral("ADMINISTRADOR"));
    dm().IBcajero->cancel();
}

TEST_F(DataModuleTest, HardCommitClosesEverythingAndAbrirTablasReopensTheSharedSets)
{
    // A local of the test, so it is freed before TearDown ends the session it uses.
    data::QueryDataset own(dm().session(), QStringLiteral("own"));
    own.setSql(QStringLiteral("select * from ZONA"));
    own.open();
    dm().commitAndReopen();
    EXPECT_TRUE(dm().QArt->active());
    EXPECT_TRUE(dm().TCTACTEDet->active());
    EXPECT_FALSE(own.active()); // a window's own dataset is re-opened by that window
    // The hard commit ends the old transaction, and a new one must already be running for the
    // reopened sets.
    EXPECT_TRUE(dm().DB.inTransaction());
}

TEST_F(DataModuleTest, ClientComputedFieldsAndTheStockList)
{
    dm().IBTAC_ART->append();
    dm().IBTAC_ART->setValue(QStringLiteral("CODFAB"), QStringLiteral("B2"));
    dm().IBTAC_ART->setValue(QStringLiteral("CANT_INI"), 5.0);
    dm().IBTAC_ART->setValue(QStringLiteral("CANTC"), 2.0);
    dm().IBTAC_ART->setValue(QStringLiteral("CANTV"), 6.5);
    dm().IBTAC_ART->post();
    dm().IBQAREP->open();
    ASSERT_TRUE(dm().IBQAREP->locate(QStringLiteral("CODFAB"), QStringLiteral("B2")));
    // STOCK is CANT_INI plus CANTC minus CANTV: 5 + 2 - 6.5 = 0.5. The dataset is opened directly
    // here, without prepareStockList, which leaves an article with 0.5 out.
    EXPECT_DOUBLE_EQ(dm().IBQAREP->asDouble(QStringLiteral("STOCK")), 0.5);
}

TEST_F(DataModuleTest, AnUpdateWaitsForAnotherConnectionsLock)
{
    data::Dataset& cli = *dm().CLI;
    cli.append();
    cli.setValue(QStringLiteral("ID"), 70);
    cli.setValue(QStringLiteral("NOMBRE"), QStringLiteral("ESPERA"));
    // A customer post commits at once, so the other connection can find and lock the row.
    cli.post();

    db::ConnectParams p;
    p.database = dbPath;
    auto other = db::Connection::attach(p);
    // The till's transaction stays open after its update, and that uncommitted change is what
    // holds the row.
    db::Transaction till(*other, db::LockWait::NoWait);
    db::Query lock(till, QStringLiteral("update CLIENTES set NOMBRE = 'CAJA' where ID = 70"));
    lock.exec();
    // The release needs its own thread because the post below blocks this one. Rolling back
    // discards CAJA, so OFICINA at the end can only come from the update that waited.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        till.rollback();
    });
    // Read after the thread has started its 500 ms, so the measured wait can be slightly shorter;
    // the limit of 400 ms allows for that.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(cli.locate(QStringLiteral("ID"), 70));
    cli.edit();
    cli.setValue(QStringLiteral("NOMBRE"), QStringLiteral("OFICINA"));
    cli.post(); // the back office waits instead of failing at once
    release.join();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));
    EXPECT_EQ(otherScalar(QStringLiteral("select NOMBRE from CLIENTES where ID = 70")).toString(), QStringLiteral("OFICINA"));
}

TEST_F(DataModuleTest, StockListHasOnlyArticlesInStockByCode)
{
    // Entered out of code order and on both sides of the limit: 3 and 1 are listed, 0.5 and -2 are
    // not.
    for (auto [code, initial] : {std::pair{"C3", 3.0}, std::pair{"A0", 0.5}, std::pair{"B1", 1.0}, std::pair{"D0", -2.0}}) {
        dm().IBTAC_ART->append();
        dm().IBTAC_ART->setValue(QStringLiteral("CODFAB"), QString::fromLatin1(code));
        dm().IBTAC_ART->setValue(QStringLiteral("CANT_INI"), initial);
        dm().IBTAC_ART->post();
    }
    // This call selects the rows and their order, so it must come before the walk through IBQAREP.
    EXPECT_EQ(startup->mainWindow()->prepareStockList(), QStringLiteral("LISTADO DE EXISTENCIAS"));
    data::Dataset& rep = *dm().IBQAREP;
    QStringList codes;
    for (rep.first(); !rep.eof(); rep.next())
        codes << rep.asString(QStringLiteral("CODFAB"));
    // The exact list checks both the selection and the order by code, since C3 was entered before
    // B1.
    EXPECT_EQ(codes, (QStringList{"B1", "C3"}));
}

} // namespace
