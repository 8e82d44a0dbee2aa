// The item on each printer kind, and what a refusing printer leaves: no line, no total, its own message.
#include "SaleFixture.h"

using namespace sale;
using L = LineaVenta;

// The same code entry is run against the Ostrak, Epson and Bematech printers, and the calls each
// one received are read back from its journal. settings.impresora.TipoImpresora chooses the
// printer and st.LLetra the kind of document, so both have to match what is open on the device
// before an item is entered. SetUp adds only articles; each test opens the document it needs, and
// without one codeEntry returns PrinterRefused. The item is printed before the sale changes, so a
// refusal leaves grid and totals alone.
class PrinterItemTest : public SaleFixture {
public:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addArticle(1, QStringLiteral("YER01"), QString(), QStringLiteral("Yerba mate"), 12.10, 21.0);
        // At 4 units the offer applies: 40.00 less 10 % is 4.00 off, a line of 36.00.
        addArticle(2, QStringLiteral("GAL02"), QString(), QStringLiteral("Galletitas"), 10.0, 21.0,
            {{QStringLiteral("CANT_MIN_OFERTA"), 3}, {QStringLiteral("DESCUENTO"), 10.0}, {QStringLiteral("OFERTA"), 1}});
        // At 26 characters the name is longer than the 19 that fit on a printed item, so it shows
        // where the cut is made.
        addArticle(3, QStringLiteral("FID03"), QString(), QStringLiteral("Fideos tallarines al huevo"), 5.0, 21.0);
        addArticle(6, QStringLiteral("00123"), QString(), QStringLiteral("Queso"), 100.0, 21.0, {{QStringLiteral("PESABLE"), 1}});
    }

    // Keeps method calls only and skips those that open a document, so the expected lists hold
    // just what the entry sent. The order of the calls is preserved.
    static QStringList methods(const fiscal::Journal& j)
    {
        QStringList out;
        for (const auto& e : j.entries())
            if (e.kind == fiscal::CallKind::Method && !e.name.startsWith(QLatin1String("Abrir")))
                out << e.text();
        return out;
    }
    // Letter C opens a ticket and any other letter an invoice. The printer object is renewed
    // first, which also brings it back after a test has released it.
    void useEpson(const QString& letra)
    {
        settings.impresora.TipoImpresora = 1;
        printers::ImpresoraEpson().renew();
        if (letra == QLatin1String("C"))
            printers::ImpresoraEpson().current().AbrirTicket(letra);
        else
            printers::ImpresoraEpson().current().AbrirFactura(QStringLiteral("T"), QStringLiteral("C"), letra,
                QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("17"), QStringLiteral("I"), QStringLiteral("I"),
                QStringLiteral("Comprador SA"), {}, QStringLiteral("C"), QStringLiteral("20123456789"),
                QStringLiteral("N"), QStringLiteral("Calle 1"), {}, {}, {}, {}, QStringLiteral("C"));
        st.LLetra = letra;
        epson().journal().clear();
    }
    // The receipt is opened before the journal is cleared, so the list starts with the first item.
    void useBematech()
    {
        settings.impresora.TipoImpresora = 4;
        bematech().Bematech_FI_AbreCupon(QString());
        bematech().journal().clear();
    }
};

TEST_F(PrinterItemTest, EpsonTicketAndInvoicesGetTextsAndTheOfferAdjustment)
{
    useEpson(QStringLiteral("C"));
    st.EdCant = 4;
    ASSERT_EQ(entry->codeEntry(QStringLiteral("GAL02")), EntryResult::Added);
    ASSERT_EQ(entry->codeEntry(QStringLiteral("FID03")), EntryResult::Added);
    // Numbers travel as digits without a decimal point: quantity 4 as 4000 with three decimals,
    // price 10.00 as 1000 and rate 21 as 2100 with two. The offer is a separate PagoTicket of 4.00
    // right after its item, and the second line has quantity 1 because the first entry reset it.
    EXPECT_EQ(methods(epson().journal()),
        (QStringList{QStringLiteral("ItemTicket(\"Galletitas\", \"4000\", \"1000\", \"2100\", \"M\", \"1\", \"0\", \"0\")"),
            QStringLiteral("PagoTicket(\"Bonif.\", \"400\", \"D\")"),
            QStringLiteral("ItemTicket(\"Fideos tallarines a\", \"1000\", \"500\", \"2100\", \"M\", \"1\", \"0\", \"0\")")}));
    EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("Fideos tallarines a")); // the grid shows the cut text
    // The printer's own sum has to agree with the screen: 36.00 + 5.00 = 41.00.
    EXPECT_NEAR(epson().total(), cellValue(st.LabTOTAL), 0.005);
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("41.00"));

    printers::ImpresoraEpson().current().CerrarTicket();
    st.emptyGrids();
    useEpson(QStringLiteral("A"));
    ASSERT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added);
    // On an invoice with letter A the unit price is sent without VAT: 12.10 / 1.21 = 10.00, sent
    // as 1000. The printer's total still comes to 12.10.
    EXPECT_EQ(methods(epson().journal()),
        QStringList{QStringLiteral(
            "ItemFactura(\"Yerba mate\", \"1000\", \"1000\", \"2100\", \"M\", \"1\", \"0\", \"\", \"\", \"\", \"0\", \"0\")")});
    EXPECT_NEAR(epson().total(), 12.10, 0.005);
}

TEST_F(PrinterItemTest, BematechGetsTheLinesOwnQuantityPriceAndDiscount)
{
    useBematech();
    st.EdCant = 4;
    ASSERT_EQ(entry->codeEntry(QStringLiteral("GAL02")), EntryResult::Added);
    // A scale label: 00123 inside it is the article code and 00250 the weight, 0.25. At 100.00 per
    // unit of weight the line is 25.00, and 36.00 + 25.00 gives the 61.00 below.
    ASSERT_EQ(entry->codeEntry(QStringLiteral("2000123002504")), EntryResult::Added);
    prompts.prices = {};
    // Here the discount is an argument of the item itself, 400 for 4.00, and not a second call as
    // on the Epson. The first argument is the code as it was entered, so the weighed item carries
    // its whole label.
    EXPECT_EQ(methods(bematech().journal()),
        (QStringList{
            QStringLiteral("Bematech_FI_VendeArticulo(\"GAL02\", \"Galletitas\", \"II\", \"I\", \"4\", 2, \"1000\", \"$\", \"400\")"),
            QStringLiteral(
                "Bematech_FI_VendeArticulo(\"2000123002504\", \"Queso\", \"II\", \"I\", \"0.25\", 2, \"10000\", \"$\", \"0000\")")}));
    EXPECT_EQ(fiscal::RetornoBematech, fiscal::bematech::kOk);
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("61.00"));
    EXPECT_NEAR(bematech().total(), 61.0, 0.005);

    // Also with items not printed as entered: Bematech always gets them.
    settings.impresora.CheckIMP = false;
    ASSERT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added);
    EXPECT_EQ(bematech().items(), 3);
}

TEST_F(PrinterItemTest, OstrakByLetterAndSwitches)
{
    // A delivery note: homologated lines, no offer adjustment.
    ostrak().AbrirDocumentoHomologado('x');
    ostrak().journal().clear();
    st.LLetra = QStringLiteral("R");
    st.BTotalEnabled = false;
    st.EdCant = 4;
    ASSERT_EQ(entry->codeEntry(QStringLiteral("GAL02")), EntryResult::Added);
    // The homologated line carries text and quantity but no price, so the offer that 4 units would
    // earn does not show up either.
    EXPECT_EQ(methods(ostrak().journal()), QStringList{QStringLiteral("ImprimirArticuloHomologado(\"Galletitas\", 4)")});
    ostrak().CerrarDocumentoHomologado();

    // A quote printed on the fiscal printer as text; without that option nothing is sent.
    ostrak().AbrirDocumentoNoFiscal();
    ostrak().journal().clear();
    st.LLetra = QStringLiteral("P");
    settings.impresora.CHK_IMP_PRESUP = true;
    // Two quotes are entered, one with the option on and one with it off; the single text in the
    // journal belongs to the first.
    ASSERT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added);
    settings.impresora.CHK_IMP_PRESUP = false;
    ASSERT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::Added);
    EXPECT_EQ(methods(ostrak().journal()), QStringList{QStringLiteral("ImprimirTextoNoFiscal(\"Yerba mate - 1 - 12.1\")")});

    // Items not printed as entered, and the plain ticket printer: nothing sent; the plain printer's lines
    // are cut like the printed ones.
    ostrak().journal().clear();
    st.LLetra = QStringLiteral("C");
    // With CheckIMP off the item never reaches the Ostrak, so the entry succeeds although no
    // ticket is open, and the name keeps its full length.
    settings.impresora.CheckIMP = false;
    ASSERT_EQ(entry->codeEntry(QStringLiteral("FID03")), EntryResult::Added);
    EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("Fideos tallarines al huevo"));
    settings.impresora.CheckIMP = true;
    settings.impresora.USAR = false;
    settings.impresora.nofis = true;
    settings.impresora.TipoImpresora = 2;
    ASSERT_EQ(entry->codeEntry(QStringLiteral("FID03")), EntryResult::Added);
    EXPECT_EQ(cell(0, L::Descripcion), QStringLiteral("Fideos tallarines a"));
    EXPECT_TRUE(methods(ostrak().journal()).isEmpty());
}

TEST_F(PrinterItemTest, RefusedItemLeavesGridAndTotalsAndAsksNothing)
{
    // The cases share one fixture and run in order, so each setUp states only what differs from
    // the Ostrak with letter C. An empty printerText matches any message, which leaves the wording
    // unchecked for that case.
    struct Case {
        const char* name;
        std::function<void(PrinterItemTest&)> setUp;
        const char* printerText;
    } cases[] = {
        {"Ostrak without a document", [](PrinterItemTest&) {}, "No hay un documento fiscal abierto"},
        {"Ostrak failing",
            [](PrinterItemTest& t) {
                // The ticket is opened first, so the refusal comes from the failing call and not
                // from a missing document.
                t.openOstrakTicket();
                t.ostrak().failures().failOn(QStringLiteral("ImprimirArticulo"));
            },
            "La impresora fiscal no responde"},
        {"Epson without an object",
            [](PrinterItemTest& t) {
                t.settings.impresora.TipoImpresora = 1;
                printers::ImpresoraEpson().release();
            },
            ""},
        {"Epson failing",
            [](PrinterItemTest& t) {
                t.useEpson(QStringLiteral("C"));
                t.epson().failures().failOn(QStringLiteral("ItemTicket"));
            },
            "La impresora fiscal no responde"},
        {"Bematech without a receipt", [](PrinterItemTest& t) { t.settings.impresora.TipoImpresora = 4; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the printer choice of the case before, since the Epson and Bematech cases change
        // it.
        settings.impresora.TipoImpresora = 0;
        st.LLetra = QStringLiteral("C");
        c.setUp(*this);
        // Starting values other than zero reveal both a reset and an addition: two units at 12.10
        // would turn 3.00 into 27.20.
        st.LabTOTAL = QStringLiteral("3.00");
        st.Label16.clear();
        st.eiva = QStringLiteral("0.52");
        dialogs.shown.clear();
        dialogs.answers = {QMessageBox::Yes};
        st.EdCant = 2;
        st.Ecod = QStringLiteral("YER01");

        EXPECT_EQ(entry->codeEntry(QStringLiteral("YER01")), EntryResult::PrinterRefused);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(miniRows(), 0);
        EXPECT_EQ(st.LabTOTAL, QStringLiteral("3.00"));
        EXPECT_EQ(st.Label16, QString());
        EXPECT_EQ(st.eiva, QStringLiteral("0.52"));
        // One error box with only an Ok button: the user is told about the refusal and is not
        // asked to choose anything.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
        EXPECT_EQ(dialogs.shown[0].title, texts::kPrinterCaption);
        EXPECT_EQ(dialogs.shown[0].buttons, QMessageBox::Ok);
        EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8(c.printerText))) << dialogs.shown[0].text.toStdString();
        EXPECT_EQ(manualLines, 0);
        EXPECT_EQ(prompts.priceResets, 0);
        // The quantity stays for the next try; the code field is emptied as after any failed entry.
        EXPECT_DOUBLE_EQ(st.EdCant, 2);
        EXPECT_TRUE(st.Ecod.isEmpty());
        // An armed failure or an open document would otherwise carry over into the next case.
        ostrak().failures().clear();
        epson().failures().clear();
        if (ostrak().document() != fiscal::VirtualOstrak::Documento::Ninguno)
            ostrak().CancelarDocumento();
    }
    // Bematech reports through this global and not through an error text; its case runs last, so
    // the refused result is still there.
    EXPECT_NE(fiscal::RetornoBematech, fiscal::bematech::kOk);
}
