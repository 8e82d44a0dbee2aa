// Completing a pending sale: each loaded row rewritten by its own key, rows added and removed at the
// till, the header from the lines, a quote's quantities booked, all in one unit; a sale another till
// completed first is left alone and stored as this till's own; a failing line leaves the pending sale
// as it was.
#include "SaleLines.h"

#include "store/PendingSaleWriter.h"

namespace {

using L = sale::LineaVenta;
using document::StoreResult;

// Adds pending sale 50 with three rows to the store fixture. The tests build the till's version of
// it with venta, run it through complete on the fixture's transaction, and read the committed rows
// back with detalle.
class PendingWriterTest : public StoreFixture {
protected:
    void SetUp() override
    {
        // The base fixture must come first: run needs the connection it opens.
        StoreFixture::SetUp();
        // The CANTV of 4 is the starting point for the booking tests; ACEITE below is given none,
        // so it stays null unless something books it.
        run("insert into ARTICULOS (ID, CODFAB, ARTICULO, PRUN, CANTV) values (7, '779001', 'YERBA', 10, 4)");
        run("insert into ARTICULOS (ID, CODFAB, ARTICULO, PRUN) values (8, '779002', 'ACEITE', 12.1)");
        run("insert into FACTURAS (ID, IDCLI, IDCA, NTALON, VENDEDOR, PENDIENTE, TOTAL, FPAGO) "
            "values (50, 1, 9, '17', 'ANA', 1, 32.1, 'CONTADO')");
        // YERBA on two rows, ACEITE on one.
        run("insert into DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN) values (501, 50, 7, 1, 10)");
        // The same article, quantity and price as row 501, so only the row's key can tell the two
        // apart.
        run("insert into DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN) values (502, 50, 7, 1, 10)");
        run("insert into DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN) values (503, 50, 8, 1, 12.1)");
    }

    // A YERBA row loaded from DETALLE `detalle`, `cantidad` at 10.
    static L yerba(qint64 detalle, int cantidad)
    {
        // Starts from the ACEITE row, so columns not replaced below, such as the internal tax of
        // 0.61, keep that row's values.
        L l = lines::aceite();
        const QString total = sale::amountText(10.0 * cantidad);
        for (auto [col, text] : {std::pair{L::Descripcion, QStringLiteral("YERBA")},
                 {L::Cantidad, QString::number(cantidad)}, {L::PrecioUnitario, QStringLiteral("10.00")},
                 {L::Iva, sale::amountText(10.0 * cantidad * 21 / 121)}, {L::Total, total},
                 {L::TotalLinea, total}, {L::IdArticulo, QStringLiteral("7")}, {L::Codigo, QStringLiteral("779001")}})
            l[col] = text;
        // Ties the grid row to its stored row; a row straight from lines::aceite() has no such key
        // set and is inserted as a new one.
        l.detalle = detalle;
        return l;
    }
    store::SaleToStore venta(std::vector<L> grid, const QString& letra = QStringLiteral("C"))
    {
        store::SaleToStore v;
        v.Grid1 = std::move(grid);
        v.LLetra = letra;
        v.LNFAC = QStringLiteral("50");
        v.ECOV = QStringLiteral("ANA");
        v.ETALON = QStringLiteral("17");
        return v;
    }
    StoreResult complete(const store::SaleToStore& v, bool book = false)
    {
        // Works on the fixture's tr, which a successful completion commits. A test that needs the
        // database afterwards reads it through rows or scalar, which use transactions of their
        // own.
        return store::PendingSaleWriter(*tr, &ostrak, clock).ActualizarVentaPendiente(v, book);
    }
    std::vector<QVariantList> detalle()
    {
        // Ordered by key, so a row added at the till comes last whatever its place in the grid.
        return rows("select ID, IDART, CANTIDAD, SUBTOTAL, CAJA_NUM from DETALLE where IDFAC = 50 order by ID");
    }
};

// The new ACEITE sits between the two YERBA rows in the grid, so pairing grid rows with stored
// rows by position would give 502 the wrong content.
TEST_F(PendingWriterTest, RowsRewrittenByTheirOwnKeyAddedAndRemovedInOneCommit)
{
    // 501 kept with 3 units, 502 kept with 2, 503 (ACEITE) removed at the till, an ACEITE added there.
    const StoreResult r = complete(venta({yerba(501, 3), lines::aceite(), yerba(502, 2)}));
    ASSERT_TRUE(r.isStored()) << r.error.toStdString();
    EXPECT_EQ(r.key, 50);
    EXPECT_FALSE(tr->active()); // committed

    const auto d = detalle();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0], (QVariantList{501, 7.0, 3.0, 30.0, 1}));
    EXPECT_EQ(d[1], (QVariantList{502, 7.0, 2.0, 20.0, 1}));
    // A key above 503 shows that the added ACEITE got a row of its own and did not take over the
    // removed one, although both are article 8.
    EXPECT_GT(d[2][0].toInt(), 503);
    EXPECT_EQ(d[2][1].toDouble(), 8.0);
    EXPECT_EQ(count("FACTURAS"), 1);
    const auto f = rows("select PENDIENTE, TOTAL, IVA, NETO, NCUPON, NTALON, VENDEDOR, IDCA, FPAGO, NRO "
                        "from FACTURAS where ID = 50");
    ASSERT_EQ(f.size(), 1u);
    // The lines' sums, not the total's 21 %: 5.21 + 2.10 (ACEITE) + 3.47.
    EXPECT_EQ(f[0][0].toInt(), 0);
    EXPECT_DOUBLE_EQ(f[0][1].toDouble(), 62.1);
    // YERBA's VAT is 30 * 21 / 121 = 5.21 and 20 * 21 / 121 = 3.47, so the sum is 10.78; taken
    // from the total, 62.1 * 21 / 121 would give 10.7777, outside the tolerance.
    EXPECT_NEAR(f[0][2].toDouble(), 5.21 + 2.10 + 3.47, 1e-9);
    EXPECT_NEAR(f[0][3].toDouble(), 62.1 - (5.21 + 2.10 + 3.47), 1e-9);
    // The slice holds NCUPON, NTALON, VENDEDOR and IDCA: completing changes NTALON from 17 to 50
    // and IDCA from 9 to 1.
    EXPECT_EQ(f[0].mid(4, 4), (QVariantList{"C", "50", "ANA", 1}));
    EXPECT_EQ(f[0][8].toString(), "CONTADO"); // the other columns keep their values
    EXPECT_EQ(f[0][9].toString(), "50");
}

TEST_F(PendingWriterTest, ASaleAnotherTillCompletedIsLeftAloneAndTheDocumentStoredAsNew)
{
    // Plays the other till: run commits this outside tr. The 99 is a marker, since a rewrite from
    // the grid would leave 30.
    run("update FACTURAS set PENDIENTE = 0, TOTAL = 99 where ID = 50");
    const StoreResult r = complete(venta({yerba(501, 3)}));
    ASSERT_TRUE(r.isStored()) << r.error.toStdString();
    EXPECT_NE(r.key, 50);
    EXPECT_EQ(r.notice, store::PendingSaleWriter::completedElsewhereText(50));
    EXPECT_DOUBLE_EQ(scalar("select TOTAL from FACTURAS where ID = 50").toDouble(), 99);
    EXPECT_EQ(detalle().size(), 3u);
    // The null SUBTOTAL and CAJA_NUM show that row 501 was not rewritten, as a completion fills
    // both.
    EXPECT_EQ(detalle()[0], (QVariantList{501, 7.0, 1.0, QVariant(), QVariant()}));
    EXPECT_EQ(scalar("select count(*) from DETALLE where IDFAC = :i", {{"i", *r.key}}).toInt(), 1);
}

TEST_F(PendingWriterTest, AFailingLineLeavesThePendingSaleAsItWas)
{
    conn->executeImmediate("CREATE EXCEPTION LINEA_RECHAZADA 'linea rechazada'");
    // Fires on updates only and lets 501 with 3 units pass while refusing 502 with 2, so the
    // completion fails on one of its two kept rows.
    conn->executeImmediate("CREATE TRIGGER DETALLE_FALLA FOR DETALLE ACTIVE BEFORE UPDATE POSITION 10 AS "
                           "BEGIN IF (NEW.CANTIDAD = 2) THEN EXCEPTION LINEA_RECHAZADA; END");
    const auto before = detalle();
    const StoreResult r = complete(venta({yerba(501, 3), yerba(502, 2)}, QStringLiteral("P")), true);
    EXPECT_EQ(r.kind, StoreResult::Kind::Failed);
    EXPECT_TRUE(r.error.contains("linea rechazada")) << r.error.toStdString();
    // Makes permanent whatever the failed completion left in tr, so that the reads below, on other
    // transactions, would see it.
    tr->commit();
    EXPECT_EQ(scalar("select PENDIENTE from FACTURAS where ID = 50").toInt(), 1);
    EXPECT_EQ(detalle(), before);
    // Booking was asked for with a quote letter, so a CANTV still at 4 shows that no quantity was
    // booked either.
    EXPECT_DOUBLE_EQ(scalar("select CANTV from ARTICULOS where ID = 7").toDouble(), 4);
}

struct BookCase {
    const char* letra;
    bool book;
    // With booking, 4 + 3 + 2 = 9; without it the 4 stays.
    double cantv; // YERBA's CANTV after the completion (4 before)
};

class PendingBooking : public PendingWriterTest, public ::testing::WithParamInterface<BookCase> {};

TEST_P(PendingBooking, AQuoteBooksItsQuantitiesOnlyWhenAsked)
{
    const BookCase c = GetParam();
    const StoreResult r = complete(venta({yerba(501, 3), yerba(502, 2)}, QLatin1String(c.letra)), c.book);
    ASSERT_TRUE(r.isStored()) << r.error.toStdString();
    EXPECT_DOUBLE_EQ(scalar("select CANTV from ARTICULOS where ID = 7").toDouble(), c.cantv);
    EXPECT_EQ(scalar("select NCUPON from FACTURAS where ID = 50").toString(), QLatin1String(c.letra));
    // ACEITE's only row is missing from the grid, so it is removed without being booked and its
    // CANTV stays null.
    EXPECT_TRUE(scalar("select CANTV from ARTICULOS where ID = 8").isNull());
}

// The test names come from the book flag alone, and gtest needs them unique: a further case with
// the same flag needs a different naming rule.
INSTANTIATE_TEST_SUITE_P(Quotes, PendingBooking,
    ::testing::Values(BookCase{"P", true, 9}, BookCase{"P", false, 4}),
    [](const auto& info) { return info.param.book ? std::string("Booked") : std::string("StockChecked"); });

} // namespace
