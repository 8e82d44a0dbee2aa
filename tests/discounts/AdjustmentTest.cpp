// The adjustment step on each printer family: what the printer gets, the line and the total; and every
// refusal, which sends nothing and leaves the sale as it was.
#include "PrintTo.h"
#include "TestSupport.h"

#include "discounts/AdjustmentStep.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/EpsonObject.h"
#include "printers/FiscalDocument.h"

#include <gtest/gtest.h>

namespace {

using discounts::AdjustmentMode;
using discounts::AdjustmentRequest;
using discounts::AdjustmentTarget;
using L = sale::LineaVenta;

// Runs the adjustment step against virtual printers and compares three things: the calls in the
// device's journal, the line put in the grid and the total shown. A test calls useKind, then
// openSale, then apply, which works on the shared sale s and options o. The parameterized suites
// below add tables of cases for the Ostrak kinds, for the Epson and for refusals; scripted dialogs
// collect what the cashier would be told.
class AdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printers_ = testsupport::installVirtualPrinters();
        dialogs = testsupport::installScriptedDialogs();
        o.ncaja = QStringLiteral("4");
        s.p1 = QStringLiteral("ANA");
    }
    void TearDown() override
    {
        testsupport::restorePrintersAndDialogs();
        printers::ImpresoraEpson().release();
    }

    // Has to run before openSale: the options choose which printer the document opens on, and
    // device is what openSale marks and sent() reads.
    void useKind(int kind)
    {
        o.impresora.chooseKind(kind);
        o.impresora.chooseRimpre(kind == printers::kNoFiscalKind ? 1 : 0);
        device = testsupport::device(*printers_, kind);
    }

    // A document of that letter open on the printer with 750.00 of ACEITE, then 250.00 of YERBA (the
    // last item, at the insertion row): a total of 1000.00.
    void openSale(const QString& letra = QStringLiteral("C"))
    {
        auto doc = printers::FiscalDocument::forSwitches(o.impresora);
        if (letra == QLatin1String("C")) {
            doc->openTicket({});
        } else {
            doc->prepareInvoice({});
            printers::DocumentBuyer b;
            // Invoice A goes to a registered buyer with a C.U.I.T.; any other invoice letter goes
            // to a final consumer with a D.N.I. The letter matters later, because the Epson takes
            // net amounts on A and gross ones on B.
            b.facturaA = letra == QLatin1String("A");
            b.nombre = QStringLiteral("ACME SA");
            b.numero = QStringLiteral("30712345678");
            b.domicilio1 = QStringLiteral("CALLE 1");
            b.Comboiva = b.facturaA ? QStringLiteral("1  Resp. Inscripto") : QStringLiteral("5  Consumidor Final");
            b.Combodoc = b.facturaA ? QStringLiteral("0  C.U.I.T.") : QStringLiteral("2  D.N.I.");
            doc->openInvoice(b);
        }
        s.LLetra = letra;
        s.Chk_estado = true;
        addItem(*doc, QStringLiteral("ACEITE"), QStringLiteral("3003"), 750);
        addItem(*doc, QStringLiteral("YERBA"), QStringLiteral("1001"), 250);
        s.setTotal(1000);
        // Marked last, so the calls that opened the document and sold the two items stay out of
        // sent().
        mark = testsupport::journalMark(device);
    }

    // Sells one unit on the printer first and then adds the same item to the grid, so both sides
    // agree before an adjustment. The sale's total is not touched here; openSale sets it once both
    // items are in.
    void addItem(printers::FiscalDocument& doc, const QString& name, const QString& code, double price)
    {
        printers::DocumentItem item;
        item.descripcion = name;
        item.codigo = code;
        item.cantidad = 1;
        item.precio = price;
        item.tasaIva = 21;
        // An empty answer means the printer took the item. On a refusal ASSERT_TRUE leaves only
        // this helper, before the row is inserted, and openSale carries on with the failure
        // already recorded.
        ASSERT_TRUE(doc.item(s.LLetra, item).isEmpty());
        L row;
        row[L::Descripcion] = name;
        row[L::Cantidad] = QStringLiteral("1.000");
        // With a quantity of one, the unit price and the line total are the same text, such as
        // "750.00".
        row[L::PrecioUnitario] = row[L::Total] = sale::amountText(price);
        row[L::Codigo] = code;
        row[L::IdArticulo] = QStringLiteral("7");
        s.insertLine(row, {name, row[L::Total]});
    }

    // The amount is passed as the text a cashier would type, not as a number, so that inputs such
    // as "diez" or blanks reach the step's own parsing. The result is false when the adjustment
    // was refused.
    bool apply(AdjustmentTarget target, bool discount, AdjustmentMode mode, const QString& amount,
        const QString& text = QStringLiteral("Ajuste"))
    {
        AdjustmentRequest r;
        r.target = target;
        r.discount = discount;
        r.mode = mode;
        r.amount = amount;
        r.printerText = text;
        return discounts::AdjustmentStep(s, o).apply(r);
    }

    QStringList sent() const { return testsupport::sentSince(device, mark); }
    std::string messages() const { return testsupport::messages(*dialogs).join('\n').toStdString(); }

    sale::SaleState s;
    document::DocumentOptions o;
    fiscal::VirtualPrinters* printers_ = nullptr;
    ui::ScriptedDialogService* dialogs = nullptr;
    fiscal::VirtualDevice* device = nullptr;
    std::size_t mark = 0;
};

// One adjustment and its expected results. The mode decides whether amount is a percentage or
// money. The price is given without a sign, and the test derives the signed line total from
// discount.
struct OstrakCase {
    const char* name;
    int kind;
    AdjustmentTarget target;
    bool discount;
    AdjustmentMode mode;
    const char* amount;
    const char* call;  // what the printer gets
    const char* total; // the sale's total after it
    const char* price; // the line's amount (column 2); column 5 has the sign
};

// GoogleTest finds this by the type's namespace and prints the case name on a failure instead of
// the struct's raw bytes, so it has to stay in the same namespace as the struct.
void PrintTo(const OstrakCase& c, std::ostream* os) { *os << c.name; }

class OstrakAdjustment : public AdjustmentTest, public ::testing::WithParamInterface<OstrakCase> {};

TEST_P(OstrakAdjustment, PrintedThenLineAndTotal)
{
    const OstrakCase c = GetParam();
    useKind(c.kind);
    openSale();
    ASSERT_TRUE(apply(c.target, c.discount, c.mode, QLatin1String(c.amount), QStringLiteral("Texto"))) << messages();
    // Comparing the whole list also proves that the adjustment is a single call, with nothing sent
    // before or after it.
    EXPECT_EQ(sent(), QStringList{QLatin1String(c.call)});
    EXPECT_EQ(s.LabTOTAL, QLatin1String(c.total));
    EXPECT_EQ(s.Label16, QLatin1String(c.total));
    // Two items plus the adjustment. It is an assertion because the row at s.fila is read next.
    ASSERT_EQ(s.Grid1.size(), 3u);
    // At the insertion row, above the item it adjusts.
    const L& line = s.Grid1[std::size_t(s.fila)];
    EXPECT_EQ(line[L::Descripcion], c.discount ? QStringLiteral("DESCUENTO") : QStringLiteral("RECARGO"));
    EXPECT_EQ(line[L::Cantidad], QStringLiteral("1.00"));
    EXPECT_EQ(line[L::PrecioUnitario], QLatin1String(c.price));
    const double price = sale::cellValue(QLatin1String(c.price));
    // The unit price stays positive and only the line total carries the sign: a 25.00 discount has
    // "25.00" in the price column and "-25.00" in the total.
    EXPECT_EQ(line[L::Total], sale::amountText(c.discount ? -price : price));
    EXPECT_EQ(line[L::Cajero], QStringLiteral("ANA"));
    EXPECT_EQ(line[L::Caja], QStringLiteral("4"));
    // These columns must hold the text "0" rather than be left empty; the article id too, since an
    // adjustment belongs to no article.
    for (int col : {int(L::Iva), int(L::ImpuestoInterno), int(L::IdArticulo), int(L::TotalLinea), int(L::Costo)})
        EXPECT_EQ(line[col], QStringLiteral("0")) << col;
    EXPECT_EQ(s.MiniGrid1[std::size_t(s.fila)], (sale::MiniRow{line[L::Descripcion], line[L::Total]}));
    // The grid adds up to the total shown.
    EXPECT_EQ(sale::toCents(s.linesTotal()), sale::toCents(s.total()));
    EXPECT_TRUE(dialogs->shown.empty()) << messages();
}

// Kinds 0, 3 and 5 take the same two calls. The base of a percentage follows the target: 5 % in
// General is taken from the sale's 1000 and gives 50, while 10 % of LastItem is taken from 250 and
// gives 25. For 3.3333 %, 33.333 becomes 33.33, and 1000 - 33.33 leaves 966.67. A discount of zero
// is still sent and still adds a line.
const OstrakCase kOstrakCases[] = {
    // 10 % of the last item's amount (250), not of the sale.
    {"LastItemPercentDiscount", 0, AdjustmentTarget::LastItem, true, AdjustmentMode::Percent, "10",
        "AjusteUltimoArticulo(\"Texto\", 25, true)", "975.00", "25.00"},
    {"LastItemFixedSurcharge", 3, AdjustmentTarget::LastItem, false, AdjustmentMode::Fixed, "12.5",
        "AjusteUltimoArticulo(\"Texto\", 12.5, false)", "1012.50", "12.50"},
    {"GeneralPercentSurcharge", 5, AdjustmentTarget::General, false, AdjustmentMode::Percent, "5",
        "AjusteGeneral(\"Texto\", 50, false)", "1050.00", "50.00"},
    // A percentage rounds to cents before anything is sent.
    {"GeneralPercentDiscountInCents", 0, AdjustmentTarget::General, true, AdjustmentMode::Percent, "3.3333",
        "AjusteGeneral(\"Texto\", 33.33, true)", "966.67", "33.33"},
    {"GeneralFixedDiscountOfZero", 0, AdjustmentTarget::General, true, AdjustmentMode::Fixed, "0",
        "AjusteGeneral(\"Texto\", 0, true)", "1000.00", "0.00"},
    // The whole sale may be given away, no more.
    {"GeneralFixedDiscountOfAll", 3, AdjustmentTarget::General, true, AdjustmentMode::Fixed, "1000",
        "AjusteGeneral(\"Texto\", 1000, true)", "0.00", "1000.00"},
};

// The case name becomes part of the test's name, so each must be unique in its table and use only
// characters GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, OstrakAdjustment, ::testing::ValuesIn(kOstrakCases),
    [](const auto& info) { return std::string(info.param.name); });

// Has no target or mode because the test applies each case as a fixed General adjustment. The
// amount inside call is text in whole cents, while total is the sale's own amount in pesos and
// cents.
struct EpsonCase {
    const char* name;
    const char* letra;
    bool discount;
    const char* amount;
    const char* call;
    const char* total;
};

void PrintTo(const EpsonCase& c, std::ostream* os) { *os << c.name; }

class EpsonAdjustment : public AdjustmentTest, public ::testing::WithParamInterface<EpsonCase> {};

// Whole cents; net of 21 % on invoice A for either kind, gross on B and tickets, as their items go.
TEST_P(EpsonAdjustment, InWholeCentsByLetter)
{
    const EpsonCase c = GetParam();
    useKind(printers::kEpsonKind);
    openSale(QLatin1String(c.letra));
    ASSERT_TRUE(apply(AdjustmentTarget::General, c.discount, AdjustmentMode::Fixed, QLatin1String(c.amount),
        c.discount ? QStringLiteral("DESCUENTO GENERAL") : QStringLiteral("RECARGO GENERAL")))
        << messages();
    // Setting the port is journalled as an entry of its own just ahead of the payment call, so two
    // entries are expected here where the Ostrak has one.
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("NumeroPuerto := 1"), QLatin1String(c.call)}));
    EXPECT_EQ(s.LabTOTAL, QLatin1String(c.total));
    EXPECT_EQ(s.Grid1.size(), 3u);
}

// On invoice A the tax is taken out first: 10 / 1.21 = 8.264, sent as "826", and 12.10 / 1.21 =
// 10.00, sent as "1000". On B and tickets 10 goes as "1000". The sale's total moves by the gross
// amount in either case, so the A discount still leaves 990.00. The fraction in 10.254 is lost on
// both sides: "1025" is sent and the total is 1010.25.
const EpsonCase kEpsonCases[] = {
    {"TicketDiscount", "C", true, "10", "PagoTicket(\"DESCUENTO GENERAL\", \"1000\", \"D\")", "990.00"},
    {"TicketSurchargeOfAFraction", "C", false, "10.254", "PagoTicket(\"RECARGO GENERAL\", \"1025\", \"R\")", "1010.25"},
    {"InvoiceADiscountNet", "A", true, "10", "PagoFactura(\"DESCUENTO GENERAL\", \"826\", \"D\")", "990.00"},
    {"InvoiceASurchargeNet", "A", false, "12.10", "PagoFactura(\"RECARGO GENERAL\", \"1000\", \"R\")", "1012.10"},
    {"InvoiceBDiscountGross", "B", true, "10", "PagoFactura(\"DESCUENTO GENERAL\", \"1000\", \"D\")", "990.00"},
    {"InvoiceBSurchargeGross", "B", false, "10", "PagoFactura(\"RECARGO GENERAL\", \"1000\", \"R\")", "1010.00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EpsonAdjustment, ::testing::ValuesIn(kEpsonCases),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the sale by hand, because openSale would open a document on a printer. The surcharge is 5
// % of 200.00, which is 10.00 and makes the total 210.00.
TEST_F(AdjustmentTest, PlainTicketPrinterGetsNothingButTheSaleChanges)
{
    useKind(printers::kNoFiscalKind);
    s.Chk_estado = true;
    s.LLetra = QStringLiteral("P");
    L row;
    row[L::Descripcion] = QStringLiteral("YERBA");
    row[L::Codigo] = QStringLiteral("1001");
    row[L::Total] = QStringLiteral("200.00");
    s.insertLine(row, {});
    s.setTotal(200);
    ASSERT_TRUE(apply(AdjustmentTarget::General, false, AdjustmentMode::Percent, QStringLiteral("5")));
    EXPECT_EQ(s.LabTOTAL, QStringLiteral("210.00"));
    EXPECT_EQ(s.Grid1[std::size_t(s.fila)][L::Total], QStringLiteral("10.00"));
    // No mark is needed: nothing was sold through a printer in this test, so the entire journals
    // must be empty.
    for (fiscal::VirtualDevice* d : {testsupport::device(*printers_, 0), testsupport::device(*printers_, 1),
             testsupport::device(*printers_, 4)})
        EXPECT_TRUE(d->journal().isEmpty());
}

// The message is matched as a fragment of the dialog's text, so a case can name just the words or
// the limit that tell its refusal apart from the others.
struct Refusal {
    const char* name;
    int kind;
    AdjustmentTarget target;
    bool discount;
    AdjustmentMode mode;
    const char* amount;
    const char* message; // a part of what the cashier is told
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedAdjustment : public AdjustmentTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // The voucher line the bottle step adds: no article to adjust.
    void voucherAtInsertionRow()
    {
        L row;
        row[L::Descripcion] = QStringLiteral("VALE ENVASES");
        row[L::Codigo] = QStringLiteral("100");
        row[L::Total] = QStringLiteral("-5.00");
        s.insertLine(row, {});
        // The 1000.00 sale less the 5.00 voucher, which is now the line at the insertion row in
        // place of YERBA.
        s.setTotal(995);
    }
};

TEST_P(RefusedAdjustment, ToldAndNothingSentNorChanged)
{
    const Refusal c = GetParam();
    useKind(c.kind);
    openSale();
    // Three cases need a set-up that the table's columns cannot express, and they are picked by
    // name. Renaming one of those rows means changing the comparison here as well, or the case
    // runs without its set-up.
    const std::string name = c.name;
    if (name == "NoDocumentOpen")
        s.Chk_estado = false;
    if (name == "LastItemIsAVoucher")
        voucherAtInsertionRow();
    if (name == "PrinterRefuses")
        device->failures().failOn(QStringLiteral("AjusteGeneral"));
    // Copied after the set-up above, so that the voucher line and the 995 total count as the state
    // to be preserved.
    const auto before = s.Grid1;
    const QString total = s.LabTOTAL;

    EXPECT_FALSE(apply(c.target, c.discount, c.mode, QLatin1String(c.amount)));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->lastText().contains(QString::fromUtf8(c.message))) << dialogs->lastText().toStdString();
    // This is the one refusal that comes from the printer itself, so the call does reach the
    // journal, where the failed attempt is marked with "!". The other cases are turned down before
    // anything is sent.
    if (name == "PrinterRefuses") {
        EXPECT_EQ(testsupport::sentNamesSince(device, mark), QStringList{QStringLiteral("AjusteGeneral !")});
    } else {
        EXPECT_EQ(sent(), QStringList());
    }
    EXPECT_EQ(s.Grid1.size(), before.size());
    EXPECT_EQ(s.Grid1[0].cells, before[0].cells);
    EXPECT_EQ(s.LabTOTAL, total);
}

const auto G = AdjustmentTarget::General;
const auto U = AdjustmentTarget::LastItem;
const auto F = AdjustmentMode::Fixed;
const auto P = AdjustmentMode::Percent;

// The limits are inclusive: 1000.01 is refused here, while a discount of exactly 1000 passes in
// kOstrakCases. 101 % of 1000 is 1010, so the percentage is checked by the amount it gives. A
// last-item discount is held to that item's 250.00 although the sale is larger. Text of blanks
// counts as no number, not as zero.
const Refusal kRefusals[] = {
    {"NoDocumentOpen", 0, G, true, F, "10", "No hay un comprobante abierto"},
    {"NotANumber", 0, G, true, F, "diez", "\"diez\" no es un número"},
    {"Empty", 3, U, false, P, "  ", "no es un número"},
    {"Negative", 0, G, false, F, "-5", "no puede ser negativo"},
    {"DiscountAboveTheTotal", 5, G, true, F, "1000.01", "supera el total de la venta ($ 1000.00)"},
    {"PercentDiscountAboveTheTotal", 0, G, true, P, "101", "supera el total de la venta"},
    {"DiscountAboveTheLastItem", 0, U, true, F, "250.01", "supera el importe del último artículo ($ 250.00)"},
    {"LastItemIsAVoucher", 0, U, true, P, "10", "no es un artículo"},
    {"PrinterRefuses", 0, G, true, F, "10", "La impresora no aceptó el descuento"},
    {"BematechTakesNone", 4, G, true, F, "10", "no admite descuentos ni recargos"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedAdjustment, ::testing::ValuesIn(kRefusals),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
