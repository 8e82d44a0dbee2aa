// The one balance statement: the database sums the customer's current-account sales less their
// payments, whatever was stored in ACTUAL before and whoever else has rows.

#include "SchemaFixture.h"

#include "accounts/CustomerBalance.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

struct BalanceCase {
    const char* name;
    std::vector<QVariant> sales;    // FACTURAS_CC.TOTAL of customer 7 (null = empty)
    std::vector<QVariant> payments; // PAGOS_CC.PAGO by COD_CLIENTE 7
    double expected;
};

class CustomerBalanceTest : public SchemaFixture, public ::testing::WithParamInterface<BalanceCase> {
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        for (int id : {7, 8})
            run(QStringLiteral("insert into CLIENTES (ID, NOMBRE, ACTUAL) values (:id, 'C', 999)"), {{"id", id}});
        // Another customer's sale and payment never count.
        addSale(8, 1000.0);
        addPayment(8, 1, 400.0);
    }
    qint64 addSale(int customer, const QVariant& total)
    {
        return run(QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, NRO, TOTAL) values (0, :c, 1, 5, :t) returning ID"),
                   {{"c", customer}, {"t", total}}).first().toLongLong();
    }
    void addPayment(int customer, qint64 sale, const QVariant& amount)
    {
        run(QStringLiteral("insert into PAGOS_CC (IDFAC_CC, PAGO, COD_CLIENTE) values (:f, :p, :c)"),
            {{"f", sale}, {"p", amount}, {"c", customer}});
    }
};

TEST_P(CustomerBalanceTest, StoresSalesLessPaymentsOfTheWholeAccount)
{
    const BalanceCase& c = GetParam();
    qint64 sale = 1;
    for (const QVariant& t : c.sales)
        sale = addSale(7, t);
    for (const QVariant& p : c.payments)
        addPayment(7, sale, p);

    db::Transaction tr(*conn, db::LockWait::Wait);
    const accounts::AccountFigures f = accounts::CustomerBalance::figures(tr, 7);
    EXPECT_DOUBLE_EQ(f.balance(), c.expected);
    ASSERT_TRUE(accounts::CustomerBalance::store(tr, 7));
    tr.commit();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ACTUAL from CLIENTES where ID = 7")).toDouble(), c.expected);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ACTUAL from CLIENTES where ID = 8")).toDouble(), 999.0);
}

INSTANTIATE_TEST_SUITE_P(Mixes, CustomerBalanceTest, ::testing::Values(
    BalanceCase{"Nothing", {}, {}, 0.0},
    BalanceCase{"SalesOnly", {50.0, 70.0}, {}, 120.0},
    BalanceCase{"SalesAndPayment", {300.0, 200.0}, {150.0}, 350.0},
    BalanceCase{"PaymentsOnly", {}, {80.0}, -80.0},
    BalanceCase{"EmptyAmounts", {QVariant(), 40.0}, {QVariant(), 15.5}, 24.5},
    BalanceCase{"PaidInFull", {100.0}, {60.0, 40.0}, 0.0}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.name); });

TEST_F(SchemaFixture, CustomerBalanceOfAnUnknownCustomerStoresNothing)
{
    db::Transaction tr(*conn, db::LockWait::Wait);
    EXPECT_FALSE(accounts::CustomerBalance::store(tr, 4242));
}

} // namespace

namespace {

// A till that holds the customer's row (no wait) is refused at first; the statement runs again once
// the other transaction has committed, and stores the figure that counts the other's sale.
TEST_F(SchemaFixture, CustomerBalanceRunsAgainAfterAnUpdateConflict)
{
    run(QStringLiteral("insert into CLIENTES (ID, NOMBRE) values (7, 'C')"));
    auto other = db::Connection::attach(conn->params());
    db::Transaction holder(*other, db::LockWait::Wait);
    db::Query sale(holder, QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, TOTAL) values (0, 7, 1, 40)"));
    sale.exec();
    db::Query hold(holder, QStringLiteral("update CLIENTES set NOMBRE = 'OTRO' where ID = 7"));
    hold.exec();
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        holder.commit();
    });
    db::Transaction tr(*conn, db::LockWait::NoWait);
    bool stored = false;
    EXPECT_NO_THROW(stored = accounts::CustomerBalance::store(tr, 7));
    later.join();
    EXPECT_TRUE(stored);
    tr.commit();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ACTUAL from CLIENTES where ID = 7")).toDouble(), 40.0);
}

} // namespace
