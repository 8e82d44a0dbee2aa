// Computed columns and the purchase triggers that keep the article counters in step.

#include "SchemaFixture.h"

#include <cmath>

namespace {

// NULL in a case means the column is left NULL.
QVariant n(double v) { return v; }
// A default-constructed QVariant carries no value, so isNull() is true for it.
const QVariant null;

} // namespace

// Each case inserts one row and reads the computed column back by key. In the first GANANCIA case
// 121 / 1.21 = 100, less the cost of 60 is 40, times 2 gives 80. With PIVA and COSTO both NULL the
// price stays whole: 50 / 1 - 0 = 50.
TEST_F(SchemaFixture, ComputedColumnsTreatNullTermsAsZero)
{
    const struct {
        const char* table;
        const char* column;
        std::vector<std::pair<const char*, QVariant>> values;
        // Starts with its own comma, because the INSERT text puts nothing between the joined names
        // and this string. The values string follows the same rule.
        const char* extraColumns; // NOT NULL columns of the table
        const char* extraValues;
        double expected;
    } cases[] = {
        {"ARTICULOS", "STOCK", {{"CANT_INI", n(10)}, {"CANTC", n(5)}, {"CANTV", n(3)}}, "", "", 12},
        {"ARTICULOS", "STOCK", {{"CANT_INI", n(10)}, {"CANTC", null}, {"CANTV", null}}, "", "", 10},
        {"ARTICULOS", "STOCK", {{"CANT_INI", null}, {"CANTC", null}, {"CANTV", n(4)}}, "", "", -4},
        {"ARTICULOS", "COSTO_IVA", {{"COSTO", n(100)}, {"PIVA", n(21)}}, "", "", 121},
        {"ARTICULOS", "COSTO_IVA", {{"COSTO", n(200)}, {"PIVA", n(10.5)}}, "", "", 221},
        {"ARTICULOS", "COSTO_IVA", {{"COSTO", n(80)}, {"PIVA", null}}, "", "", 80},
        {"CLIENTES", "DISPONIBLE", {{"CREDITO_MAX", n(1000)}, {"ACTUAL", n(250)}}, "", "", 750},
        {"CLIENTES", "DISPONIBLE", {{"CREDITO_MAX", n(1000)}, {"ACTUAL", null}}, "", "", 1000},
        {"DETALLE_CC", "SUBTOTAL", {{"CANTIDAD", n(3)}, {"PRUN", n(2.5)}}, ", IDFAC", ", 1", 7.5},
        {"DETALLE_CC", "SUBTOTAL", {{"CANTIDAD", null}, {"PRUN", n(2.5)}}, ", IDFAC", ", 1", 0},
        {"DETCOMPRAS", "SUBTOTAL", {{"CANTIDAD", n(12)}, {"PRUN", n(4)}}, ", IDCOMPRAS, IDART", ", 1, 1", 48},
        // Profit: the unit price charged without its VAT, less the cost, times the quantity.
        {"DETALLE", "GANANCIA", {{"CANTIDAD", n(2)}, {"PRUN_REDONDEADO", n(121)}, {"PIVA", n(21)}, {"COSTO", n(60)}},
         ", IDFAC", ", 1", 80},
        {"DETALLE", "GANANCIA", {{"CANTIDAD", n(1)}, {"PRUN_REDONDEADO", n(50)}, {"PIVA", null}, {"COSTO", null}},
         ", IDFAC", ", 1", 50},
    };
    // These three rows have ID 1, the key that the detail cases name in IDFAC and IDCOMPRAS.
    run("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (1, 1, 1)");
    run("INSERT INTO FACTURAS_CC (ID, IDCLI, IDCA) VALUES (1, 1, 1)");
    run("INSERT INTO COMPRAS (ID, IDPROV) VALUES (1, 1)");
    // One counter serves all tables, so cases that share a table never reuse an ID. The first row
    // gets 101.
    int key = 100;
    for (const auto& c : cases) {
        // The counter is raised only two lines further down, so key + 1 is the ID this case will
        // really use.
        SCOPED_TRACE(QStringLiteral("%1.%2 case key %3").arg(c.table, c.column).arg(key + 1).toStdString());
        QStringList cols{"ID"}, marks{":ID"};
        QVariantMap params{{"ID", ++key}};
        // A NULL case still names its column and binds the null. Leaving the column out would let
        // a column default step in and hide what the formula does with NULL.
        for (const auto& [col, value] : c.values) {
            cols << col;
            marks << QStringLiteral(":") + col;
            params[col] = value;
        }
        run(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
                .arg(c.table, cols.join(", "), c.extraColumns, marks.join(", "), c.extraValues),
            params);
        const QVariant got = scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID").arg(c.column, c.table),
                                    {{"ID", key}});
        ASSERT_FALSE(got.isNull());
        EXPECT_NEAR(got.toDouble(), c.expected, 1e-9);
    }
}

// Gives each test an article with known figures (7), one without any (8) and a supplier. A test
// stores a header with purchase(), hangs lines on it with line(), and reads the effect on the
// article with article(). Nothing here updates ARTICULOS after SetUp, so whatever changes there
// comes from the database.
class PurchaseTriggers : public SchemaFixture {
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // CANTV is left out and counts as zero, so STOCK starts at 20 + 4 = 24.
        run("INSERT INTO ARTICULOS (ID, ARTICULO, CANT_INI, CANTC, COSTO, COSTO_ANT, PRUN) "
            "VALUES (7, 'YERBA 1KG', 20, 4, 50, 45, 80)");
        run("INSERT INTO ARTICULOS (ID, ARTICULO) VALUES (8, 'AZUCAR')"); // counters all NULL
        run("INSERT INTO PROVEED (ID, NOMBRE) VALUES (1, 'DISTRIBUIDORA')");
    }
    // The ID goes in as 0 and the stored key comes back through RETURNING. Lines must use the
    // returned value.
    int purchase()
    {
        return scalar("INSERT INTO COMPRAS (ID, IDPROV, NOMBREPRO) VALUES (0, 1, 'DISTRIBUIDORA') RETURNING ID").toInt();
    }
    // Returns the key of the new line, which the tests need to delete that line alone later.
    int line(int invoice, int article, double qty, double cost, double price)
    {
        return scalar("INSERT INTO DETCOMPRAS (ID, IDCOMPRAS, IDART, CANTIDAD, COSTO, PRUN) "
                      "VALUES (0, :F, :A, :Q, :C, :P) RETURNING ID",
                      {{"F", invoice}, {"A", article}, {"Q", qty}, {"C", cost}, {"P", price}})
            .toInt();
    }
    // CANTC, COSTO, COSTO_ANT, PRUN, STOCK
    std::vector<double> article(int id)
    {
        const QVariantList r = run("SELECT CANTC, COSTO, COSTO_ANT, PRUN, STOCK FROM ARTICULOS WHERE ID = :I",
                                   {{"I", id}});
        std::vector<double> out;
        // NULL becomes NAN, which is not equal even to itself. A whole-vector comparison therefore
        // fails if one field is NULL, and the tests on article 8 look at single elements.
        for (const QVariant& v : r)
            out.push_back(v.isNull() ? NAN : v.toDouble());
        return out;
    }
};

// The insert adds 12 to CANTC (4 to 16) and so to STOCK (24 to 36), and moves the old cost 50 into
// COSTO_ANT. That overwrites the 45 and the price 80, yet both return on delete, so the article
// row alone is not enough to undo a line.
TEST_F(PurchaseTriggers, LineRaisesCountersAndDeletingItRestoresCostAndPrice)
{
    const int invoice = purchase();
    const int id = line(invoice, 7, 12, 60, 95);
    EXPECT_EQ(article(7), (std::vector<double>{16, 60, 50, 95, 36}));

    run("DELETE FROM DETCOMPRAS WHERE ID = :I", {{"I", id}});
    EXPECT_EQ(article(7), (std::vector<double>{4, 50, 45, 80, 24}));
}

// In SQL NULL + 5 is NULL, so the trigger has to take a missing counter as zero. STOCK follows: 0
// + 5 - 0 = 5.
TEST_F(PurchaseTriggers, NullCountersCountFromZero)
{
    line(purchase(), 8, 5, 10, 15);
    const std::vector<double> a = article(8);
    EXPECT_EQ(a[0], 5);
    EXPECT_EQ(a[4], 5);
}

TEST_F(PurchaseTriggers, DeletingTheInvoiceRevertsEveryLine)
{
    const int invoice = purchase();
    line(invoice, 7, 12, 60, 95);
    line(invoice, 8, 3, 10, 15);
    // Only the header is deleted here. Removing the lines and undoing their effect on both
    // articles is left to the database.
    run("DELETE FROM COMPRAS WHERE ID = :I", {{"I", invoice}});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DETCOMPRAS").toInt(), 0);
    EXPECT_EQ(article(7), (std::vector<double>{4, 50, 45, 80, 24}));
    // The counter does not go back to NULL: it was raised from nothing to 3 and then lowered to 0.
    EXPECT_EQ(article(8)[0], 0);
    EXPECT_TRUE(std::isnan(article(8)[1])); // cost was NULL before the purchase
}

// Lines may be deleted in another order than they were stored. Quantities simply add up: 4 + 12 +
// 6 = 22, then 10 without the first line, then 4. Cost and price follow the latest purchase that
// remains.
TEST_F(PurchaseTriggers, DeletingAnEarlierPurchaseKeepsTheLaterPriceUntilThatOneGoesToo)
{
    const int first = line(purchase(), 7, 12, 60, 95);
    const int second = line(purchase(), 7, 6, 70, 110);
    EXPECT_EQ(article(7), (std::vector<double>{22, 70, 60, 110, 42}));

    // The later purchase set today's cost and price: they stay, only the quantity falls.
    run("DELETE FROM DETCOMPRAS WHERE ID = :I", {{"I", first}});
    EXPECT_EQ(article(7), (std::vector<double>{10, 70, 60, 110, 30}));

    // With both gone the article is as it was before either purchase.
    run("DELETE FROM DETCOMPRAS WHERE ID = :I", {{"I", second}});
    // Just before the second purchase the article held 60, 50 and 95. Going back to those would
    // revive the deleted first purchase, so the result must be the figures from before both.
    EXPECT_EQ(article(7), (std::vector<double>{4, 50, 45, 80, 24}));
}

// Here the first purchase still exists when the second goes, so its cost 60 and price 95 come
// back, with 50 as the previous cost.
TEST_F(PurchaseTriggers, DeletingTheLaterPurchaseFirstStepsBackOnePurchase)
{
    const int first = line(purchase(), 7, 12, 60, 95);
    const int second = line(purchase(), 7, 6, 70, 110);
    run("DELETE FROM DETCOMPRAS WHERE ID = :I", {{"I", second}});
    EXPECT_EQ(article(7), (std::vector<double>{16, 60, 50, 95, 36}));
    run("DELETE FROM DETCOMPRAS WHERE ID = :I", {{"I", first}});
    EXPECT_EQ(article(7), (std::vector<double>{4, 50, 45, 80, 24}));
}

TEST_F(SchemaFixture, SalesAndDefaultsLeaveCountersAlone)
{
    // Storing a sale line does not touch CANTV; payments on account default their text.
    run("INSERT INTO ARTICULOS (ID, CANT_INI, CANTV) VALUES (5, 10, 2)");
    run("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (1, 1, 1)");
    run("INSERT INTO DETALLE (ID, IDFAC, IDART, CANTIDAD) VALUES (0, 1, 5, 3)");
    // 10 - 2 = 8. If the sale line of 3 had raised CANTV, this would be 5.
    EXPECT_EQ(scalar("SELECT STOCK FROM ARTICULOS WHERE ID = 5").toDouble(), 8);
    EXPECT_EQ(scalar("INSERT INTO PAGOS_CC (IDFAC_CC, PAGO) VALUES (1, 50) RETURNING DETALLE").toString(),
              "PAGO A CUENTA");
    EXPECT_EQ(scalar("SELECT COMISION FROM DETALLE").toDouble(), 0);
}

// An INSERT without a column list depends on the column order of the table. Reading back by name
// shows a column that was moved, added or dropped.
TEST_F(SchemaFixture, RowsInsertedByPositionFillTheColumnsInOrder)
{
    run("INSERT INTO PUNTOS VALUES (0, 1, 12, 0, 2)");
    EXPECT_EQ(run("SELECT IDCLI, PUNTOS_POR_COMPRA, VALOR_PUNTO, ENVASES FROM PUNTOS"),
              (QVariantList{1, 12, 0.0, 2}));
    run("INSERT INTO COMBOS VALUES (1, '779001', 7, 'GASEOSA', 9, 2)");
    EXPECT_EQ(run("SELECT CODBAR, IDA, PRODUCTO, ID_HIJO, CANTIDAD FROM COMBOS"),
              (QVariantList{"779001", 7, "GASEOSA", 9, 2.0}));
}

// In UTF-8 the Ñ takes two bytes, which would make seven and overflow the column.
TEST_F(SchemaFixture, TextsAreStoredAsWindows1252)
{
    // "MAÑANA" fills VARCHAR(6) exactly: one byte per character.
    run("INSERT INTO FACTURAS (ID, IDCLI, IDCA, TURNO) VALUES (1, 1, 1, :T)", {{"T", QStringLiteral("MAÑANA")}});
    EXPECT_EQ(scalar("SELECT TURNO FROM FACTURAS").toString(), QStringLiteral("MAÑANA"));
    EXPECT_EQ(scalar("SELECT OCTET_LENGTH(TURNO) FROM FACTURAS").toInt(), 6);
}
