// Paying with change and totalling a sale on every printer kind, and what happens when a close or the
// store fails.

#include "DocumentFixture.h"

#include "db/Database.h"

namespace {

// Closes sales on each printer kind and checks the calls sent, the sale handed to the writer and
// the state of the screen. Both payWithChange and total go in the same order: close on the
// printer, store, then reset for the next sale. A failure in the first two steps keeps the sale
// open for another try. Each case here holds what one kind sends by either route, and the tests
// after the table cover failures, quotes, homologated documents and screen options.
struct ClosingCase {
    int kind;
    QStringList pay;    // sent by Enter in the cash field
    QStringList total;  // sent by F9
    QStringList paper;  // printed by the payment
    QString estadoPago; // LESTADO after the payment
};

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << "kind " << c.kind; }

const QStringList kOstrakPay{"ImprimirSubtotal", "ImprimirPago", "CerrarDocumentoFiscal", "AbrirCajonDinero"};
// Totalling with F9 sends no subtotal and no payment, but sets a header line at the end, which the
// payment route does not.
const QStringList kOstrakTotal{"CerrarDocumentoFiscal", "AbrirCajonDinero", "FijarLineaEncabezado"};
const QStringList kOstrakPaper{"ENTREGA                           150.00", "TOTAL                             100.00",
    "SU VUELTO                          50.00"};
const QString kPreparado = "Preparado para comenzar una nueva venta";

class SaleClosing : public DocumentFixture, public ::testing::WithParamInterface<ClosingCase> {
protected:
    // The lines come to 1 x 60 + 2 x 20 = 100, the total that both halves of the test expect.
    void openWithTwoItems()
    {
        doc->f12Key();
        ASSERT_TRUE(s.Chk_estado);
        addItem("YERBA SUAVE 1KG", 1, 60);
        addItem("AZUCAR 1KG", 2, 20);
    }
    void expectResetForTheNextSale()
    {
        // Between sales the entry fields and closing buttons are off and only the ticket button is
        // on, so nothing can be sold until a document is opened.
        EXPECT_FALSE(s.Chk_estado);
        EXPECT_EQ(s.LLetra, "C");
        EXPECT_TRUE(s.bticketEnabled);
        EXPECT_FALSE(s.EcodEnabled);
        EXPECT_FALSE(s.EditpagoparEnabled);
        EXPECT_FALSE(s.EdCantEnabled);
        EXPECT_FALSE(s.BTotalEnabled);
        EXPECT_FALSE(s.BfactuEnabled);
        EXPECT_EQ(s.Ednombre, "CONSUMIDOR FINAL");
        EXPECT_EQ(s.EdCuit, "0000000");
        EXPECT_EQ(s.Comboiva, "5  Consumidor Final");
        EXPECT_EQ(s.Combodoc, "7  Sin calificador");
        EXPECT_EQ(s.DOMICILIO, "Ninguno");
        // If this stayed set, the next sale would be taken as already closed on the printer and
        // would be stored without a close.
        EXPECT_FALSE(s.cierreImpreso);
    }
};

} // namespace

TEST_P(SaleClosing, PaymentWithChangeThenATotal)
{
    const ClosingCase& c = GetParam();
    useKind(c.kind);
    const bool plain = c.kind == printers::kNoFiscalKind;

    openWithTwoItems();
    doc->cashChanged(150);
    EXPECT_EQ(s.Label25, "50.00");
    EXPECT_EQ(s.Label15, "50.00");
    // The tax is added up from lines already rounded to cents. Worked out on the whole 100.00 it
    // would be 17.355, which rounds to 17.36, so the order of rounding shows here.
    EXPECT_EQ(s.eiva, "17.35"); // 10.41 + 6.94 from the lines
    // Marked after the opening and the items, so the comparison covers only the calls of the
    // payment.
    auto from = mark(c.kind);
    ASSERT_TRUE(doc->payWithChange());

    EXPECT_EQ(sentSince(c.kind, from), c.pay);
    // A kind without a fiscal printer may have no device, and then there is no paper to look at.
    if (auto* d = device(c.kind)) {
        for (const QString& line : c.paper)
            EXPECT_TRUE(d->paper().lines().contains(line)) << line.toStdString() << "\n" << d->paper().text().toStdString();
    }
    EXPECT_EQ(s.Label25, "50.00");
    EXPECT_EQ(s.LESTADO, c.estadoPago);
    ASSERT_EQ(writer.calls.size(), 1u);
    EXPECT_EQ(writer.calls[0].total, "100.00");
    // The reset puts the letter back to "C" for every kind, so the writer can see "P" only if it
    // is called before the reset.
    EXPECT_EQ(writer.calls[0].letra, plain ? "P" : "C");
    EXPECT_EQ(writer.calls[0].lineas, 2);
    // The plain ticket is printed by the number the store returned, so storing has to come first.
    // Fiscal kinds have printed their own ticket by then and get none here.
    EXPECT_EQ(devices.printed, plain ? std::vector<int>{41} : std::vector<int>{});
    EXPECT_EQ(doc->lastStoredSale(), 41);
    EXPECT_EQ(session.commits, 1);
    expectResetForTheNextSale();
    EXPECT_EQ(s.Grid1.size(), 2u); // without "Borrar pantalla" the lines stay until the next opening
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();

    // The next customer, totalled with F9: no payment line.
    openWithTwoItems();
    from = mark(c.kind);
    ASSERT_TRUE(doc->total());
    EXPECT_EQ(sentSince(c.kind, from), c.total);
    ASSERT_EQ(writer.calls.size(), 2u);
    // Still 100.00 and not 200.00: opening the second sale must have cleared the two lines that
    // the first one left in the grid.
    EXPECT_EQ(writer.calls[1].total, "100.00");
    // The ready message of the Ostrak kinds belongs to the payment route; after F9 the status is
    // empty for them too.
    EXPECT_EQ(s.LESTADO, "");
    EXPECT_EQ(devices.printed, plain ? (std::vector<int>{41, 42}) : std::vector<int>{});
    expectResetForTheNextSale();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
}

// Kinds 0, 3 and 5 share the Ostrak lists. Kinds 1 and 4 send the same calls by either route, and
// kind 2 sends nothing. The order of the drawer differs: kind 1 opens it before closing the
// ticket, the others that have one after the close.
INSTANTIATE_TEST_SUITE_P(EveryKind, SaleClosing,
    ::testing::Values(ClosingCase{0, kOstrakPay, kOstrakTotal, kOstrakPaper, kPreparado},
        ClosingCase{1, {"PagoTicket", "AbrirCajon", "CerrarTicket"}, {"PagoTicket", "AbrirCajon", "CerrarTicket"},
            {"TOTAL pago en efectivo            150.00", "TOTAL                             100.00",
                "SU VUELTO                          50.00"},
            ""},
        ClosingCase{2, {}, {}, {}, ""}, ClosingCase{3, kOstrakPay, kOstrakTotal, kOstrakPaper, kPreparado},
        ClosingCase{4, {"Bematech_FI_CierraCuponReducido", "Bematech_FI_AccionaGaveta"},
            {"Bematech_FI_CierraCuponReducido", "Bematech_FI_AccionaGaveta"},
            {"TOTAL                             100.00", "Efectivo: 150.00  Vueltas:50.00"}, ""},
        ClosingCase{5, kOstrakPay, kOstrakTotal, kOstrakPaper, kPreparado}));

TEST_F(DocumentFixture, CashBelowTheTotalIsRefused)
{
    useKind(0);
    doc->f12Key();
    addItem("QUESO", 1, 100);
    doc->cashChanged(99.99);
    // 99.99 - 100.00: the shortfall is shown as negative change while the cashier types, and only
    // the attempt to pay is refused.
    EXPECT_EQ(s.Label25, "-0.01");
    const auto from = mark(0);

    // The refusal comes before any printer call, so the ticket stays open and the focus goes back
    // to the cash field for a new amount.
    EXPECT_FALSE(doc->payWithChange());

    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(
                              "El efectivo entregado ($ 99.99) es menor que el total de la venta ($ 100.00).")});
    EXPECT_EQ(sentSince(0, from), QStringList());
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_EQ(s.Grid1.size(), 1u);
    EXPECT_EQ(s.focus, sale::Focus::Editpagopar);

    // The cash field emptied back to 0 shows no change.
    doc->cashChanged(0);
    EXPECT_EQ(s.Label25, "0.00");
    EXPECT_EQ(s.Label15, "0.00");
}

TEST_F(DocumentFixture, FailedCloseIsReportedAndTheSaleStaysOnScreen)
{
    useKind(0);
    doc->f12Key();
    addItem("QUESO", 1, 100);
    doc->cashChanged(100);
    // The failure is set for one call only, which lets the second attempt further down succeed.
    printers_->virtualOstrak().failures().failOn("CerrarDocumentoFiscal", 1, "Impresora sin papel");

    EXPECT_FALSE(doc->payWithChange());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(messages()[0].contains("Impresora sin papel"));
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
    // Closing on the printer comes before storing, so a failed close must leave the writer
    // uncalled and the session without a commit.
    EXPECT_TRUE(writer.calls.empty()); // not stored as closed
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_EQ(s.LabTOTAL, "100.00");
    EXPECT_EQ(s.Grid1.size(), 1u);
    EXPECT_EQ(session.commits, 0);

    // Paper back in: F9 closes the same ticket and stores it once.
    ASSERT_TRUE(doc->total());
    EXPECT_EQ(writer.calls.size(), 1u);
    EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
    EXPECT_FALSE(s.Chk_estado);
}

TEST_F(DocumentFixture, FailedStoreKeepsTheSaleAndTheRetryDoesNotCloseTwice)
{
    useKind(0);
    doc->f12Key();
    addItem("QUESO", 1, 100);
    doc->cashChanged(120);
    // Queued for the first call only; the retry finds the queue empty and gets the writer's normal
    // success.
    writer.results.push_back(document::StoreResult::failed("lock conflict on no wait transaction"));

    EXPECT_FALSE(doc->payWithChange());
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(messages()[0].startsWith("No se pudo guardar la venta: lock conflict on no wait transaction"));
    EXPECT_TRUE(s.Chk_estado);
    // This flag records that the printer has already closed the ticket although the store failed.
    // The retry relies on it to skip the printer and go straight to the writer; without it the
    // customer's ticket would be closed and paid twice.
    EXPECT_TRUE(s.cierreImpreso);
    EXPECT_EQ(s.Grid1.size(), 1u);
    const int closes = printers_->virtualOstrak().journal().names().count("CerrarDocumentoFiscal");

    ASSERT_TRUE(doc->payWithChange());
    EXPECT_EQ(printers_->virtualOstrak().journal().names().count("CerrarDocumentoFiscal"), closes);
    EXPECT_EQ(printers_->virtualOstrak().journal().names().count("ImprimirPago"), 1);
    // Both attempts reached the writer, while the counts above show that only the first one
    // reached the printer.
    EXPECT_EQ(writer.calls.size(), 2u);
    EXPECT_FALSE(s.Chk_estado);
    EXPECT_FALSE(s.cierreImpreso);
}

TEST_F(DocumentFixture, WriterThatThrowsIsReportedLikeAFailedStore)
{
    struct ThrowingWriter : RecordingWriter {
        document::StoreResult GuardarVenta(sale::SaleState&, const document::DocumentOptions&) override
        {
            throw db::DbError("violation of FOREIGN KEY constraint \"FK_FACTURAS_CAJA\"");
        }
    } throwing;
    // Shares the fixture's sale, session and devices and differs only in the writer, so addItem
    // still fills the sale that d closes.
    document::SaleDocument d(s, o, {session, throwing, devices});
    useKind(2);
    d.f12Key();
    addItem("PAN", 1, 5);
    // The exception must not leave total(): it is turned into a message and a false result, and
    // the sale stays open as with a failed StoreResult.
    EXPECT_FALSE(d.total());
    EXPECT_TRUE(messages().last().contains("FK_FACTURAS_CAJA"));
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_TRUE(devices.printed.empty());
}

TEST_F(DocumentFixture, BematechCloseRefusedIsNotStored)
{
    useKind(4);
    doc->f12Key();
    addItem("LECHE", 1, 10);
    // Here the failure is a return code. The message shown to the cashier pairs -6 with its text,
    // and RetornoBematech still holds the code afterwards.
    printers_->virtualBematech().failures().failOn("Bematech_FI_CierraCuponReducido", 1, "", -6);
    EXPECT_FALSE(doc->total());
    EXPECT_TRUE(messages().last().contains("-6: IMPRESSORA COLGADA O DESCONECTADA"));
    EXPECT_EQ(fiscal::RetornoBematech, -6);
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_TRUE(s.Chk_estado);
}

TEST_F(DocumentFixture, DrawerFailureAfterTheCloseStillEndsTheSale)
{
    useKind(0);
    doc->f12Key();
    addItem("VINO", 1, 30);
    printers_->virtualOstrak().failures().failOn("AbrirCajonDinero", 1, "Cajón trabado");
    // The drawer opens after the fiscal close, when the ticket can no longer be taken back. Its
    // failure is therefore only reported, and the sale is stored and ended as usual.
    ASSERT_TRUE(doc->total());
    EXPECT_EQ(writer.calls.size(), 1u);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("Cajón trabado")});
    EXPECT_FALSE(s.Chk_estado);
}

TEST_F(DocumentFixture, OstrakQuoteIsClosedAsANonFiscalDocument)
{
    useKind(0);
    o.impresora.CHK_IMP_PRESUP = true;
    for (bool byTotal : {true, false}) {
        ASSERT_TRUE(doc->openQuote());
        s.LabTOTAL = "80.00";
        s.Grid1.push_back({"SODA"});
        // Above the 80.00 total, because payWithChange refuses less; total() does not need it.
        s.Editpagopar = 100;
        const auto from = mark(0);
        ASSERT_TRUE(byTotal ? doc->total() : doc->payWithChange());
        const QStringList sent = sentSince(0, from);
        EXPECT_FALSE(sent.contains("CerrarDocumentoFiscal")) << sent.join(' ').toStdString();
        EXPECT_FALSE(sent.contains("ImprimirPago"));
        // Only the first two calls are fixed: the line with the amount has to be printed while the
        // non-fiscal document is still open, so it comes before the close.
        EXPECT_EQ(sent.mid(0, 2), (QStringList{"ImprimirTextoNoFiscal", "CerrarDocumentoNoFiscal"}));
        EXPECT_TRUE(printers_->virtualOstrak().paper().lines().contains("SON: $ 80.00"));
        EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
    }
    EXPECT_EQ(writer.calls.size(), 2u);
    EXPECT_EQ(writer.calls[0].letra, "P");
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
}

TEST_F(DocumentFixture, HomologatedDocumentIsClosedAsOne)
{
    useKind(0);
    for (bool byTotal : {false, true}) {
        auto& ostrak = printers_->ostrak();
        ostrak.AbrirDocumentoHomologado('x');
        // The document was opened directly on the printer, so the letter and the open flag are set
        // by hand to match it.
        s.LLetra = "R";
        s.Chk_estado = true;
        ostrak.ImprimirArticuloHomologado("CAJON DE SODA", 2);
        s.LabTOTAL = "0";
        s.Grid1.push_back({"CAJON DE SODA"});
        const auto from = mark(0);
        ASSERT_TRUE(byTotal ? doc->total() : doc->payWithChange());
        const QStringList sent = sentSince(0, from);
        EXPECT_EQ(sent.first(), "CerrarDocumentoHomologado") << sent.join(' ').toStdString();
        EXPECT_FALSE(sent.contains("ImprimirPago") || sent.contains("CerrarDocumentoFiscal"));
        EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
    }
    ASSERT_EQ(writer.calls.size(), 1u); // F9 stores only a total above 0
    EXPECT_EQ(writer.calls[0].letra, "R");
}

TEST_F(DocumentFixture, AutomaticTicketWaitsOnThePrinterForF12)
{
    useKind(0);
    o.CHK_AUTO_TICKET = true;
    doc->f12Key();
    addItem("FIDEOS", 1, 12);
    ASSERT_TRUE(doc->total());

    auto& ostrak = printers_->virtualOstrak();
    // Ending the sale has already opened the next ticket on the printer, but the screen stays
    // closed until the cashier asks for it.
    EXPECT_EQ(ostrak.document(), fiscal::VirtualOstrak::Documento::Ticket);
    EXPECT_FALSE(s.Chk_estado);
    EXPECT_FALSE(s.EcodEnabled);

    const auto from = mark(0);
    // F12 takes over the ticket that is waiting. Sending another opening would ask the printer for
    // a second ticket while one is open.
    doc->f12Key();
    EXPECT_EQ(sentSince(0, from), QStringList());
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_TRUE(s.EcodEnabled);
}

TEST_F(DocumentFixture, F9CompletesALoadedPendingSale)
{
    useKind(2);
    doc->f12Key();
    addItem("GASEOSA", 1, 15);
    // Marks the sale as a pending one that was loaded again, with its number in LNFAC. The writer
    // has to see that mark, and both are reset afterwards so that the next sale is not taken for
    // the same one.
    s.edita = true;
    s.LNFAC = "000512";
    ASSERT_TRUE(doc->total());
    ASSERT_EQ(writer.calls.size(), 1u);
    EXPECT_TRUE(writer.calls[0].pendiente);
    EXPECT_FALSE(s.edita);
    EXPECT_EQ(s.LNFAC, "000000");
}

TEST_F(DocumentFixture, PlainTicketFollowsTheStoreAndScreenOptions)
{
    struct Case {
        bool chkpres, soloPantalla, borrar;
        bool printed, cleared;
    };
    // A ticket is printed only with chkpres on and soloPantalla off, so the third case stores its
    // sale without printing. Clearing depends on borrar alone: the lines go and the total turns
    // from "5.00" to "0".
    for (const Case& c : {Case{true, false, false, true, false}, Case{false, false, false, false, false},
             Case{true, true, false, false, false}, Case{true, false, true, true, true}}) {
        // The recorder is shared by the four rounds, so a ticket from an earlier round would
        // otherwise count for this one.
        devices.printed.clear();
        o.CHKPRES = c.chkpres;
        o.impresora.CHKSOLOPANT = c.soloPantalla;
        o.borrarpantalla = c.borrar;
        useKind(2);
        doc->f12Key();
        addItem("PAN", 1, 5);
        ASSERT_TRUE(doc->total());
        EXPECT_EQ(!devices.printed.empty(), c.printed) << c.chkpres << c.soloPantalla << c.borrar;
        EXPECT_EQ(s.Grid1.empty(), c.cleared);
        EXPECT_EQ(s.LabTOTAL, c.cleared ? "0" : "5.00");
    }
}

TEST_F(DocumentFixture, ClearingAfterTheTotalOnAFiscalKind)
{
    useKind(3);
    o.borrarpantalla = true;
    doc->f12Key();
    addItem("PAN", 1, 5);
    // Set without cashChanged, so the payment has to work from the cash field itself and not from
    // change computed earlier.
    s.Editpagopar = 10;
    ASSERT_TRUE(doc->payWithChange());
    EXPECT_TRUE(s.Grid1.empty() && s.MiniGrid1.empty());
    EXPECT_EQ(s.LabTOTAL, "0");
    EXPECT_EQ(s.Label25, "0");
    EXPECT_EQ(s.Editpagopar, 0);
    EXPECT_EQ(s.Comboiva, "5  Consumidor Final");
}

TEST_F(DocumentFixture, NothingStoredWithoutAWriter)
{
    document::NoSaleWriter none;
    document::SaleDocument d(s, o, {session, none, devices});
    useKind(2);
    d.f12Key();
    addItem("PAN", 1, 5);
    // Having no writer is not a failure: the sale ends normally, but there is no stored number and
    // so nothing to print a ticket for.
    ASSERT_TRUE(d.total());
    EXPECT_FALSE(d.lastStoredSale());
    EXPECT_TRUE(devices.printed.empty()); // no ticket claims a sale that was never stored
}
