// Printer kinds: back end, captions and Ostrak model codes per kind; the switches and the rules that
// change them, and which back end a step talks to.

#include "FiscalTestUtil.h"
#include "printers/PrinterSwitches.h"

#include <gtest/gtest.h>

using namespace printers;

// Runs one table row per kind through the caption, the back end and the four places that ask for a
// model code. A kind may have a code in some places and not in others: kind 5 gives 25 for the
// ticket opening and when chosen, but nothing for the invoice opening or when the options are
// shown.
TEST(PrinterKind, BackEndCaptionsAndModelCodesPerKind)
{
    // Must equal the fallback in the code lambda below, which turns a missing code into 0 so that
    // it can be compared with the table.
    constexpr int none = 0;
    const struct {
        int kind;
        BackEnd backEnd;
        const char* opening;
        int ticket, invoice, chosen, shown; // model codes, none when nothing is written
    } kinds[] = {
        {0, BackEnd::Ostrak, "0 - OSTRAK TICKET-FACTURA (OT-1. OT-2 Ver 1 o +)", 9, 2, 9, 2},
        {1, BackEnd::Epson, "1 - EPSON TICKET (TMU-220 AF, TM300+, TM-2000 o +)", none, none, none, none},
        {2, BackEnd::NoFiscal, "2 - IMP. TICKETS \"NO FISCAL\".  Epson TMU-220, Bematech.", none, none, none, none},
        {3, BackEnd::Ostrak, "3 -  OSTRAK TICKET-FACTURA OT-4", 32, 32, 32, 32},
        {4, BackEnd::Bematech, "4 -  BEMATECH Fiscal", none, none, 8, 8},
        {5, BackEnd::Ostrak, "5 - OSTRAK TICKET-FACTURA  OT-2 Ver. 2", 25, none, 25, none},
    };
    // Stops the test on a wrong count, since the loop uses the kind as an index into this list.
    ASSERT_EQ(kindComboItems().size(), kKindCount);
    // The combo texts are not the opening captions: these two end in a blank, and kind 4 has one
    // blank after its dash where the caption has two.
    EXPECT_EQ(kindComboItems().at(2), "2 - IMP. TICKETS \"NO FISCAL\".  Epson TMU-220, Bematech. ");
    EXPECT_EQ(kindComboItems().at(4), "4 - BEMATECH Fiscal ");
    const auto code = [](std::optional<int> c) { return c.value_or(0); };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(backEndFor(k.kind), k.backEnd);
        EXPECT_EQ(isOstrakKind(k.kind), k.backEnd == BackEnd::Ostrak);
        EXPECT_TRUE(kindComboItems().at(k.kind).startsWith(QString::number(k.kind) + " - "));
        EXPECT_EQ(openingCaption(k.kind), k.opening);
        EXPECT_EQ(code(ostrakModelCode(k.kind, ModelPlace::TicketOpening)), k.ticket);
        EXPECT_EQ(code(ostrakModelCode(k.kind, ModelPlace::InvoiceOpening)), k.invoice);
        EXPECT_EQ(code(ostrakModelCode(k.kind, ModelPlace::KindChosen)), k.chosen);
        EXPECT_EQ(code(ostrakModelCode(k.kind, ModelPlace::OptionsShown)), k.shown);
    }
    // The nearest numbers outside 0 to 5. They give no value at all instead of falling back to
    // some kind.
    for (int bad : {-1, 6}) {
        EXPECT_EQ(backEndFor(bad), std::nullopt);
        EXPECT_EQ(ostrakModelCode(bad, ModelPlace::KindChosen), std::nullopt);
    }
}

// The fiscal kinds depend on USAR, and a ticked nofis does not stop them, as kind 5 shows. Kind 2
// needs the exact pair USAR off and nofis on. In the remaining combinations no back end is active.
TEST(PrinterSwitches, ActiveBackEndFollowsUsarNofisAndKind)
{
    const struct {
        int kind;
        bool usar, nofis;
        std::optional<BackEnd> expected;
    } cases[] = {
        {0, true, false, BackEnd::Ostrak},
        {3, true, false, BackEnd::Ostrak},
        {5, true, true, BackEnd::Ostrak},
        {0, false, false, std::nullopt},
        {1, true, false, BackEnd::Epson},
        {1, false, true, std::nullopt},
        {4, true, false, BackEnd::Bematech},
        {2, false, true, BackEnd::NoFiscal},
        {2, true, true, std::nullopt}, // the plain printer needs USAR unticked
        {2, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.usar << c.nofis);
        PrinterSwitches s;
        s.TipoImpresora = c.kind;
        s.USAR = c.usar;
        s.nofis = c.nofis;
        EXPECT_EQ(s.activeBackEnd(), c.expected);
    }
}

TEST(PrinterSwitches, ChoosingKindsAndPrinterType)
{
    const struct {
        int kind;
        const char* edfiscal;
    } choices[] = {{0, "0"}, {1, "2"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}};
    for (const auto& c : choices) {
        // A new object per row matters: kinds 1 and 2 do not write Edfiscal, so the "2" expected
        // for them is the starting value, and a shared object would still hold the text of the row
        // before.
        PrinterSwitches s;
        s.chooseKind(c.kind);
        EXPECT_EQ(s.TipoImpresora, c.kind);
        EXPECT_EQ(s.Edfiscal, c.edfiscal) << c.kind;
    }
    PrinterSwitches s;
    s.chooseKind(3);
    s.chooseKind(1); // kinds 1 and 2 leave the restored kind alone
    EXPECT_EQ(s.Edfiscal, "3");

    // The two choices set USAR and nofis to opposite values, and the invoice button goes with
    // USAR.
    s.chooseRimpre(0);
    EXPECT_TRUE(s.USAR);
    EXPECT_FALSE(s.nofis);
    EXPECT_TRUE(s.invoiceButtonEnabled());
    s.chooseRimpre(1);
    EXPECT_FALSE(s.USAR);
    EXPECT_TRUE(s.nofis);
    EXPECT_FALSE(s.invoiceButtonEnabled());

    // The object now has kind 1, USAR off and nofis on. In that state the tick in CheckLargas has
    // no effect, and the column stays ARTZIP.
    s.CheckLargas = true;
    EXPECT_FALSE(s.descripcionesLargas());
    EXPECT_EQ(s.descriptionColumn(), "ARTZIP");
}

// One object goes through the whole sequence, so each step starts from the switches the step
// before left behind. Edfiscal is what makes the way back possible: it still holds "0" while
// TipoImpresora is the plain kind.
TEST(PrinterSwitches, QuoteSwitchesToPlainPrinterUntilTheKindIsRestored)
{
    PrinterSwitches s;
    s.chooseKind(0);
    s.chooseRimpre(0);
    s.CheckIMP = false;

    // Has to leave USAR off and nofis on, the one pair with which the plain kind is active.
    s.switchToNonFiscal(); // F1 without fiscal quote printing
    EXPECT_EQ(s.TipoImpresora, kNoFiscalKind);
    EXPECT_EQ(s.activeBackEnd(), BackEnd::NoFiscal);
    EXPECT_EQ(s.openingLetter(), "P");

    // An opening that is not by key restores the kind but not USAR.
    ASSERT_TRUE(s.restoreKind(false));
    EXPECT_EQ(s.TipoImpresora, 0);
    EXPECT_FALSE(s.USAR);
    // Kind 0 is back, but a fiscal kind without USAR has no active back end, so nothing can be
    // printed until the keyed restore below.
    EXPECT_EQ(s.activeBackEnd(), std::nullopt);

    // F12 with a fiscal kind in Edfiscal ticks USAR and CheckIMP again.
    ASSERT_TRUE(s.restoreKind(true));
    EXPECT_TRUE(s.USAR);
    EXPECT_TRUE(s.CheckIMP);
    EXPECT_FALSE(s.nofis);
    EXPECT_EQ(s.activeBackEnd(), BackEnd::Ostrak);
    EXPECT_EQ(s.openingLetter(), "C");

    // With "2" in Edfiscal the keys leave the switches as they are.
    PrinterSwitches plain;
    plain.nofis = true;
    ASSERT_TRUE(plain.restoreKind(true));
    EXPECT_EQ(plain.activeBackEnd(), BackEnd::NoFiscal);

    // A text that is no kind changes nothing.
    for (const char* bad : {"", "x", "7", "-1"}) {
        PrinterSwitches t;
        t.chooseKind(3);
        t.Edfiscal = bad;
        EXPECT_FALSE(t.restoreKind(true)) << bad;
        EXPECT_EQ(t.TipoImpresora, 3);
        EXPECT_FALSE(t.USAR);
    }
}

TEST(PrinterSwitches, PortFromTheOptionsText)
{
    PrinterSwitches s;
    // A new object starts with port 1. Blanks around a number are ignored, but a text with letters
    // gives no port and does not fall back to 1.
    EXPECT_EQ(s.port(), 1);
    s.Epuerto = " 3 ";
    EXPECT_EQ(s.port(), 3);
    s.Epuerto = "COM1";
    EXPECT_EQ(s.port(), std::nullopt);
}
