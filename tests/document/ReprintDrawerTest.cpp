// The reprint of the non-fiscal ticket and the cash drawer menu entry.

#include "DocumentFixture.h"

TEST_F(DocumentFixture, ReprintPrintsTheSaleThisTillStored)
{
    useKind(2);
    o.ncaja = "3";
    // Stands for a sale stored before this run, which reprint finds by asking for the last sale of
    // till 3.
    devices.tillLast = 7;

    doc->reprint(); // nothing stored in this run yet: the till's own last sale
    EXPECT_EQ(devices.askedTill, std::vector<int>{3});
    EXPECT_EQ(devices.printed, std::vector<int>{7});

    doc->f12Key();
    addItem("PAN", 1, 5);
    ASSERT_TRUE(doc->total());
    devices.tillLast = 99; // another till stored a later sale meanwhile
    devices.printed.clear();
    doc->reprint();
    // 41 is the first key RecordingWriter hands out, so the reprint follows the sale this document
    // stored and not the till's newest one.
    EXPECT_EQ(devices.printed, std::vector<int>{41});
    // The count stays at 1 because the second reprint already had a key and did not ask the till
    // again.
    EXPECT_EQ(devices.askedTill.size(), 1u);
}

TEST_F(DocumentFixture, ReprintWithNothingToPrintOrAPrinterError)
{
    useKind(2);
    // tillLast is still empty and nothing was stored, so there is no key to print.
    doc->reprint();
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("No hay una venta de esta caja para reimprimir.")});

    devices.tillLast = 5;
    devices.printResult = report::Result::failure("No hay ninguna impresora disponible.");
    // With this option a successful reprint clears the grid. It is set before the failing attempt
    // to show that the lines stay until something is really printed.
    o.borrarpantalla = true;
    s.Grid1.push_back({"PAN"});
    doc->reprint();
    EXPECT_EQ(messages().last(), "No hay ninguna impresora disponible.");
    EXPECT_EQ(s.Grid1.size(), 1u); // not cleared when nothing printed

    devices.printResult = report::Result::success();
    doc->reprint();
    EXPECT_TRUE(s.Grid1.empty());
}

namespace {
// A drawer opens in one of two ways: by a call to the fiscal printer, listed in sent, or by a kick
// through pcom, counted in kicks.
struct DrawerCase {
    int kind;
    bool usar;
    bool cajon;
    QStringList sent;
    int kicks;
};
void PrintTo(const DrawerCase& c, std::ostream* os) { *os << "kind " << c.kind << " usar " << c.usar << " cajon " << c.cajon; }
class DrawerEntry : public DocumentFixture, public ::testing::WithParamInterface<DrawerCase> {};
} // namespace

TEST_P(DrawerEntry, OpensTheDrawerOfTheKind)
{
    const DrawerCase& c = GetParam();
    useKind(c.kind);
    // Set after useKind, which makes its own choice of printer use.
    o.impresora.USAR = c.usar;
    o.impresora.tienecajon = c.cajon;
    o.impresora.pcom = "C:\\Tarvenholm\\cajon.txt";
    // The Epson drawer call goes through this object, which SetUp released; without it openDrawer
    // shows an error. It is renewed before the mark so that its creation is not counted.
    if (c.kind == 1)
        printers::ImpresoraEpson().renew(); // the object of the last document
    const auto from = mark(c.kind);

    doc->openDrawer();

    EXPECT_EQ(sentSince(c.kind, from), c.sent);
    EXPECT_EQ(devices.kicks.size(), c.kicks);
    if (c.kicks) {
        EXPECT_EQ(devices.kicks[0], "C:\\Tarvenholm\\cajon.txt");
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

// Kinds 4 and 5 stay silent even with a drawer configured, and kind 2 kicks it only when cajon is
// true.
INSTANTIATE_TEST_SUITE_P(EveryKind, DrawerEntry,
    ::testing::Values(DrawerCase{0, true, true, {"AbrirCajonDinero"}, 0}, DrawerCase{3, true, true, {"AbrirCajonDinero"}, 0},
        DrawerCase{5, true, true, {}, 0}, DrawerCase{1, true, true, {"AbrirCajon"}, 0},
        DrawerCase{4, true, true, {}, 0}, DrawerCase{2, false, true, {}, 1}, DrawerCase{2, false, false, {}, 0},
        DrawerCase{0, true, false, {}, 0}));

TEST_F(DocumentFixture, DrawerFailuresAreShown)
{
    useKind(1);
    o.impresora.tienecajon = true;
    doc->openDrawer(); // no Epson document was ever opened
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
}

TEST_F(DocumentFixture, StartUpReadiesTheOstrakPrinter)
{
    useKind(5);
    printers_->ostrak().AbrirDocumentoFiscal('T');
    doc->start();
    // Starting at 1 skips the AbrirDocumentoFiscal sent by the test itself. The start cancels that
    // ticket, so the printer ends up without a document.
    EXPECT_EQ(sentSince(5, 1), (QStringList{"Puerto", "IniciarImpresora", "CancelarPendientes"}));
    EXPECT_EQ(printers_->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);

    useKind(1);
    const auto from = mark(1);
    doc->start();
    // An Epson is left alone at start-up.
    EXPECT_EQ(sentSince(1, from), QStringList());
}
