// VDETALLE, VPAGOS, PKARDEX and SP_IMPUESTOS on a small fixture.

#include "SchemaFixture.h"

#include <QDate>

// sale() stores a header and returns its key, and saleLine() hangs lines on it. The tests then
// read the views and procedures by column position, so the column order is part of what they
// check.
class ViewsProcedures : public SchemaFixture {
protected:
    // The letter goes to NCUPON, which the kardex prints in its text. With pending set to 1, the
    // lines of the sale stay out of the tax totals.
    int sale(const QString& nro, double total, double discount, const QString& letter = "C", int pending = 0)
    {
        return scalar("INSERT INTO FACTURAS (ID, IDCLI, IDCA, NRO, TOTAL, DESCUENTO, NCUPON, PENDIENTE) "
                      "VALUES (0, 1, 1, :NRO, :T, :D, :L, :P) RETURNING ID",
                      {{"NRO", nro}, {"T", total}, {"D", discount}, {"L", letter}, {"P", pending}})
            .toInt();
    }
    // A sale line of till `till` on `date`.
    // SUBTOTAL is the line amount: quantity x unit price.
    void saleLine(int sale, int article, double qty, double price, double vat, int grossIncome, int till,
                  const QDate& date, const QString& text = "ARTICULO")
    {
        // Two parameters fill two columns each: :P the plain and the rounded price, :LT both
        // DESCUEN and SUBTOTAL. A line of 2 at 10 stores 20 in the latter two. The cost is fixed
        // at 1, as no test reads it.
        run("INSERT INTO DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN, PRUN_REDONDEADO, DESCUEN, SUBTOTAL, PIVA, "
            "VALOR_IB, CAJA_NUM, FECHA, ARTZIP, COSTO) "
            "VALUES (0, :F, :A, :Q, :P, :P, :LT, :LT, :V, :IB, :C, :D, :TX, 1)",
            {{"F", sale}, {"A", article}, {"Q", qty}, {"P", price}, {"LT", qty * price}, {"V", vat},
             {"IB", grossIncome}, {"C", till}, {"D", date}, {"TX", text}});
    }
};

// The view takes the sale with the highest ID and gives one row for each of its lines: text,
// quantity, unit price, amount, then total, discount and number of the sale.
TEST_F(ViewsProcedures, LastSaleLinesComeFromTheHighestSaleInOrderWithTextCut)
{
    const QDate day(2026, 3, 2);
    const int first = sale("15", 10, 0);
    saleLine(first, 1, 1, 10, 21, 2, 1, day, "OTRA VENTA");
    const int last = sale("16", 30.5, 1.5);
    // This text has 43 characters, 8 more than the view keeps.
    saleLine(last, 1, 2, 10, 21, 2, 1, day, "GALLETITAS DULCES RELLENAS DE CHOCOLATE X 3");
    saleLine(last, 2, 1, 10.5, 21, 2, 1, day, "VALE ENVASES");

    const auto lines = rows("select * from vDETALLE;");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0].toString(), "GALLETITAS DULCES RELLENAS DE CHOCO"); // 35 characters
    EXPECT_EQ(lines[0][0].toString().size(), 35);
    EXPECT_EQ(lines[0][1].toDouble(), 2);
    EXPECT_EQ(lines[0][2].toDouble(), 10);
    EXPECT_EQ(lines[0][3].toDouble(), 20);
    EXPECT_EQ(lines[1][0].toString(), "VALE ENVASES");
    // Total, discount and number belong to the sale, so they are repeated on both lines.
    for (const QVariantList& l : lines) {
        EXPECT_EQ(l[4].toDouble(), 30.5);
        EXPECT_EQ(l[5].toDouble(), 1.5);
        EXPECT_EQ(l[6].toString(), "16");
    }

    // A shift-closing row has no lines: the latest stored sale then shows none.
    sale("0", 0, 0, "X");
    // The view picks the sale first and looks for its lines afterwards. It does not fall back to
    // sale 16, which does have lines.
    EXPECT_TRUE(rows("select * from vDETALLE;").empty());
}

// The balance of invoice 1 is 1000 - 300 in cash - 250 in cheques = 450. A cheque hangs on a
// payment and not on the invoice, so the view reaches it through PAGOSPRO.
TEST_F(ViewsProcedures, PaymentViewShowsEveryInvoiceWithCashChequesAndBalance)
{
    run("INSERT INTO COMPRAS (ID, IDPROV, NOMBREPRO, TOTAL, NROFAC, NROFAC1, NROFAC2, FECHAFAC) "
        "VALUES (1, 1, 'DISTRIBUIDORA', 1000, '0001-00000123', '0001', '00123', '2026-03-01')");
    run("INSERT INTO COMPRAS (ID, IDPROV, NOMBREPRO, TOTAL) VALUES (2, 1, 'SIN PAGOS', 400)");
    run("INSERT INTO PAGOSPRO (ID, IDPROV, PAGO_CONTADO, FECHA, ID_FAC_COMPRAS) VALUES (0, 1, 200, '2026-03-05', 1)");
    run("INSERT INTO PAGOSPRO (ID, IDPROV, PAGO_CONTADO, FECHA, ID_FAC_COMPRAS) VALUES (0, 1, 100, '2026-03-09', 1)");
    // A payment with no cash, there to carry the two cheques. It is stored last but dated before
    // the 9 March payment, so the date of the latest payment cannot come from the order of
    // storing.
    const int chequePayment =
        scalar("INSERT INTO PAGOSPRO (ID, IDPROV, PAGO_CONTADO, FECHA, ID_FAC_COMPRAS) "
               "VALUES (0, 1, 0, '2026-03-07', 1) RETURNING ID")
            .toInt();
    run("INSERT INTO CHEQUES (ID, CHEQUENRO, BANCO, TOTAL, IDPAGOCOMPRA, FECHAVENCE, FECHAENTREGA) "
        "VALUES (1, '111', 'NACION', 250, :P, '2026-04-01', '2026-03-07')",
        {{"P", chequePayment}});
    // The rejected cheque still counts in the cheque total (250 + 150 = 400) and still shows as
    // the latest one, but it does not lower the balance.
    run("INSERT INTO CHEQUES (ID, CHEQUENRO, BANCO, TOTAL, IDPAGOCOMPRA, RECHAZADO, FECHAVENCE) "
        "VALUES (2, '222', 'GALICIA', 150, :P, 1, '2026-04-15')",
        {{"P", chequePayment}});

    const auto all = rows("SELECT * FROM VPAGOS ORDER BY ID;");
    ASSERT_EQ(all.size(), 2u);
    const QVariantList& paid = all[0];
    EXPECT_EQ(paid[0].toInt(), 1);
    EXPECT_EQ(paid[1].toString(), "DISTRIBUIDORA");
    EXPECT_EQ(paid[2].toDouble(), 1000);
    EXPECT_EQ(paid[4].toString(), "0001");
    EXPECT_EQ(paid[6].toDouble(), 300);  // PAGOS_CONTADO
    EXPECT_EQ(paid[7].toDouble(), 250);  // PAGOS_CHEQUES: the rejected cheque pays nothing
    EXPECT_EQ(paid[8].toDouble(), 400);  // TOTAL_CHEQUES
    EXPECT_EQ(paid[9].toString(), "GALICIA"); // latest cheque
    EXPECT_EQ(paid[10].toString(), "222");
    EXPECT_EQ(paid[12].toDate(), QDate(2026, 3, 9)); // latest payment
    EXPECT_EQ(paid[13].toDouble(), 450); // PAGOS_SALDOS
    EXPECT_EQ(paid[14].toDouble(), 550); // TOTAL_PAGOS
    EXPECT_EQ(paid[15].toDate(), QDate(2026, 4, 15));

    const QVariantList& unpaid = all[1];
    EXPECT_EQ(unpaid[6].toDouble(), 0);
    EXPECT_EQ(unpaid[13].toDouble(), 400);
    EXPECT_TRUE(unpaid[9].isNull());
}

// Three sources are merged: purchases, cash sales and sales on account. They are stored out of
// date order, so the sorting must cover all of them together. Purchases count positive and sales
// negative.
TEST_F(ViewsProcedures, KardexListsPurchasesAndSalesOfTheArticleInDateOrder)
{
    run("INSERT INTO ARTICULOS (ID, ARTICULO) VALUES (7, 'YERBA')");
    run("INSERT INTO ARTICULOS (ID, ARTICULO) VALUES (8, 'OTRO')");
    run("INSERT INTO COMPRAS (ID, IDPROV, TIPOFAC, NROFAC, NOMBREPRO) VALUES (1, 1, 'A', '123', 'DISTRIBUIDORA')");
    // The cost has three decimals on purpose, so that rounding to two places shows up in the
    // result as 50.26.
    run("INSERT INTO DETCOMPRAS (ID, IDCOMPRAS, IDART, CANTIDAD, COSTO, PRUN, FECHA) "
        "VALUES (0, 1, 7, 24, 50.255, 80, '2026-03-01')");
    const int s = sale("42", 160, 0);
    saleLine(s, 7, 2, 80, 21, 2, 1, QDate(2026, 3, 4));
    // It belongs to the same sale and lies inside the date range, so only the article on the line
    // can keep it out.
    saleLine(s, 8, 1, 10, 21, 2, 1, QDate(2026, 3, 2)); // another article
    run("INSERT INTO FACTURAS_CC (ID, IDCLI, IDCA, NRO) VALUES (1, 1, 1, 9)");
    run("INSERT INTO DETALLE_CC (ID, IDFAC, IDART, CANTIDAD, PRUN, PRUN_REDONDEADO, FECHA) "
        "VALUES (0, 1, 7, 3, 80, 80, '2026-03-03')");
    // It shares purchase 1 with the line of 24, so the range has to be tested on the date of the
    // line and not on its header.
    run("INSERT INTO DETCOMPRAS (ID, IDCOMPRAS, IDART, CANTIDAD, COSTO, PRUN, FECHA) "
        "VALUES (0, 1, 7, 1, 50, 80, '2025-01-01')"); // before the range

    // The article is passed as text and must still select article 7.
    const auto moves = rows("select * from PKARDEX(:IDPROD,:DEFECHA,:AFECHA)",
                            {{"IDPROD", "7"}, {"DEFECHA", QDate(2026, 1, 1)}, {"AFECHA", QDate(2173, 10, 13)}});
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0][0].toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(moves[0][1].toString(), "COMPRA A 123 DISTRIBUIDORA");
    EXPECT_EQ(moves[0][2].toInt(), 24);
    EXPECT_DOUBLE_EQ(moves[0][3].toDouble(), 80);
    EXPECT_DOUBLE_EQ(moves[0][4].toDouble(), 50.26); // NUMERIC(18,2)
    EXPECT_EQ(moves[1][0].toDate(), QDate(2026, 3, 3));
    EXPECT_EQ(moves[1][1].toString(), "VENTA CTA. CTE. NRO 9");
    EXPECT_EQ(moves[1][2].toInt(), -3);
    EXPECT_EQ(moves[2][0].toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(moves[2][1].toString(), "VENTA C NRO 42");
    EXPECT_EQ(moves[2][2].toInt(), -2);
}

// A line goes into a named column only when both its VAT and its gross income rate match; 21 with
// 0 and 27 with 2 both end in OTROS, 7 + 3 = 10. The last column is the sum of the other five: 20
// + 5.25 + 300 + 40 + 10 = 375.25. Both end dates belong to the range.
TEST_F(ViewsProcedures, TaxTotalsSplitTheTillsLinesByVatAndGrossIncomeRate)
{
    const QDate d1(2026, 3, 1), d2(2026, 3, 2), outside(2026, 3, 3);
    const int s = sale("1", 0, 0);
    const int pending = sale("2", 0, 0, "C", 1);
    saleLine(s, 1, 2, 10, 0, 2, 1, d1);      // IVA_IB_02: 20
    saleLine(s, 1, 1, 5.25, 10.5, 2, 1, d1); // IVA_IB_102: 5.25
    saleLine(s, 1, 3, 100, 21, 2, 1, d2);    // IVA_IB_212: 300
    saleLine(s, 1, 1, 40, 21, 3, 1, d2);     // IVA_IB_213: 40
    saleLine(s, 1, 1, 7, 21, 0, 1, d2);      // OTROS
    saleLine(s, 1, 1, 3, 27, 2, 1, d2);      // OTROS
    saleLine(s, 1, 1, 1000, 21, 2, 2, d1);   // other till
    // The three lines of 1000 each break one condition: another till, a day past the range, or a
    // pending sale. Letting one in would put the sums off by 1000 or more.
    saleLine(s, 1, 1, 1000, 21, 2, 1, outside);
    saleLine(pending, 1, 1, 1000, 21, 2, 1, d1);

    const auto totals = rows("select * from SP_IMPUESTOS(:FECHA1, :FECHA2, :CAJA1);",
                             {{"FECHA1", d1}, {"FECHA2", d2}, {"CAJA1", "1"}});
    ASSERT_EQ(totals.size(), 1u);
    const std::vector<double> expected{20, 5.25, 300, 40, 10, 375.25};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(totals[0][i].toDouble(), expected[i]) << i;

    // A till without sales still gives one row of zeros.
    const auto none = rows("select * from SP_IMPUESTOS(:FECHA1, :FECHA2, :CAJA1);",
                           {{"FECHA1", d1}, {"FECHA2", d2}, {"CAJA1", "9"}});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0][5].toDouble(), 0);
}
