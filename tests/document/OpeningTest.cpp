// Opening a ticket, an invoice and a quote on every printer kind.

#include "DocumentFixture.h"

#include "printers/OstrakLines.h"

#include <QRegularExpression>

using document::SaleDocument;

namespace {

// One row for each printer kind, with what F12 must send to the printer and leave on the screen.
struct OpeningCase {
    int kind;
    QStringList sent;
    QString letra;
    QString estado;   // LESTADO after the opening
    // The test also ties the client reset to this flag: where it is true, NUMCLI goes back to "1"
    // and Cab9 is emptied; otherwise both keep their old values.
    bool saleButtons; // BTotal and BTN_Kalvo enabled by the opening
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << "kind " << c.kind; }

// Shared by kinds 0, 3 and 5, which send the same calls and differ in the model code.
const QStringList kOstrakTicket{"ImpuestoInternoFijo", "kIVA", "PrecioBase", "FijarLineaEncabezado",
    "FijarLineaEncabezado", "Puerto", "Modelo", "IniciarImpresora", "AbrirDocumentoFiscal"};

class TicketOpening : public DocumentFixture, public ::testing::WithParamInterface<OpeningCase> {};

} // namespace

TEST_P(TicketOpening, SendsTheKindsSequenceAndOpensTheScreen)
{
    const OpeningCase& c = GetParam();
    useKind(c.kind);
    // From here to the mark the state is filled with leftovers of an earlier sale, so that a reset
    // the opening skips shows up in the checks below.
    o.Cab9 = "Calle Falsa 123";
    s.NUMCLI = "7";
    s.BTotalEnabled = s.BTN_KalvoEnabled = false;
    s.Grid1.push_back({});
    s.LabTOTAL = "12.00";
    const auto from = mark(c.kind);

    doc->f12Key();

    EXPECT_EQ(sentSince(c.kind, from), c.sent);
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_EQ(s.LLetra, c.letra);
    EXPECT_EQ(s.LESTADO, c.estado);
    EXPECT_EQ(s.BTotalEnabled, c.saleButtons);
    EXPECT_EQ(s.NUMCLI, c.saleButtons ? "1" : "7");
    EXPECT_EQ(o.Cab9.isEmpty(), c.saleButtons);
    EXPECT_EQ(o.Cimpresora, printers::openingCaption(c.kind));
    // The open-document reset and the final-consumer buyer.
    EXPECT_TRUE(s.Grid1.empty());
    EXPECT_EQ(s.LabTOTAL, "0");
    // The ticket button goes off while a document is open, and the article field takes over the
    // focus.
    EXPECT_FALSE(s.bticketEnabled);
    EXPECT_TRUE(s.EcodEnabled);
    EXPECT_EQ(s.focus, sale::Focus::Ecod);
    EXPECT_EQ(s.Ednombre, "CONSUMIDOR FINAL");
    EXPECT_EQ(s.EdCuit, "0000000");
    EXPECT_EQ(s.DOMICILIO, "");
    EXPECT_EQ(s.LNFAC, "000000");
    EXPECT_TRUE(dialogs->shown.empty());
}

// Kind 2 has no fiscal printer, so its list is empty and its letter is P; the other kinds open
// with letter C.
INSTANTIATE_TEST_SUITE_P(EveryKind, TicketOpening,
    ::testing::Values(OpeningCase{0, kOstrakTicket, "C", "Tique abierto", true},
        OpeningCase{1, {"CreateObject", "NumeroPuerto", "Velocidad", "Habilitado", "AbrirTicket", "Habilitado"}, "C",
            "", true},
        OpeningCase{2, {}, "P", "", false}, OpeningCase{3, kOstrakTicket, "C", "Tique abierto", true},
        OpeningCase{4, {"Bematech_FI_AbreCupon"}, "C", "", false},
        OpeningCase{5, kOstrakTicket, "C", "Tique abierto", true}));

TEST_F(DocumentFixture, OstrakTicketModelCodesAndTrailerLines)
{
    for (auto [kind, model] : {std::pair{0, 9}, {3, 32}, {5, 25}}) {
        useKind(kind);
        // The previous pass left its ticket open on the screen. Without this, openTicket would
        // refuse the next kind with the already-open message.
        s.Chk_estado = false;
        doc->openTicket(true);
        auto& ostrak = printers_->virtualOstrak();
        EXPECT_EQ(ostrak.modelo(), model) << kind;
        EXPECT_EQ(ostrak.document(), fiscal::VirtualOstrak::Documento::Ticket);
        EXPECT_FALSE(ostrak.line(10) || ostrak.line(11));
        // Ends the ticket on the printer too; an Ostrak that still holds a document is sent
        // nothing at the next opening.
        ostrak.CancelarDocumento();
    }
}

TEST_F(DocumentFixture, SecondOpeningIsRefusedWithItsMessage)
{
    useKind(0);
    doc->f12Key();
    addItem("YERBA", 1, 10);
    // Marked after the item, whose own printer call would otherwise count as sent by the refused
    // openings.
    const auto from = mark(0);
    s.bticketEnabled = true; // the button alone would not stop the second opening

    doc->openTicket(true);
    EXPECT_EQ(doc->openInvoice({}, true), false);
    EXPECT_EQ(doc->openQuote(), false);

    EXPECT_EQ(messages(), (QStringList{SaleDocument::ticketOpenMessage(), SaleDocument::documentOpenMessage(),
                              SaleDocument::documentOpenMessage()}));
    EXPECT_EQ(SaleDocument::ticketOpenMessage(),
        QString::fromUtf8("Ya esta abierto un ticket! Utilice: F6 para Cancelarlo\n ó F9 - F8 Para Totalizarlo"));
    // The refusal comes before any printer call, and the sale in progress keeps its line and its
    // total.
    EXPECT_EQ(sentSince(0, from), QStringList());
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_EQ(s.Grid1.size(), 1u);
    EXPECT_EQ(s.LabTOTAL, "10.00");
}

TEST_F(DocumentFixture, F12OnlyWhileTheTicketButtonIsEnabled)
{
    useKind(0);
    s.bticketEnabled = false;
    doc->f12Key();
    EXPECT_FALSE(s.Chk_estado);
    EXPECT_TRUE(printers_->virtualOstrak().journal().isEmpty());
}

// A failed opening counts as an open document that holds nothing on the printer: F9 ends it without
// a close on the printer and without storing, and the next ticket opens.
TEST_F(DocumentFixture, FailedTicketOpeningCountsAsOpenUntilTheTotalEndsIt)
{
    // The kinds run one after the other on the same fixture, so each pass clears the messages and
    // calls it is going to check and ends its own document.
    struct Case {
        int kind;
        const char* call; // the opening call that fails; none: the database is down
    };
    for (const Case c : {Case{0, "AbrirDocumentoFiscal"}, Case{5, "IniciarImpresora"}, Case{1, "AbrirTicket"},
             Case{2, nullptr}}) {
        SCOPED_TRACE(c.kind);
        useKind(c.kind);
        dialogs->shown.clear();
        writer.calls.clear();
        if (c.call)
            device(c.kind)->failures().failOn(c.call);
        // A case without a printer call to fail makes the connection throw instead.
        session.fail = !c.call;

        doc->f12Key();
        EXPECT_EQ(messages(), QStringList{"Error de apertura de documento!"});
        EXPECT_TRUE(s.Chk_estado);
        EXPECT_TRUE(s.printerHoldsNothing);
        // No article can be typed while the printer holds no document to put it in.
        EXPECT_FALSE(s.EcodEnabled);
        // The failed document blocks a second ticket just as a good one does.
        doc->f12Key();
        EXPECT_EQ(messages().last(), SaleDocument::ticketOpenMessage());

        // The connection is restored before the total; the printer failure needs no such step,
        // being spent by the first opening.
        session.fail = false;
        const auto from = mark(c.kind);
        EXPECT_TRUE(doc->total());
        // Only names that begin with Cerrar are ruled out, so the total may still send other
        // calls, such as a cancellation.
        EXPECT_TRUE(sentSince(c.kind, from).filter(QRegularExpression("^Cerrar")).isEmpty())
            << sentSince(c.kind, from).join(' ').toStdString();
        EXPECT_TRUE(writer.calls.empty());
        EXPECT_FALSE(s.Chk_estado);

        dialogs->shown.clear();
        doc->f12Key();
        EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
        EXPECT_TRUE(s.Chk_estado);
        EXPECT_FALSE(s.printerHoldsNothing);
        EXPECT_TRUE(s.EcodEnabled);
        // Closes this ticket so that the next kind does not start with a document open.
        doc->total();
    }
}

TEST_F(DocumentFixture, OstrakHoldingADocumentIsLeftAloneAtF12)
{
    useKind(3);
    // Opened on the printer directly, so the screen state does not know of it. F12 then adopts the
    // printer's document: it sends nothing and just opens the screen.
    printers_->ostrak().AbrirDocumentoFiscal('T');
    const auto from = mark(3);
    doc->f12Key();
    EXPECT_EQ(sentSince(3, from), QStringList());
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_TRUE(s.EcodEnabled);
}

TEST_F(DocumentFixture, QuoteOnTheOstrakPrinterIsANonFiscalDocument)
{
    useKind(0);
    // This option decides where a quote goes: set, it is printed on the fiscal printer as a
    // non-fiscal document and the kind stays 0; unset, as in the next test, the till changes to
    // the plain printer.
    o.impresora.CHK_IMP_PRESUP = true;
    s.Ecod = "779";
    ASSERT_TRUE(doc->openQuote());
    // Compares sent(), which includes the arguments, because the title and the blank line of 37
    // spaces matter here.
    EXPECT_EQ(printers_->virtualOstrak().journal().sent(),
        (QStringList{"CancelarPendientes()", "AbrirDocumentoNoFiscal()",
            "ImprimirTextoNoFiscal(\"__________   PRESUPUESTO   __________\")",
            QString("ImprimirTextoNoFiscal(\"%1\")").arg(QString(37, ' '))}));
    EXPECT_EQ(s.LLetra, "P");
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_FALSE(s.BTotalEnabled);
    // A code typed before the quote was opened does not carry over into it.
    EXPECT_EQ(s.Ecod, "");
    EXPECT_EQ(o.impresora.TipoImpresora, 0);
}

TEST_F(DocumentFixture, QuoteWithoutFiscalQuotesSwitchesToThePlainPrinterUntilTheNextTicket)
{
    useKind(0);
    ASSERT_TRUE(doc->openQuote());
    EXPECT_TRUE(printers_->virtualOstrak().journal().isEmpty());
    EXPECT_EQ(o.impresora.TipoImpresora, 2);
    EXPECT_TRUE(o.impresora.nofis);
    EXPECT_FALSE(o.impresora.USAR);
    EXPECT_EQ(s.LLetra, "P");

    ASSERT_TRUE(doc->total()); // an empty quote, totalled
    // The kind chosen in the options comes back with this opening, so the ticket goes to the
    // Ostrak printer again.
    doc->f12Key();
    EXPECT_EQ(o.impresora.TipoImpresora, 0);
    EXPECT_TRUE(o.impresora.USAR);
    EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ticket);
}

TEST_F(DocumentFixture, OstrakInvoiceAOpensWithTheBuyer)
{
    useKind(0);
    // Leftovers of the previous sale, which the invoice must clear.
    s.Grid1.push_back({});
    s.LabTOTAL = "5.00";
    document::BuyerData buyer;
    buyer.letra = 'A';
    buyer.nombre = "ALMACEN SUR SRL";
    buyer.numero = "30712345678";
    buyer.Comboiva = "1  Resp. Inscripto";
    buyer.Combodoc = "1  CUIT";
    buyer.domicilio1 = "MITRE 55";
    buyer.cliente = 12;
    buyer.lista = "2";

    ASSERT_TRUE(doc->openInvoice(buyer, true));

    // Starting from 0 takes in the whole journal. Unlike a ticket, an invoice sets the header
    // lines first and sends the buyer just before the document is opened.
    EXPECT_EQ(sentSince(0, 0),
        (QStringList{"FijarLineaEncabezado", "FijarLineaEncabezado", "ImpuestoInternoFijo", "kIVA", "PrecioBase",
            "Puerto", "Modelo", "IniciarImpresora", "EnviarDatosCliente", "AbrirDocumentoFiscal"}));
    const auto& ostrak = printers_->virtualOstrak();
    EXPECT_EQ(ostrak.document(), fiscal::VirtualOstrak::Documento::FacturaA);
    // The model depends on the document as well as on the kind: kind 0 uses 9 for a ticket and 2
    // for this invoice.
    EXPECT_EQ(ostrak.modelo(), 2);
    EXPECT_TRUE(ostrak.journal().sent().contains("EnviarDatosCliente(\"ALMACEN SUR SRL\", \"30712345678\", 'C', 'I')"));
    EXPECT_EQ(s.LLetra, "A");
    EXPECT_TRUE(s.Chk_estado);
    EXPECT_TRUE(s.Grid1.empty());
    EXPECT_EQ(s.LabTOTAL, "0");
    EXPECT_EQ(s.Ednombre, "ALMACEN SUR SRL");
    EXPECT_EQ(s.Edlista, "2");
    EXPECT_EQ(o.Cab9, "MITRE 55");
}

TEST_F(DocumentFixture, EpsonInvoicesAndTheirTotal)
{
    useKind(1);
    // Without a drawer, the lists compared after the total hold just the payment and closing
    // calls.
    o.impresora.tienecajon = false;
    auto& epson = printers_->virtualEpson();
    for (QChar letra : {QChar('B'), QChar('A')}) {
        document::BuyerData buyer;
        buyer.letra = letra;
        buyer.nombre = "JUAN PEREZ";
        buyer.numero = "20111222";
        buyer.Combodoc = "4  D. N. I";
        ASSERT_TRUE(doc->openInvoice(buyer, true));
        EXPECT_EQ(s.LLetra, QString(letra));
        // The same buyer goes out with document type "D.N.I" on invoice A and "C" on invoice B,
        // while the number is unchanged.
        EXPECT_EQ(epson.journal().sent().last(),
            QString("AbrirFactura(\"T\", \"C\", \"%1\", \"1\", \"F\", \"17\", \"I\", \"F\", "
                    "\"JUAN PEREZ\", \"\", \"%2\", \"20111222\", \"N\", \"\", \"\", \"\", \".\", \"\", \"C\")")
                .arg(letra)
                .arg(letra == 'A' ? "D.N.I" : "C"));

        // The letter is A or B here, so addItem uses ItemFactura and not ItemTicket.
        addItem("ACEITE", 2, 25);
        const auto from = mark(1);
        ASSERT_TRUE(doc->total());
        // Invoice A is closed without a payment line.
        const QStringList expected = letra == 'B' ? QStringList{"PagoFactura", "CerrarFactura"} : QStringList{"CerrarFactura"};
        EXPECT_EQ(sentSince(1, from), expected);
    }
    // The payment is in hundredths: 2 at 25 makes 50.00, sent as "5000".
    EXPECT_TRUE(epson.journal().sent().contains("PagoFactura(\"TOTAL pago en efectivo\", \"5000\", \"T\")"));
    // Each letter has its own numbering, so one invoice of each leaves both counters at 1.
    EXPECT_EQ(epson.lastInvoiceB(), 1);
    EXPECT_EQ(epson.lastInvoiceA(), 1);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
}

// Lines left on screen by the document closed before belong to it: on every kind, also where the
// printer is not readied at F10, the invoice starts from an empty sale.
TEST_F(DocumentFixture, InvoiceStartsFromAnEmptySaleOnEveryKind)
{
    for (const int kind : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(kind);
        useKind(kind);
        s.Grid1.push_back({"ARROZ"});
        s.LabTOTAL = s.Label16 = "3.00";
        ASSERT_TRUE(doc->prepareInvoice(true));
        EXPECT_TRUE(s.Grid1.empty());
        EXPECT_EQ(s.LabTOTAL, "0");
        EXPECT_EQ(s.Label16, "0");
        // A buyer left at its defaults gives an invoice B.
        ASSERT_TRUE(doc->buyerInvoice({}));
        EXPECT_EQ(s.LLetra, "B");
        EXPECT_TRUE(s.Chk_estado);
        if (kind == printers::kBematechKind) // the voucher window opens the invoice there
            printers_->bematech().Bematech_FI_AbreComprobanteDeVentaEx("20123456789", "PEREZ", "");
        // Ends the invoice so that the next kind can be prepared; an open document would refuse
        // it.
        doc->total();
        EXPECT_FALSE(s.Chk_estado);
    }
    // Where the printer takes no invoice at F10, a loaded pending sale stays for the printer after it.
    useKind(2);
    s.Grid1.push_back({"ARROZ"});
    // This flag makes the difference from the loop above, where kind 2 lost its line: a pending
    // sale loaded for editing must survive F10 to be invoiced.
    s.edita = true;
    s.LNFAC = "000012";
    ASSERT_TRUE(doc->prepareInvoice(true));
    EXPECT_EQ(s.Grid1.size(), 1u);
    EXPECT_TRUE(s.edita);
}

TEST_F(DocumentFixture, FailedInvoiceOpeningIsShownAndOpensNothing)
{
    useKind(0);
    // The third argument is the error the printer reports, and that text reaches the user
    // unchanged.
    printers_->virtualOstrak().failures().failOn("EnviarDatosCliente", 1, "Comprador inválido");
    EXPECT_FALSE(doc->openInvoice({}, true));
    EXPECT_EQ(messages(), QStringList{"Comprador inválido"});
    // Unlike a failed ticket, a failed invoice does not count as open, so there is nothing to end
    // with F9.
    EXPECT_FALSE(s.Chk_estado);
    EXPECT_EQ(s.LLetra, "C");
}

TEST_F(DocumentFixture, BuyerWindowStepsAfterF10)
{
    useKind(0);
    // Keeps the quote below on the fiscal printer, so the kind is still 0 after its total.
    o.impresora.CHK_IMP_PRESUP = true;
    ASSERT_TRUE(doc->prepareInvoice(true));
    EXPECT_TRUE(s.Chk_estado); // while the buyer window is open
    doc->f12Key();
    EXPECT_EQ(messages(), QStringList{SaleDocument::ticketOpenMessage()});

    // "Presupuesto P" in the buyer window replaces the invoice.
    ASSERT_TRUE(doc->openQuote());
    EXPECT_EQ(s.LLetra, "P");
    ASSERT_TRUE(doc->total());
    EXPECT_EQ(o.impresora.TipoImpresora, 0);

    // The window closed without a buyer: F9 has nothing to close on the printer and stores nothing.
    ASSERT_TRUE(doc->prepareInvoice(true));
    // Marked after prepareInvoice, so that what it sends to ready the printer is not blamed on the
    // total.
    const auto from = mark(0);
    ASSERT_TRUE(doc->total());
    EXPECT_EQ(sentSince(0, from), QStringList());
    EXPECT_FALSE(s.Chk_estado);
    EXPECT_TRUE(writer.calls.empty());
    // Still the one refusal from F12: neither the quote nor the abandoned invoice added a message.
    EXPECT_EQ(messages().size(), 1);

    // A buyer the printer refuses: told, no document open, and F10 works again.
    ASSERT_TRUE(doc->prepareInvoice(true));
    // The failure hits one call only, so the second attempt with the same empty buyer goes
    // through.
    printers_->virtualOstrak().failures().failOn("AbrirDocumentoFiscal", 1, "Faltan los datos del comprador");
    EXPECT_FALSE(doc->buyerInvoice({}));
    EXPECT_FALSE(s.Chk_estado);
    ASSERT_TRUE(doc->prepareInvoice(true));
    ASSERT_TRUE(doc->buyerInvoice({}));
    EXPECT_EQ(s.LLetra, "B");
    EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::FacturaB);
}
