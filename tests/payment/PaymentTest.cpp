// Paying a sale by card, cheque, vouchers and other means on every printer kind, with and without the
// means' surcharge: what reaches the printer, what is stored, and the amounts the window works out.
#include "PaymentFixture.h"

#include "store/SaleRows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// surcharge is what the database says of the means; whether it is charged also depends on the
// printer kind.
struct PayCase {
    int kind;
    bool surcharge; // the means carry 10 %
};
void PrintTo(const PayCase& c, std::ostream* os) { *os << "kind " << c.kind << (c.surcharge ? " surcharge" : ""); }

bool isOstrak(int kind) { return kind == 0 || kind == 3 || kind == 5; }

// The position in means() is used as the row of the combo box, so both must keep the same order.
// An unknown number gives -1, which selects nothing and is caught by the check of MEDIO() that
// follows.
int indexOf(const payment::TFormapago& w, int medio)
{
    for (std::size_t i = 0; i < w.means().size(); ++i)
        if (w.means()[i].ID == medio)
            return int(i);
    return -1;
}

// The close the payment sends, by kind, for a sale of 200.00 with 100.00 paid by the means.
QStringList expectedClose(int kind, const QString& nombre, bool charged)
{
    // Charged, the surcharge of 20 goes before the subtotal and the payment is 220, so the
    // printer's total and the payment agree. Without it the payment is the plain 200.
    if (isOstrak(kind)) {
        QStringList out;
        if (charged)
            out << "AjusteGeneral(\"Recargo General\", 20, false)";
        out << "ImprimirSubtotal(true)" << QStringLiteral("ImprimirPago(\"ENTREGA\", %1)").arg(charged ? 220 : 200)
            << "CerrarDocumentoFiscal()" << "AbrirCajonDinero()";
        return out;
    }
    // The Epson gets the whole 200.00 as one payment, written 20000 in hundredths; the split
    // between means and cash does not reach it.
    if (kind == 1)
        return {"PagoTicket(\"TOTAL pago en efectivo\", \"20000\", \"T\")", "AbrirCajon(\"1\")", "CerrarTicket()"};
    if (kind == 4)
        return {QStringLiteral("Bematech_FI_EfectuaFormaPago(\"%1\", \"100.00\")").arg(nombre),
            "Bematech_FI_CierraCuponReducido(\"Tarjeta\", \"Gracias, vuelva siempre !!!\")", "Bematech_FI_AccionaGaveta()"};
    // The plain printer has no closing calls, and an empty list makes the comparison in the test
    // pass. What it prints is checked through devices.printed.
    return {};
}

} // namespace

class PayByMeans : public PaymentFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayByMeans, EachMeansClosesOnThePrinterAndIsStored)
{
    const PayCase c = GetParam();
    useKind(c.kind);
    // A surcharge set in the database is charged on the Ostrak kinds only. On the others the same
    // 10 % must leave total, payment and lines as they were.
    const bool charged = c.surcharge && isOstrak(c.kind);
    // The four means are paid one after another on the same screen and window, so each round also
    // shows that the round before left nothing behind.
    for (int medio = 1; medio <= 4; ++medio) {
        SCOPED_TRACE("MEDIO " + std::to_string(medio));
        // The window was built in SetUp, before this update, so it must read the percentage later
        // than its construction.
        setSurcharge(medio, c.surcharge ? 1 : 0, 10);
        ticketOf200();
        ventana->show();
        ventana->NombreFP->setCurrentIndex(indexOf(*ventana, medio));
        ASSERT_EQ(ventana->MEDIO(), medio);
        const QString nombre = ventana->currentMeans()->NOMBRE;
        EXPECT_EQ(ventana->Ltotal->text(), "200.00");
        EXPECT_EQ(ventana->Ltotal2->text(), charged ? "220.00" : "200.00");

        ventana->ecomp->setText("0001-4455");
        QTest::keyClicks(ventana->edes, "visa oro");
        const std::size_t beforeAmount = mark(c.kind);
        ventana->num1->setText("100");
        // The cash part is what is due less the amount by the means: 220 - 100 = 120 with the
        // surcharge, 200 - 100 = 100 without.
        EXPECT_EQ(ventana->num2->text(), charged ? "120.00" : "100.00");
        EXPECT_DOUBLE_EQ(s.Editpagopar, charged ? 220 : 200);
        if (isOstrak(c.kind)) {
            EXPECT_EQ(sentSince(c.kind, beforeAmount).value(0), "FijarLineaEncabezado(11, \"" + nombre + " $ 100.00\")");
        }

        // A new mark keeps the header line out of the calls compared after the click.
        const std::size_t beforeOk = mark(c.kind);
        ASSERT_TRUE(ventana->bt1->isEnabled());
        ventana->bt1->click();
        ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        EXPECT_FALSE(ventana->isVisible());
        const QStringList close = expectedClose(c.kind, nombre, charged);
        // Only the start of the journal is compared, since more calls may follow the close, such
        // as the trailer line written for the stored sale.
        EXPECT_EQ(sentSince(c.kind, beforeOk).mid(0, close.size()), close);

        // Earlier rounds have left their sales in the table, so the highest ID picks the one just
        // stored.
        const auto sale = rows("select first 1 ID, MEDIO, FPAGO, TOTAL, NCUPON from FACTURAS order by ID desc");
        ASSERT_EQ(sale.size(), 1u);
        EXPECT_EQ(sale[0][1].toInt(), medio);
        // The text was typed in lower case and is expected in capitals, as the window passes it
        // on.
        EXPECT_EQ(sale[0][2].toString(), store::paymentText(medio, "0001-4455", "VISA ORO"));
        EXPECT_DOUBLE_EQ(sale[0][3].toDouble(), charged ? 220 : 200);
        EXPECT_EQ(sale[0][4].toString(), c.kind == printers::kNoFiscalKind ? "P" : "C");
        const auto lines = rows("select ARTZIP, DESCUEN from DETALLE where IDFAC = :F order by ID", {{"F", sale[0][0]}});
        // The surcharge is stored as a line of its own after the article, with its 20.00 in
        // DESCUEN, so the lines add up to the stored 220.
        ASSERT_EQ(lines.size(), charged ? 2u : 1u);
        if (charged) {
            EXPECT_EQ(lines[1][0].toString(), "RECARGO % 10.00");
            EXPECT_DOUBLE_EQ(lines[1][1].toDouble(), 20);
        }
        if (isOstrak(c.kind)) { // the stored sale's payment text goes to trailer line 10
            EXPECT_EQ(printers_->virtualOstrak().line(10).value_or(""), sale[0][2].toString());
        }
        if (c.kind == printers::kNoFiscalKind) {
            ASSERT_FALSE(devices.printed.empty());
            EXPECT_EQ(devices.printed.back(), sale[0][0].toInt());
        }

        // The screen is ready for the next sale and the window for the next payment.
        EXPECT_FALSE(s.Chk_estado);
        EXPECT_EQ(s.LLetra, "C");
        EXPECT_EQ(s.Label16, "0");
        EXPECT_EQ(s.Label25, "0");
        EXPECT_DOUBLE_EQ(s.Editpagopar, 0);
        EXPECT_FALSE(s.EditpagoparEnabled);
        EXPECT_TRUE(s.bticketEnabled);
        EXPECT_EQ(s.LNFAC, "000000");
        EXPECT_TRUE(ventana->ecomp->text().isEmpty());
        EXPECT_EQ(ventana->num1->text(), "0.00");
        EXPECT_EQ(ventana->MEDIO(), 0);
    }
    // One sale for each of the four means: none was lost and none stored twice.
    EXPECT_EQ(count("FACTURAS"), 4);
}

// All six printer kinds, each with and without a surcharge on the means.
INSTANTIATE_TEST_SUITE_P(Kinds, PayByMeans,
    ::testing::Values(PayCase{0, false}, PayCase{0, true}, PayCase{1, false}, PayCase{1, true}, PayCase{2, false},
        PayCase{2, true}, PayCase{3, false}, PayCase{3, true}, PayCase{4, false}, PayCase{4, true}, PayCase{5, false},
        PayCase{5, true}),
    [](const ::testing::TestParamInfo<PayCase>& i) {
        return "Kind" + std::to_string(i.param.kind) + (i.param.surcharge ? "Surcharge" : "Plain");
    });

class PaymentWindow : public PaymentFixture {};

TEST_F(PaymentWindow, ChoosingAMeansWithoutSurchargeBringsTheTotalBack)
{
    useKind(0);
    setSurcharge(1, 1, 10);
    ticketOf200();
    ventana->show();
    ASSERT_EQ(ventana->MEDIO(), 1); // the second row is chosen on show
    EXPECT_EQ(ventana->LPorRecargo->text(), "10.00");
    EXPECT_EQ(ventana->Ltotal2->text(), "220.00");
    // The amount is typed before the means is changed, so the next steps show that the cash part
    // is worked out anew from the same 100: 120 out of 220, then 100 out of 200.
    ventana->num1->setText("100");
    EXPECT_EQ(ventana->num2->text(), "120.00");
    EXPECT_DOUBLE_EQ(s.Editpagopar, 220);

    ventana->BSiguiente->click();
    ASSERT_EQ(ventana->MEDIO(), 2);
    EXPECT_EQ(ventana->Ltotal2->text(), "200.00");
    EXPECT_EQ(ventana->num2->text(), "100.00");
    EXPECT_DOUBLE_EQ(s.Editpagopar, 200);
    ventana->bt1->click();
    EXPECT_DOUBLE_EQ(rows("select TOTAL from FACTURAS").at(0).at(0).toDouble(), 200);
    // Counts from the start of the journal. The surcharge goes to the printer only with the close,
    // so trying a means that carries one leaves no trace on the ticket.
    EXPECT_EQ(sentSince(0, 0).filter("AjusteGeneral").size(), 0);
}

TEST_F(PaymentWindow, AnAmountOutsideZeroAndTheAmountDueIsRefused)
{
    useKind(0);
    setSurcharge(1, 1, 10);
    ticketOf200();
    ventana->show();
    const std::size_t before = mark(0);
    // One value below zero, one a cent above the 220.00 due with the surcharge, and one that
    // starts like a number but is none.
    for (const char* typed : {"-1", "220.01", "12abc"}) {
        SCOPED_TRACE(typed);
        dialogs->shown.clear();
        ventana->num1->setText(typed);
        ventana->bt1->click();
        EXPECT_EQ(messages(), QStringList{"El importe a crédito debe ser un número entre 0.00 y 220.00."});
        EXPECT_TRUE(ventana->isVisible());
    }
    // Typing may still send the header line, so only the calls that close, charge or pay are
    // looked for.
    EXPECT_TRUE(sentSince(0, before).filter(QRegularExpression("Cerrar|Ajuste|Pago")).isEmpty());
    EXPECT_EQ(count("FACTURAS"), 0);
    EXPECT_TRUE(s.Chk_estado);

    dialogs->shown.clear();
    // Zero is the lower limit and is allowed; the surcharge of the chosen means stays, so the cash
    // part is the full 220.00.
    ventana->num1->setText("0"); // all in cash
    EXPECT_EQ(ventana->num2->text(), "220.00");
    ventana->bt1->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("FACTURAS"), 1);
}

TEST_F(PaymentWindow, APrinterThatRefusesTheCloseKeepsTheSaleAndChargesTheSurchargeOnce)
{
    useKind(0);
    setSurcharge(1, 1, 10);
    ticketOf200();
    ventana->show();
    ventana->num1->setText("100");
    // The close fails after the surcharge and the payment have been accepted, which leaves the
    // ticket open with 220.00 on it.
    printers_->virtualOstrak().failures().failOn("CerrarDocumentoFiscal");
    ventana->bt1->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("No se pudo cerrar el documento en la impresora"));
    EXPECT_EQ(count("FACTURAS"), 0);
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ticket);
    // The screen's total has to follow the printer, which has already added the surcharge. With
    // 200.00 kept here, the retry would add it again.
    EXPECT_EQ(s.LabTOTAL, "220.00");

    // The retry closes the same ticket: no second surcharge, the window owes what the printer holds.
    EXPECT_EQ(ventana->amountDue(), 220);
    ventana->bt1->click();
    // The messages were not cleared, so a count still at 1 means that the retry showed none.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(printers_->virtualOstrak().journal().names().filter("AjusteGeneral").size(), 1);
    EXPECT_DOUBLE_EQ(rows("select TOTAL from FACTURAS").at(0).at(0).toDouble(), 220);
    // The article and one surcharge line; a second surcharge would make it three.
    EXPECT_EQ(count("DETALLE"), 2);
}

TEST_F(PaymentWindow, AQuoteOnAnOstrakPrinterEndsAsANonFiscalDocument)
{
    useKind(0);
    // Set before openQuote so that the quote is opened on the printer, as the non-fiscal document
    // that the payment then ends.
    o.impresora.CHK_IMP_PRESUP = true;
    setSurcharge(1, 1, 10); // quotes carry no surcharge
    ASSERT_TRUE(doc->openQuote());
    addItem("YERBA SUAVE 1KG", 1, 200);
    ventana->show();
    EXPECT_EQ(ventana->Ltotal2->text(), "200.00");
    QTest::keyClicks(ventana->edes, "visa");
    ventana->num1->setText("50");
    const std::size_t before = mark(0);
    ventana->bt1->click();
    // A quote takes no fiscal payment, so the split is printed as text: 50.00 by the means and 200
    // - 50 = 150.00 in cash. The drawer opens as after a ticket.
    EXPECT_EQ(sentSince(0, before).mid(0, 5),
        (QStringList{"ImprimirTextoNoFiscal(\"    \")", "ImprimirTextoNoFiscal(\"Pago con Tarjeta:VISA$ 50.00\")",
            "ImprimirTextoNoFiscal(\"Contado:$ 150.00\")", "CerrarDocumentoNoFiscal()", "AbrirCajonDinero()"}));
    EXPECT_EQ(rows("select NCUPON from FACTURAS").at(0).at(0).toString(), "P");
    EXPECT_EQ(s.LLetra, "C");
}

TEST_F(PaymentWindow, StoringSwitchedOffStoresNothingOnAFiscalPrinter)
{
    useKind(1);
    // Only storing is switched off. The printer must still close its document and the screen must
    // be free for the next sale.
    o.CHKPRES = false;
    ticketOf200();
    ventana->show();
    ventana->num1->setText("200");
    ventana->bt1->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("FACTURAS"), 0);
    EXPECT_EQ(printers_->virtualEpson().document(), fiscal::VirtualEpsonPrinter::Documento::Ninguno);
    EXPECT_FALSE(s.Chk_estado);
}

TEST_F(PaymentWindow, CerrarForgetsTheMeansSoACashSaleIsStoredAsCash)
{
    useKind(2);
    ticketOf200();
    ventana->show();
    ventana->NombreFP->setCurrentIndex(indexOf(*ventana, 3));
    ventana->ecomp->setText("778");
    ventana->num1->setText("50");
    // The means, voucher and amount are filled in before closing, so each of them has something to
    // lose.
    ventana->BitBtn2->click();
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(ventana->MEDIO(), 0);
    EXPECT_TRUE(ventana->ecomp->text().isEmpty());
    EXPECT_EQ(ventana->num1->text(), "0.00");

    // The window is hidden now, but the writer still asks it for its values when the cash sale is
    // stored. Had CERRAR kept means 3, this sale would be stored with it and not as cash with
    // MEDIO 0.
    s.Editpagopar = 200;
    ASSERT_TRUE(doc->payWithChange());
    const auto sale = rows("select MEDIO, FPAGO from FACTURAS");
    ASSERT_EQ(sale.size(), 1u);
    EXPECT_EQ(sale[0][0].toInt(), 0);
    EXPECT_EQ(sale[0][1].toString(), "CONTADO: ");
}

TEST_F(PaymentWindow, APaidSaleStillOnScreenIsNotPaidAgain)
{
    useKind(2);
    ticketOf200();
    ventana->show();
    ventana->num1->setText("200");
    ventana->bt1->click();
    ASSERT_EQ(count("FACTURAS"), 1);
    // Since the lines stay, a filled grid is no sign of an open sale, and the window must not rely
    // on it.
    ASSERT_EQ(s.Grid1.size(), 1u); // the lines stay until the next opening

    ventana->show();
    ventana->num1->setText("200");
    ventana->bt1->click();
    // The second click must stop before storing: the count stays at 1 although the grid still
    // holds a complete sale of 200.00.
    EXPECT_EQ(messages(), QStringList{"No hay una venta abierta para cobrar."});
    EXPECT_EQ(count("FACTURAS"), 1);
}
