// Purchase invoices and orders stored all or nothing on a fresh database, with the database's triggers
// keeping the articles in step, and the order proposed from the re-order marks.

#include "DocumentWriter.h"
#include "PurchaseInvoice.h"
#include "PurchaseOrder.h"
#include "schema/Schema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using backoffice::DocumentLines;
using backoffice::InvoiceLineInput;
using backoffice::PurchaseInvoice;
using backoffice::PurchaseOrder;

// Every test starts from its own new database file with the same suppliers and articles. Since
// conn is declared before tr, the transaction is destroyed before the connection it runs on.
class PurchaseDocuments : public ::testing::Test {
protected:
    void SetUp() override { freshDatabase(); }

    // Can be called again in the middle of a test to start over. The old transaction is released
    // before its connection, and the seeded costs, prices and zero quantities are the values later
    // checks compare against.
    void freshDatabase()
    {
        ASSERT_TRUE(dir.isValid());
        tr.reset();
        conn.reset();
        schema::CreateOptions options;
        // The counter gives every database a file name of its own in the directory, fac1.gdb,
        // fac2.gdb and so on, so a second call never meets the file of the first.
        options.database = dir.filePath(QStringLiteral("fac%1.gdb").arg(++databases));
        options.adminCode = QStringLiteral("4321");
        conn = schema::createDatabase(options);
        for (const char* sql : {
                 "insert into PROVEED (ID, NOMBRE) values (7, 'LA SERENISIMA')",
                 "insert into PROVEED (ID, NOMBRE) values (8, 'ARCOR')",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, PRUN, CANTC) values (1, 'LECHE', 'L1', 10, 15, 0)",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, PRUN, CANTC) values (2, 'QUESO', 'Q1', 800, 1000, 0)",
                 "insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, PRUN, CANTC) values (3, 'MANTECA', 'M1', 5, 8, 0)",
                 // A line the database refuses on demand: three units of article 3 at a cost of 13.
                 "create exception NO_COMPRA 'linea rechazada'",
             })
            conn->executeImmediate(QString::fromUtf8(sql));
        // Runs after the list above because the trigger names the exception created there. Both
        // conditions must hold, so article 3 at another cost is stored normally.
        conn->executeImmediate(QStringLiteral(
            "create trigger DETCOMPRAS_NO for DETCOMPRAS before insert as begin "
            "if (NEW.IDART = 3 and NEW.COSTO = 13) then exception NO_COMPRA; end"));
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::Wait);
    }

    // Returns the first column of the first row, or -1 when there is no row, which none of the
    // expected values equals. It reads through the same transaction that the saves use, so it
    // would also see rows written but not committed.
    double scalar(const QString& sql)
    {
        db::Query q(*tr, sql);
        q.exec();
        return q.next() ? q.value(0).toDouble() : -1;
    }

    static InvoiceLineInput line(qint64 article, double quantity, double cost, double price)
    {
        InvoiceLineInput l;
        l.articleId = article;
        l.description = QStringLiteral("ART %1").arg(article);
        l.code = QStringLiteral("C%1").arg(article);
        l.quantity = quantity;
        l.cost = cost;
        l.vatRate = QStringLiteral("21");
        l.salePrice = price;
        // Has to match the PRUN seeded in freshDatabase(): 15 for article 1, 1000 for article 2
        // and 8 for article 3.
        l.currentPrice = article == 1 ? 15 : article == 2 ? 1000 : 8;
        l.margin = QStringLiteral("50");
        l.supplierId = 7;
        l.supplierName = QStringLiteral("LA SERENISIMA");
        return l;
    }

    qint64 saveInvoice(const DocumentLines& lines)
    {
        backoffice::InvoiceHeader h;
        h.supplierId = 7;
        h.supplierName = QStringLiteral("LA SERENISIMA");
        h.condition = QStringLiteral("OTROS ");
        h.state = QStringLiteral("DEBE");
        h.date = QDate(2024, 3, 1);
        // The commit is handed in as a callback. Retaining the transaction keeps it open, so the
        // checks can go on querying through it after the save.
        return PurchaseInvoice::save(*tr, lines, h, QDate(2024, 3, 9), [this] { tr->commitRetaining(); });
    }

    // Holds only against the seeded state: quantities of 0 and a cost of 10 for article 1. Because
    // scalar() sees uncommitted rows too, a failed save passes only if its work was really undone.
    void expectNothingStored()
    {
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMPRAS")), 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from DETCOMPRAS")), 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from REF")), 0);
        EXPECT_EQ(scalar(QStringLiteral("select sum(CANTC) from ARTICULOS")), 0);
        EXPECT_EQ(scalar(QStringLiteral("select COSTO from ARTICULOS where ID = 1")), 10);
    }

    QTemporaryDir dir;
    int databases = 0;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
};

struct ArticleAfter {
    int id;
    double cantc, costo, prun;
};

// One invoice and the state it must leave behind. deposit is passed to addLine() for each line,
// and articles lists the rows to check afterwards.
struct InvoiceCase {
    const char* name;
    std::vector<InvoiceLineInput> lines;
    bool deposit;
    double total;
    std::vector<ArticleAfter> articles;
};

TEST_F(PurchaseDocuments, InvoiceSavesStoreHeaderLinesReferencesAndTheTriggersPrices)
{
    // The first total is 2 x 12 + 3 x 1234.56 = 3727.68. In the deposit case the asked price of 30
    // is ignored and 15 stays, while the cost still moves from 10 to 11. In the zero price case 4
    // x 11 gives 44 and the price again stays 15.
    const std::vector<InvoiceCase> cases = {
        {"two lines, one over 1,000", {line(1, 2, 12, 18), line(2, 3, 1234.56, 1500.25)}, false, 24 + 3703.68,
            {{1, 2, 12, 18}, {2, 3, 1234.56, 1500.25}}},
        {"a deposit user's line keeps the price", {line(1, 1, 11, 30)}, true, 11, {{1, 1, 11, 15}}},
        {"a zero price keeps the price", {line(1, 4, 11, 0)}, false, 44, {{1, 4, 11, 15}}},
        {"an empty grid stores the header only", {}, false, 0, {{1, 0, 10, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are absolute and the articles must have their seeded values, so no case
        // may see the rows of the one before.
        freshDatabase();
        auto lines = PurchaseInvoice::makeLines();
        for (const auto& l : c.lines)
            PurchaseInvoice::addLine(*lines, -1, l, c.deposit);
        const qint64 key = saveInvoice(*lines);
        EXPECT_GT(key, 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMPRAS")), 1);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select TOTAL from COMPRAS where ID = %1").arg(key)), c.total);
        // The state is given as "DEBE" but stored as the single letter D.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMPRAS where ESTADO = 'D' and CONDICION = 'OTROS '")), 1);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from DETCOMPRAS where IDCOMPRAS = %1").arg(key)),
            double(c.lines.size()));
        // Each line leaves one reference row for the supplier, so an invoice without lines leaves
        // none.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from REF where REFPROID = 7 and NOMBRE = 'LA SERENISIMA'")),
            double(c.lines.size()));
        for (const auto& a : c.articles) {
            SCOPED_TRACE(a.id);
            const QString where = QStringLiteral(" from ARTICULOS where ID = %1").arg(a.id);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select coalesce(CANTC, 0)") + where), a.cantc);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select COSTO") + where), a.costo);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select PRUN") + where), a.prun);
        }
    }
}

TEST_F(PurchaseDocuments, AFailureAtTheThirdLineStoresNothingAndARetryStoresOnce)
{
    auto lines = PurchaseInvoice::makeLines();
    PurchaseInvoice::addLine(*lines, -1, line(1, 2, 12, 18), false);
    PurchaseInvoice::addLine(*lines, -1, line(2, 1, 900, 1200), false);
    // Article 3 at a cost of 13 is what the trigger refuses. It comes last, so the header and two
    // good lines have gone before it when the error is raised.
    PurchaseInvoice::addLine(*lines, -1, line(3, 3, 13, 20), false);
    EXPECT_THROW(saveInvoice(*lines), db::DbError);
    expectNothingStored();
    // The grid survives the failed save with its three lines and the total of 963, which is what
    // makes a retry possible.
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_DOUBLE_EQ(PurchaseInvoice::total(*lines), 24 + 900 + 39);

    // A cost of 14 no longer meets the trigger's condition, so the same lines can now be stored.
    lines->setCell(2, PurchaseInvoice::Cost, 14.0);
    saveInvoice(*lines);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMPRAS")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DETCOMPRAS")), 3);
    // The quantity is 2 and not 4: the increase made by the failed attempt did not remain.
    EXPECT_EQ(scalar(QStringLiteral("select CANTC from ARTICULOS where ID = 1")), 2);
}

TEST_F(PurchaseDocuments, ABadCellIsNamedBeforeAnythingIsWritten)
{
    auto lines = PurchaseInvoice::makeLines();
    PurchaseInvoice::addLine(*lines, -1, line(1, 2, 12, 18), false);
    PurchaseInvoice::addLine(*lines, -1, line(2, 1, 900, 1200), false);
    // Puts in text as a user would type it. It cannot be read as a number, and the grid accepts it
    // all the same, so the save has to find it.
    lines->setData(lines->index(1, PurchaseInvoice::Cost), QStringLiteral("9x0"));
    try {
        saveInvoice(*lines);
        FAIL() << "saved";
    } catch (const backoffice::BadCellError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("línea 2"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRECIO"))) << e.what();
    }
    expectNothingStored();
    // The bad text stays in the cell, so the user can see and correct it.
    EXPECT_EQ(lines->text(1, PurchaseInvoice::Cost), QStringLiteral("9x0"));
}

TEST_F(PurchaseDocuments, LinesGoInAtTheSelectedRowAndReTotal)
{
    auto lines = PurchaseInvoice::makeLines();
    PurchaseInvoice::addLine(*lines, -1, line(1, 1, 1500, 0), false);
    // The second argument is the row to insert at. Row 0 pushes the earlier line down to row 1,
    // whereas -1 appends.
    PurchaseInvoice::addLine(*lines, 0, line(2, 2, 10, 0), false);
    EXPECT_EQ(lines->text(0, PurchaseInvoice::ArticleId), QStringLiteral("2"));
    // Cells hold formatted text with a thousands separator, so the total has to read 1,500.00 as
    // 1500.
    EXPECT_EQ(lines->text(1, PurchaseInvoice::Cost), QStringLiteral("1,500.00"));
    lines->insertLine(1, {}); // an empty row is no line
    // 2 x 10 + 1 x 1500, with the empty row between them adding nothing. Removing row 0 then takes
    // off the 20.
    EXPECT_DOUBLE_EQ(PurchaseInvoice::total(*lines), 1520);
    lines->removeLine(0);
    EXPECT_DOUBLE_EQ(PurchaseInvoice::total(*lines), 1500);
}

TEST_F(PurchaseDocuments, AnOrderIsStoredWithFullAmountsAndEditedQuantities)
{
    auto lines = PurchaseOrder::makeLines();
    PurchaseOrder::addLine(*lines, -1, {2, QStringLiteral("QUESO"), QStringLiteral("Q1"), QStringLiteral("779"), 2, 1500.5, 7});
    PurchaseOrder::addLine(*lines, -1, {1, QStringLiteral("LECHE"), QStringLiteral("L1"), {}, 1, 10, 7});
    // The quantity is edited as text, and reprice() brings row 1 in line with it: 2.5 x 10 = 25.
    lines->setData(lines->index(1, PurchaseOrder::Quantity), QStringLiteral("2.5"));
    PurchaseOrder::reprice(*lines, 1);
    EXPECT_DOUBLE_EQ(PurchaseOrder::total(*lines), 3001 + 25);

    backoffice::OrderHeader h{7, QStringLiteral("LA SERENISIMA"), QStringLiteral("CONTADO"), QStringLiteral("0000012"),
        QDate(2024, 3, 1)};
    const qint64 key = PurchaseOrder::save(*tr, *lines, h, [this] { tr->commit(); });
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from OCOMPRAS where ID = %1 and NROFAC = '0000012'").arg(key)), 1);
    // 2 x 1500.5 = 3001, which shows that a cost above 1,000 reaches the table whole, with its
    // decimals.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select COSTO * CANTIDAD from DETOCOMPRAS where IDART = 2")), 3001);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select CANTIDAD from DETOCOMPRAS where IDART = 1")), 2.5);

    lines->setData(lines->index(0, PurchaseOrder::Cost), QStringLiteral("mil"));
    // The bad cost is in the first line, and the count below shows that not even a second header
    // was left behind.
    EXPECT_THROW(PurchaseOrder::save(*tr, *lines, h, [this] { tr->commit(); }), backoffice::BadCellError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from OCOMPRAS")), 1);
}

// Stock is initial plus bought less sold, and the proposal is the minimum less the stock, but at
// least 1. Only articles of the given supplier that are marked "S" are taken.
TEST_F(PurchaseDocuments, TheProposalAsksForWhatIsMissingOfTheSuppliersMarkedArticles)
{
    struct Article {
        int id;
        int supplier;
        const char* marked;
        double minimum, initial, bought, sold;
        double proposed; // 0: not proposed
    };
    // Article 10 has 2 + 3 - 1 = 4 in stock against a minimum of 10, so 6 are proposed. Article 11
    // lacks 5 - 5 = 0 and article 12 has more than its minimum of 0, yet both are proposed with 1.
    // The ids start at 10 to keep clear of the seeded articles.
    const std::vector<Article> articles = {
        {10, 7, "S", 10, 2, 3, 1, 6},  // stock 4
        {11, 7, "S", 5, 5, 0, 0, 1},   // at its minimum
        {12, 7, "S", 0, 3, 0, 0, 1},   // no minimum
        {13, 8, "S", 10, 0, 0, 0, 0},  // another supplier's
        {14, 7, "N", 10, 0, 0, 0, 0},  // not marked
    };
    for (const auto& a : articles)
        conn->executeImmediate(QStringLiteral("insert into ARTICULOS (ID, ARTICULO, CODFAB, COSTO, CODPROV, PEDIR, "
                                              "CANT_MIN, CANT_INI, CANTC, CANTV) values (%1, 'A%1', 'F%1', 2.5, %2, "
                                              "'%3', %4, %5, %6, %7)")
                .arg(a.id).arg(a.supplier).arg(QString::fromLatin1(a.marked)).arg(a.minimum).arg(a.initial)
                .arg(a.bought).arg(a.sold));
    auto lines = PurchaseOrder::makeLines();
    // Returns the number of lines proposed. The seeded articles 1 to 3 were inserted without
    // supplier or mark and do not count.
    EXPECT_EQ(PurchaseOrder::propose(*tr, *lines, -1, 7), 3);
    for (const auto& a : articles) {
        SCOPED_TRACE(a.id);
        int found = -1;
        for (int r = 0; r < lines->rowCount(); ++r)
            if (lines->text(r, PurchaseOrder::ArticleId) == QString::number(a.id))
                found = r;
        if (a.proposed == 0) {
            EXPECT_EQ(found, -1);
            continue;
        }
        // An assertion and not an expectation, as the row index is used to read cells right below.
        ASSERT_GE(found, 0);
        EXPECT_DOUBLE_EQ(*lines->number(found, PurchaseOrder::Quantity), a.proposed);
        EXPECT_DOUBLE_EQ(*lines->number(found, PurchaseOrder::Amount), a.proposed * 2.5);
    }
    EXPECT_DOUBLE_EQ(PurchaseOrder::total(*lines), (6 + 1 + 1) * 2.5);
}

} // namespace
