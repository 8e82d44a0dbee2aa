// The card's points on exact decimals, and its account: every change relative, a new row where the
// customer has none, nothing changed beyond the columns' range, an exchange only below the balance.
#include "TestSupport.h"

#include "vip/KalvoPoints.h"
#include "vip/PointsAccount.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(KalvoPoints, PurchasePointsTruncateExactQuotients)
{
    struct Case {
        double monto, valor;
        qint64 puntos;
    };
    // Several pairs catch binary rounding: as doubles, 0.6 / 0.2 and 0.3 / 0.1 come out just under
    // 3, and truncating them would lose a point.
    const Case cases[] = {
        {10.99, 0.2, 54}, {0.6, 0.2, 3}, {0.2, 0.2, 1}, {0.19, 0.2, 0}, {100, 0.2, 500},
        {1.1, 0.1, 11}, {5, 0.25, 20}, {4.99, 0.25, 19}, {-0.6, 0.2, -3}, {0.3, 0.1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monto << " / " << c.valor);
        EXPECT_EQ(vip::purchasePoints(c.monto, c.valor), c.puntos);
    }
    // A zero or negative point value yields an empty result, which callers can tell apart from a
    // purchase that earns 0 points.
    EXPECT_FALSE(vip::purchasePoints(10, 0));
    EXPECT_FALSE(vip::purchasePoints(10, -0.2));
    EXPECT_DOUBLE_EQ(*vip::pointsValue(100, 0.2), 5.0);
    EXPECT_FALSE(vip::pointsValue(100, 0));
}

// Gives each test its own database file with one seeded customer. The account works in the
// long-lived transaction tr, while row() reads through the connection, so a test sees whether a
// change was really committed.
class PointsAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = testsupport::createScratchDatabase(dir.filePath(QStringLiteral("puntos.fdb")));
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);
        // Customer 5 starts with 100 points and 4 bottles. IDP goes in as 0, yet row() expects a
        // positive one, so the database has to assign it.
        testsupport::run(*conn, QStringLiteral("insert into PUNTOS values (0, 5, 100, 0, 4)"));
    }
    void TearDown() override
    {
        // The transaction was opened on the connection, so it must end first.
        tr.reset();
        conn.reset();
    }
    // Committed state as another connection sees it: points/bottles, or "-" without a row.
    QString row(int idcli)
    {
        const auto r = testsupport::rows(*conn, QStringLiteral("select PUNTOS_POR_COMPRA, ENVASES, VALOR_PUNTO, IDP from PUNTOS "
                                                               "where IDCLI = :C"), {{QStringLiteral("C"), idcli}});
        if (r.empty())
            return QStringLiteral("-");
        EXPECT_GT(r[0][3].toInt(), 0);
        return QStringLiteral("%1/%2/%3").arg(r[0][0].toInt()).arg(r[0][1].toInt()).arg(r[0][2].toDouble());
    }
    // Each call builds a new account on the same transaction, so one step affects the next only
    // through the database.
    vip::PointsAccount account() { return vip::PointsAccount(*tr); }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
};

TEST_F(PointsAccountTest, CreditAndBottlesWithAndWithoutARowAndNothingBeyondTheRange)
{
    EXPECT_EQ(account().credit(7, 54), vip::Change::Done);
    EXPECT_EQ(row(7), QStringLiteral("54/0/0")); // committed at once
    EXPECT_EQ(account().credit(7, 54), vip::Change::Done);
    EXPECT_EQ(row(7), QStringLiteral("108/0/0"));

    // Bottles are committed by the caller, with the voucher.
    EXPECT_EQ(account().returnBottles(5, 3, 20), vip::Change::Done);
    // Returned bottles are subtracted from the count. Customer 5 goes from 4 to 1, while customer
    // 9 has no row and so starts at 0 and ends at -3.
    EXPECT_EQ(account().returnBottles(9, 3, 12), vip::Change::Done);
    tr->commitRetaining();
    EXPECT_EQ(row(5), QStringLiteral("120/1/0"));
    EXPECT_EQ(row(9), QStringLiteral("12/-3/0"));

    // The limit applies to the resulting balance, not just to the amount: 32767 fits a signed
    // 16-bit number, but 120 + 32767 = 32887 does not.
    EXPECT_EQ(account().credit(5, 32767), vip::Change::OutOfRange);
    EXPECT_EQ(account().returnBottles(5, 40000, 0), vip::Change::OutOfRange);
    EXPECT_EQ(account().credit(11, 5000000), vip::Change::OutOfRange);
    // Committing here would expose anything a refused change had left pending in the transaction.
    tr->commitRetaining();
    EXPECT_EQ(row(5), QStringLiteral("120/1/0"));
    EXPECT_EQ(row(11), QStringLiteral("-"));
}

TEST_F(PointsAccountTest, AnExchangeTakesPointsOnlyBelowTheBalance)
{
    struct Case {
        qint64 costo;
        vip::Change result;
        const char* after;
    };
    // The cases run in order on one row. A cost equal to the balance is refused, so 100 of 100
    // fails, 99 succeeds and leaves 1, and that last point cannot be spent.
    const Case cases[] = {
        {101, vip::Change::NotEnoughPoints, "100/4/0"},
        {100, vip::Change::NotEnoughPoints, "100/4/0"},
        {99, vip::Change::Done, "1/4/0"},
        {1, vip::Change::NotEnoughPoints, "1/4/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costo);
        EXPECT_EQ(account().exchange(5, c.costo), c.result);
        // No commit precedes this read, so a successful exchange must have committed by itself.
        EXPECT_EQ(row(5), QLatin1String(c.after));
    }
    EXPECT_EQ(account().exchange(77, 1), vip::Change::NotEnoughPoints); // no row at all
}

} // namespace
