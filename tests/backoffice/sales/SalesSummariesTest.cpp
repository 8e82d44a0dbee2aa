// The summaries' statements and totals over a small day of sales on a fresh database.

#include "CustomerPurchases.h"
#include "DailySales.h"
#include "SaleCorrections.h"
#include "SalesData.h"
#include "SalesFigures.h"
#include "SalesQuery.h"
#include "SellerDay.h"
#include "TestSupport.h"
#include "VoucherSummary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace backoffice;

namespace {

// Gives each test its own database file, filled with the small day of sales, and one open
// transaction on which the statements under test and the checks both run. Changes are therefore
// visible to the checks without a commit.
class SalesSummaries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = testsupport::createScratchDatabase(dir.filePath(QStringLiteral("sales.fdb")));
        salesdata::fill(*conn);
        // Started after fill() has committed its own transaction, so the rows are there for it to
        // read.
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::Wait);
    }

    // The first column of every row, as text.
    QStringList column(const QStringList& sql, const QVariantMap& params, const QString& name)
    {
        // The statement builders return a list of lines, joined here into one text. Parameters are
        // bound before exec(), and the values come from the column called name.
        db::Query q(*tr, sql.join(u'\n'));
        SalesQuery::bind(q, params);
        q.exec();
        QStringList out;
        while (q.next())
            out << q.asString(name);
        return out;
    }
    QVariant scalar(const QString& sql) { return SalesQuery::scalar(*tr, {sql}, {}); }

    // Members are destroyed in reverse order: the transaction first, then the connection, then the
    // directory holding the database file. Reordering them would remove the file while it is still
    // open.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
};

struct SummaryCase {
    const char* name;
    VoucherKind kind;
    // Left empty, the till or the cashier is not part of the filter.
    std::optional<int> till;
    std::optional<int> cashier;
    std::vector<int> listed; // NRO of the listed rows
    // Can be lower than the number of listed rows, because the shift-closing row is listed but not
    // counted.
    qint64 count;
    double total;
};

TEST_F(SalesSummaries, VoucherSummaryListsAndTotalsEachKindTillAndCashier)
{
    // Till 1 adds up to 121 + 242 + 60.5 + 10 + 20 + 5 = 458.5, without pending sale 8. Without a
    // till, sale 8 (30) and till 2 (150) come in, which gives 638.5; a cashier given without a
    // till changes nothing there. Cards, cheques, vouchers and other means follow MEDIO 1 to 4.
    const std::vector<SummaryCase> cases = {
        // completed sales of till 1 with the X row listed but not counted, the row without a letter counted
        {"all, till 1", VoucherKind::All, 1, {}, {1, 2, 3, 4, 5, 6, 7}, 6, 458.5},
        {"all, till 1, cashier 3", VoucherKind::All, 1, 3, {1, 2, 4, 6, 7}, 4, 378},
        {"all, till 2", VoucherKind::All, 2, {}, {9, 10}, 2, 150},
        // without a till: every till, cashier and pending state
        {"all", VoucherKind::All, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9, 638.5},
        {"all, cashier without till", VoucherKind::All, {}, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9, 638.5},
        {"invoices A", VoucherKind::InvoiceA, {}, {}, {2, 10}, 2, 292},
        {"invoices A, till 2, cashier 4", VoucherKind::InvoiceA, 2, 4, {10}, 1, 50},
        {"quotes, till 1", VoucherKind::Quotes, 1, {}, {4}, 1, 10},
        {"cards", VoucherKind::Cards, {}, {}, {2}, 1, 242},
        {"cheques, till 1", VoucherKind::Cheques, 1, {}, {3}, 1, 60.5},
        {"vouchers", VoucherKind::Vouchers, {}, {}, {4}, 1, 10},
        {"delivery notes, till 1, cashier 4", VoucherKind::DeliveryNotes, 1, 4, {5}, 1, 20},
        {"delivery notes, till 1, cashier 3", VoucherKind::DeliveryNotes, 1, 3, {}, 0, 0},
        {"other means", VoucherKind::OtherMeans, {}, {}, {5}, 1, 20},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same day at both ends means that day alone, so sales 11, 12 and 13 stay out.
        const VoucherFilter f{salesdata::kDay, salesdata::kDay, c.till, c.cashier, c.kind};
        std::vector<int> listed;
        for (const QString& nro : column(VoucherSummary::listSql(f), VoucherSummary::params(f), QStringLiteral("NRO")))
            listed.push_back(nro.toInt());
        // Sorted because the test checks which rows are listed, not their order.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed);
        const VoucherTotals t = VoucherSummary::totals(*tr, f);
        EXPECT_EQ(t.count, c.count);
        EXPECT_DOUBLE_EQ(t.total, c.total);
    }
    // VAT and net follow the same rows.
    const VoucherTotals t = VoucherSummary::totals(*tr, {salesdata::kDay, salesdata::kDay, 2, {}, VoucherKind::All});
    // Till 2 holds sales 9 and 10: VAT 17.36 + 8.68 = 26.04 and net 82.64 + 41.32 = 123.96. The
    // tolerance allows for decimal sums that a double cannot hold exactly.
    EXPECT_NEAR(t.vat, 26.04, 1e-9);
    EXPECT_NEAR(t.net, 123.96, 1e-9);
}

TEST_F(SalesSummaries, ReturnedLineReTotalsItsVoucherFromTheLinesLeft)
{
    // Both lines of voucher 2 are 121 with 21 of VAT, so whichever is returned leaves a total of
    // 121, VAT of 21 and a net of 100.
    const qint64 line = scalar("select min(ID) from DETALLE where IDFAC = 2").toLongLong();
    EXPECT_TRUE(SaleCorrections::returnLine(*tr, line));
    db::Query q(*tr, QStringLiteral("select TOTAL, IVA, NETO from FACTURAS where ID = 2"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 121);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 21);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 100);

    // The only line of a voucher: everything 0.
    const qint64 only = scalar("select ID from DETALLE where IDFAC = 3").toLongLong();
    EXPECT_TRUE(SaleCorrections::returnLine(*tr, only));
    // The fourth column counts the remaining lines, so the loop below checks the three amounts and
    // the removal together. The voucher itself must stay, or next() would find no row.
    db::Query z(*tr, QStringLiteral("select TOTAL, IVA, NETO, (select count(*) from DETALLE where IDFAC = 3) "
                                    "from FACTURAS where ID = 3"));
    z.exec();
    ASSERT_TRUE(z.next());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(z.value(i).toDouble(), 0) << i;
    // A line already gone changes nothing.
    EXPECT_FALSE(SaleCorrections::returnLine(*tr, only));
}

TEST_F(SalesSummaries, DeletingAllSalesIsAllOrNothing)
{
    // A failure on the second table leaves the first one whole.
    tr->commit();
    conn->executeImmediate(QStringLiteral("CREATE EXCEPTION E_NO_BORRAR 'no'"));
    // The trigger raises the exception when a row of FACTURAS is deleted, which makes the deletion
    // fail partway. The fixture's transaction is committed before this metadata change and
    // restarted afterwards.
    conn->executeImmediate(QStringLiteral("CREATE TRIGGER NO_BORRAR FOR FACTURAS BEFORE DELETE AS BEGIN "
                                          "EXCEPTION E_NO_BORRAR; END"));
    tr->start();
    EXPECT_THROW(SaleCorrections::deleteAllSales(*tr), db::DbError);
    // Read on the same transaction, with no rollback by the test: deleteAllSales() itself has to
    // undo its part before the error leaves it, and the transaction must remain usable.
    EXPECT_EQ(scalar("select count(*) from DETALLE").toInt(), 10);
    EXPECT_EQ(scalar("select count(*) from FACTURAS").toInt(), 13);

    tr->commit();
    conn->executeImmediate(QStringLiteral("DROP TRIGGER NO_BORRAR"));
    tr->start();
    SaleCorrections::deleteAllSales(*tr);
    EXPECT_EQ(scalar("select count(*) from DETALLE").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from FACTURAS").toInt(), 0);
}

TEST_F(SalesSummaries, SellersDayLeavesOutShiftClosingAndPendingButCountsCurrentAccount)
{
    // The leading space is deliberate input: " 3" must find the same seller as "3", which the
    // totals below use.
    const QVariantMap p = SellerDay::params(salesdata::kDay, QStringLiteral(" 3"));
    QStringList cash = column(SellerDay::cashSql(SellerDay::Order::ByNumber), p, QStringLiteral("NRO"));
    // Seller 3 also has row 6, which closes a shift, and pending sale 8; neither may appear. The
    // remaining five add up to 121 + 242 + 10 + 5 + 100 = 478.
    EXPECT_EQ(cash, (QStringList{"1", "2", "4", "7", "9"}));
    EXPECT_EQ(column(SellerDay::currentAccountSql(SellerDay::Order::BySeller), p, QStringLiteral("TOTAL")).size(), 2);
    const SellerDayTotals t = SellerDay::totals(*tr, salesdata::kDay, QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(t.cash, 478);
    // 70 + 30, from both tills. These rows are stored as pending and still count, unlike pending
    // sale 8 among the cash sales.
    EXPECT_DOUBLE_EQ(t.currentAccount, 100);
    EXPECT_DOUBLE_EQ(t.day(), 578);
    // The report's rows: each sale's lines together, a sale without lines once.
    EXPECT_EQ(column(SellerDay::reportSql(), p, QStringLiteral("NRO")),
              (QStringList{"1", "1", "2", "2", "4", "7", "9"}));
}

TEST_F(SalesSummaries, DailySalesGroupByArticleAndUnitCostWithCostAndProfit)
{
    // Without a category, the articles of all categories are taken.
    const DailySalesFilter all{salesdata::kDay, salesdata::kDay, std::nullopt};
    db::Query q(*tr, DailySales::sql(all).join(u'\n'));
    SalesQuery::bind(q, DailySales::params(all));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(q.asString("CODFAB")).arg(q.asDouble("CANT")).arg(q.asDouble("IMPORTE"))
                    .arg(q.asDouble("COSTO_TOTAL")).arg(q.asDouble("IVA"));
    // Sorted as text, so the order of the statement is not checked. A12 keeps two rows because its
    // units were sold at two different costs, 100 and 40.
    rows.sort();
    // Two lines of A10 with different VAT amounts make one row: 3 units at cost 2 for 9.00 and one more.
    EXPECT_EQ(rows, (QStringList{"A10 4 12 8 2.08", "A11 1 121 80 21", "A12 1 121 100 21", "A12 1 60.5 40 10.5"}));
    const DailySalesTotals t = DailySales::totals(*tr, all);
    // Sales are 12 + 121 + 121 + 60.5 = 314.5 and costs 8 + 80 + 100 + 40 = 228, which leaves a
    // profit of 86.5.
    EXPECT_DOUBLE_EQ(t.sales, 314.5);
    EXPECT_DOUBLE_EQ(t.cost, 228);
    EXPECT_DOUBLE_EQ(t.profit(), 86.5);
    EXPECT_NEAR(t.vat, 54.58, 1e-9);
    EXPECT_NEAR(t.internalTax, 0.3, 1e-9);

    // The category is compared as it stands: "_" is no wildcard.
    const DailySalesFilter one{salesdata::kDay, salesdata::kDay, QStringLiteral("ALMA_EN")};
    // Used as a pattern, ALMA_EN would match ALMACEN too and bring in A10.
    EXPECT_EQ(column(DailySales::sql(one), DailySales::params(one), QStringLiteral("CODFAB")), QStringList{"A11"});
    const DailySalesTotals c = DailySales::totals(*tr, one);
    EXPECT_DOUBLE_EQ(c.sales, 121);
    EXPECT_DOUBLE_EQ(c.profit(), 41);
}

TEST_F(SalesSummaries, ArticleUnitsAndCurrentAccountTotal)
{
    EXPECT_EQ(SalesFigures::articleUnits(*tr, QStringLiteral("A10"), salesdata::kDay), 4.0);
    EXPECT_EQ(SalesFigures::articleUnits(*tr, QStringLiteral("A10"), salesdata::kDay.addDays(-1)), 10.0);
    // An article with no sales that day gives no value instead of 0, so callers have to test for
    // it.
    EXPECT_FALSE(SalesFigures::articleUnits(*tr, QStringLiteral("ZZZ"), salesdata::kDay).has_value());
    // 70 + 30 + 15, over all sellers and tills; starting one day earlier adds the sale of 500.
    EXPECT_DOUBLE_EQ(SalesFigures::currentAccountTotal(*tr, salesdata::kDay, salesdata::kDay), 115);
    EXPECT_DOUBLE_EQ(SalesFigures::currentAccountTotal(*tr, salesdata::kDay.addDays(-1), salesdata::kDay), 615);
}

TEST_F(SalesSummaries, CustomerPurchasesKeepEachTicketsLinesTogether)
{
    const QStringList tickets = column(CustomerPurchases::sql(),
        CustomerPurchases::params(7, salesdata::kDay, salesdata::kDay.addDays(1)), QStringLiteral("NRO"));
    // Tickets 12 and 13 share a day and a customer, and their lines were inserted in turn, so
    // ordering by date alone could mix them. Ticket 2 comes first because its day is earlier.
    EXPECT_EQ(tickets, (QStringList{"2", "2", "12", "12", "13", "13"}));
}

} // namespace
