// Each bulk price command on a small article file: the rows the table shows, the column it writes,
// its commit, halves, -100 % and the comparison references.

#include "BulkPriceChange.h"
#include "TestSupport.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace {

using backoffice::BulkPriceChange;
using Command = BulkPriceChange::Command;
using List = BulkPriceChange::List;

// Runs BulkPriceChange against a scratch database and compares three views of a column: the rows
// the dataset shows, the values inside the session's transaction, and the committed values. The
// dataset and stored() work through the long-lived tran, while restore() and committed() go around
// it, which is how a test tells a commit from a pending change.
class BulkPriceChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("bulk.fdb"));
        conn = testsupport::createScratchDatabase(path);
        tran = std::make_unique<db::Transaction>(*conn, db::LockWait::Wait);
        restore();
        table = std::make_unique<data::TableDataset>(session, QStringLiteral("IBArticulos"), QStringLiteral("ARTICULOS"));
        table->setIndexFieldNames(QStringLiteral("ID"));
    }

    // The fixture's rows as they start, committed.
    void restore()
    {
        {
            db::Transaction t(*conn, db::LockWait::Wait);
            // The rows hold the edge cases: article 2 has no margin, article 4 has no code, and
            // article 3 is the one outside BEBIDAS. The references include a NULL code, an empty
            // code, and a code with no article.
            for (const char* sql : {
                     "delete from REF", "delete from ARTICULOS",
                     "insert into ARTICULOS (ID, CODFAB, RUBRO, COSTO, PRUN, PRUN2, PRUN3, MARGEN) values (1, 'A1', 'BEBIDAS', 10, 9.99, 2.5, 3.5, 30)",
                     "insert into ARTICULOS (ID, CODFAB, RUBRO, COSTO, PRUN, PRUN2, PRUN3, MARGEN) values (2, 'A2', 'BEBIDAS', 20, 2.5, 100, 200, null)",
                     "insert into ARTICULOS (ID, CODFAB, RUBRO, COSTO, PRUN, PRUN2, PRUN3, MARGEN) values (3, 'B3', 'LIMPIEZA', 100, 3.5, 7, 8, 10)",
                     "insert into ARTICULOS (ID, CODFAB, RUBRO, COSTO, PRUN, PRUN2, PRUN3, MARGEN) values (4, null, 'BEBIDAS', 5, 1.25, 0, 0, 0)",
                     "insert into REF (IDART, REFPROID, COSTO, CODFAB) values (1, 1, 1, 'A1')",
                     "insert into REF (IDART, REFPROID, COSTO, CODFAB) values (4, 1, 2, null)",
                     "insert into REF (IDART, REFPROID, COSTO, CODFAB) values (4, 1, 3, '')",
                     "insert into REF (IDART, REFPROID, COSTO, CODFAB) values (9, 1, 4, 'ZZ')"}) {
                db::Query q(t, QString::fromLatin1(sql));
                q.exec();
            }
            t.commit();
        }
    }

    // What another connection sees: the committed values of a column by ID.
    std::map<int, double> committed(const QString& column)
    {
        std::map<int, double> out;
        for (const QVariantList& r : testsupport::rows(*conn, QStringLiteral("select ID, %1 from ARTICULOS").arg(column)))
            out[r[0].toInt()] = r[1].toDouble();
        return out;
    }
    // Reads what the dataset holds in memory. Rows hidden by a filter are missing from the map, so
    // the filter must be cleared before comparing with four articles.
    std::map<int, double> shown(const QString& column)
    {
        std::map<int, double> out;
        for (int row = 0; row < table->recordCount(); ++row)
            out[table->valueAt(row, QStringLiteral("ID")).toInt()] = table->valueAt(row, column).toDouble();
        return out;
    }
    // Reads through tran, so it includes changes the command has posted but not committed.
    std::map<int, double> stored(const QString& column)
    {
        std::map<int, double> out;
        db::Query q(*tran, QStringLiteral("select ID, %1 from ARTICULOS").arg(column));
        q.exec();
        while (q.next())
            out[q.value(0).toInt()] = q.value(1).toDouble();
        return out;
    }

    // Members are destroyed in reverse order, and the declarations rely on it: the dataset goes
    // first, then the session, the transaction and the connection, and the directory with the
    // database file last.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tran;
    // The lambda fetches tran at each call, so the session can be built here although SetUp()
    // creates the transaction later.
    data::Session session{[this] { return tran.get(); }};
    std::unique_ptr<data::TableDataset> table;
};

// Each case names the column written and its values for the four articles, including those a
// filter leaves out, which keep their start value. With +10 %, 9.99 becomes 10.989 and is stored
// as 10.99. An empty margin counts as 0, so article 2 gets its cost of 20. The last two cases
// start from PRUN: 2.5 is cut to 2, and when rounding, 2.5 goes to 2 but 3.5 to 4.
TEST_F(BulkPriceChangeTest, EachCommandWritesItsColumnOnTheShownRowsAndCommitsWhenItShould)
{
    struct Case {
        const char* name;
        Command command;
        double percent;
        List list;
        bool onlyBebidas;
        const char* column;
        std::map<int, double> after;
    };
    const Case cases[] = {
        {"sale price +10", Command::SalePrice, 10, List::Two, false, "PRUN", {{1, 10.99}, {2, 2.75}, {3, 3.85}, {4, 1.38}}},
        {"sale price -100", Command::SalePrice, -100, List::Two, false, "PRUN", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"sale price, filter on", Command::SalePrice, 100, List::Two, true, "PRUN", {{1, 19.98}, {2, 5}, {3, 3.5}, {4, 2.5}}},
        {"sale price from cost", Command::SalePriceFromCost, 50, List::Two, false, "PRUN", {{1, 15}, {2, 30}, {3, 150}, {4, 7.5}}},
        {"sale price from margin, empty margin", Command::SalePriceFromMargin, 0, List::Two, false, "PRUN", {{1, 13}, {2, 20}, {3, 110}, {4, 5}}},
        {"cost", Command::Cost, -20, List::Two, true, "COSTO", {{1, 8}, {2, 16}, {3, 100}, {4, 4}}},
        {"cost from sale price", Command::CostFromSalePrice, -20, List::Two, false, "COSTO", {{1, 7.99}, {2, 2}, {3, 2.8}, {4, 1}}},
        {"list 3 from cost", Command::ListFromCost, 100, List::Three, false, "PRUN3", {{1, 20}, {2, 40}, {3, 200}, {4, 10}}},
        {"list 2 from list 1", Command::ListFromList1, 0, List::Two, true, "PRUN2", {{1, 9.99}, {2, 2.5}, {3, 7}, {4, 1.25}}},
        {"list 3 from list 2", Command::ListFromList2, 10, List::Three, false, "PRUN3", {{1, 2.75}, {2, 110}, {3, 7.7}, {4, 0}}},
        {"list 2 from list 3", Command::ListFromList3, -50, List::Two, false, "PRUN2", {{1, 1.75}, {2, 100}, {3, 4}, {4, 0}}},
        {"list 2 without decimals", Command::ListWithoutDecimals, 0, List::Two, false, "PRUN2", {{1, 9}, {2, 2}, {3, 3}, {4, 1}}},
        {"list 3 rounded, halves to even", Command::ListRounded, 0, List::Three, false, "PRUN3", {{1, 10}, {2, 2}, {3, 4}, {4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        // Drops the rows read in the previous round, since restore() has just replaced them in the
        // database without the dataset knowing.
        table->close();
        // With the filter on, article 3 must keep its value: the command works on the rows the
        // table shows, not on the whole file. An empty predicate means no filter.
        table->setFilter(c.onlyBebidas ? data::Dataset::Predicate([](const data::RowRef& r) {
            return r.asString(QStringLiteral("RUBRO")) == QLatin1String("BEBIDAS");
        }) : data::Dataset::Predicate());
        const QString column = QString::fromLatin1(c.column);
        // Taken before the run, as the committed values expected again from commands that do not
        // commit at their end.
        const std::map<int, double> before = committed(column);

        // The third value is false here and true in the test below, where the references are
        // expected to follow the cost.
        BulkPriceChange(*table).run(c.command, {c.percent, c.list, false, QDate(2024, 3, 9)});

        // The maps compare doubles exactly, so a result left unrounded, such as 10.989, would not
        // match.
        EXPECT_EQ(stored(column), c.after);
        table->clearFilter();
        EXPECT_EQ(shown(column), c.after);
        EXPECT_EQ(committed(column), BulkPriceChange::commitsAtEnd(c.command) ? c.after : before);
        // Undoes what a command left uncommitted. Otherwise the next restore(), which uses a
        // waiting transaction of its own, would meet rows that this one still holds.
        session.rollbackRetaining();
    }
}

// A matching reference takes over the article's new cost: A1 goes from 1 to 11, which is 10 + 10
// %, and not to 1.1. The match goes by code. Two references point to article 4 by IDART, yet they
// keep 2 and 3 because that article has no code.
TEST_F(BulkPriceChangeTest, TheCostUpdateCarriesToTheReferencesOfItsCodeOnly)
{
    BulkPriceChange(*table).run(Command::Cost, {10, List::Two, true, QDate(2024, 3, 9)});
    // Sorting by cost puts A1 last, since its new 11 exceeds the untouched 2, 3 and 4.
    db::Query q(*tran, QStringLiteral("select CODFAB, COSTO, FECHA from REF order by COSTO"));
    q.exec();
    std::vector<std::tuple<QString, double, QDate>> refs;
    while (q.next())
        refs.emplace_back(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDate());
    ASSERT_EQ(refs.size(), 4u);
    // A1 matched; the code-less and empty-code references and the unmatched code keep their cost.
    EXPECT_EQ(refs[0], std::make_tuple(QString(), 2.0, QDate()));
    EXPECT_EQ(refs[1], std::make_tuple(QString(), 3.0, QDate()));
    EXPECT_EQ(refs[2], std::make_tuple(QStringLiteral("ZZ"), 4.0, QDate()));
    EXPECT_EQ(refs[3], std::make_tuple(QStringLiteral("A1"), 11.0, QDate(2024, 3, 9)));
    EXPECT_EQ(stored(QStringLiteral("COSTO")), (std::map<int, double>{{1, 11}, {2, 22}, {3, 110}, {4, 5.5}}));
}

} // namespace
