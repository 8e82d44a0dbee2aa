// The virtual Bematech printer: results instead of exceptions, the reason of a refusal in the status
// bytes, item cancellation, counters and injected failure codes.

#include "FiscalTestUtil.h"
#include "fiscal/VirtualBematech.h"

#include <functional>
#include <gtest/gtest.h>

using fiscal::BematechLibrary;
using fiscal::VirtualBematech;
using namespace fiscal::bematech;
using Doc = VirtualBematech::Documento;

namespace {
// Quantity is a plain decimal text, while the price has its last two digits as decimals: "2" at
// "150" is 2 × 1.50 = 3.00. The printer's code is returned unchecked, so the same helper serves
// for accepted sales and for refused ones.
int sell(BematechLibrary& b, const QString& qty, const QString& price)
{
    return b.Bematech_FI_VendeArticulo("779", "COCA COLA", "II", "I", qty, 2, price, "$", "0000");
}
} // namespace

TEST(VirtualBematech, ReceiptSaleIsJournaledAndPrinted)
{
    VirtualBematech b;
    EXPECT_EQ(b.Bematech_FI_AbreCupon(""), kOk);
    EXPECT_EQ(b.status().st1, kSt1CuponAbierto);
    EXPECT_EQ(sell(b, "2", "150"), kOk);
    EXPECT_EQ(sell(b, "0.5", "1000"), kOk);
    EXPECT_EQ(b.Bematech_FI_CierraCuponReducido("Dinero", "Gracias, vuelva siempre !!!"), kOk);
    EXPECT_EQ(b.Bematech_FI_AccionaGaveta(), kOk);

    // The journal holds the library calls in order, with texts quoted and numbers bare. The
    // status() reading made after the opening leaves no entry.
    EXPECT_EQ(b.journal().sent(),
        (QStringList{"Bematech_FI_AbreCupon(\"\")",
            "Bematech_FI_VendeArticulo(\"779\", \"COCA COLA\", \"II\", \"I\", \"2\", 2, \"150\", \"$\", \"0000\")",
            "Bematech_FI_VendeArticulo(\"779\", \"COCA COLA\", \"II\", \"I\", \"0.5\", 2, \"1000\", \"$\", \"0000\")",
            "Bematech_FI_CierraCuponReducido(\"Dinero\", \"Gracias, vuelva siempre !!!\")",
            "Bematech_FI_AccionaGaveta()"}));
    const QStringList paper = b.paper().lines();
    EXPECT_TRUE(paperHas(paper, "CUPON FISCAL") && paperHas(paper, "Nro. 00000001"));
    // 2 × 1.50 plus 0.5 × 10.00 gives 8.00. No payment was made before closing, so the closing
    // books the whole amount under "Dinero".
    EXPECT_TRUE(paper.contains(VirtualBematech::paperLine("TOTAL", "8.00")));
    EXPECT_TRUE(paper.contains(VirtualBematech::paperLine("Dinero", "8.00")));
    EXPECT_TRUE(paper.contains("Gracias, vuelva siempre !!!"));
    EXPECT_EQ(b.lastCoupon(), 1);
    EXPECT_EQ(b.drawerOpenings(), 1);
    // Closing the receipt clears the open-receipt bit that was set after AbreCupon.
    EXPECT_EQ(b.status().st1, 0);
}

TEST(VirtualBematech, RefusalsReturnACodeAndLeaveTheReasonInTheStatus)
{
    using Step = std::function<int(BematechLibrary&)>;
    // The steps take the library interface rather than the virtual printer, so a row can only do
    // what a caller of the real library could do.
    const Step nothing = [](BematechLibrary&) { return kOk; };
    const Step open = [](BematechLibrary& b) { return b.Bematech_FI_AbreCupon(""); };
    // Exactly one item is sold, which makes "2" the first item number out of range.
    const Step openWithItem = [](BematechLibrary& b) {
        b.Bematech_FI_AbreCupon("");
        return sell(b, "1", "100");
    };
    const struct {
        const char* what;
        Step before;
        Step call;
        // st1 is 2 in the rows that have a receipt open. st2 adds up bits: 1 for a command not
        // executed, plus 4 when a cancellation is not allowed (5), or plus 128 for an invalid
        // parameter (129).
        int code, st1, st2;
    } cases[] = {
        {"close with nothing open", nothing,
            [](BematechLibrary& b) { return b.Bematech_FI_CierraCuponReducido("Dinero", "x"); }, kEstadoNoOk, 0, 1},
        {"item with nothing open", nothing, [](BematechLibrary& b) { return sell(b, "1", "100"); }, kEstadoNoOk, 0, 1},
        {"payment with nothing open", nothing,
            [](BematechLibrary& b) { return b.Bematech_FI_EfectuaFormaPago("Tarjeta", "10.00"); }, kEstadoNoOk, 0, 1},
        {"cancel with nothing open", nothing, [](BematechLibrary& b) { return b.Bematech_FI_AnulaCupon(); },
            kEstadoNoOk, 0, 5},
        {"second opening", open, [](BematechLibrary& b) { return b.Bematech_FI_AbreCupon(""); }, kEstadoNoOk, 2, 1},
        {"quantity that is no number", open, [](BematechLibrary& b) { return sell(b, "dos", "100"); },
            kParametroInvalido, 2, 129},
        {"grouped amount", open,
            [](BematechLibrary& b) { return b.Bematech_FI_EfectuaFormaPago("Tarjeta", "1.234,50"); },
            kParametroInvalido, 2, 129},
        {"previous item with none sold", open, [](BematechLibrary& b) { return b.Bematech_FI_AnulaArticuloAnterior(); },
            kEstadoNoOk, 2, 5},
        {"item number out of range", openWithItem,
            [](BematechLibrary& b) { return b.Bematech_FI_AnulaArticuloGenerico("2"); }, kParametroInvalido, 2, 129},
        {"X reading with a receipt open", open, [](BematechLibrary& b) { return b.Bematech_FI_LecturaX(); },
            kEstadoNoOk, 2, 1},
        {"Z reduction with a receipt open", open,
            [](BematechLibrary& b) { return b.Bematech_FI_ReduccionZ("21/12/2026", "20:00:00"); }, kEstadoNoOk, 2, 1},
        {"sale voucher without tax id", nothing,
            [](BematechLibrary& b) { return b.Bematech_FI_AbreComprobanteDeVentaEx("", "JUAN", "CALLE 1"); },
            kParametroInvalido, 0, 129},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new printer for each row keeps an open receipt or a leftover status from reaching the
        // next one.
        VirtualBematech b;
        c.before(b);
        // Total and paper are noted after the preparing step, so the comparisons below measure the
        // refused call alone.
        const double total = b.total();
        const int lines = b.paper().lines().size();
        EXPECT_EQ(c.call(b), c.code);
        // A refused call is still journaled, marked as failed. It is the last entry only while no
        // other library call has followed.
        EXPECT_TRUE(b.journal().entries().back().failed);
        EXPECT_EQ(b.total(), total);
        EXPECT_EQ(b.paper().lines().size(), lines);
        int ack = 0, st1 = 0, st2 = 0;
        // This reads the status left by the refused call and must come before
        // VerificaEstadoImpresora, which resets st2. The answer is an ACK even here: the command
        // did arrive, and its refusal is told by st2.
        EXPECT_EQ(b.Bematech_FI_RetornoImpresora(ack, st1, st2), kOk);
        EXPECT_EQ(ack, kAck);
        EXPECT_EQ(st1, c.st1);
        EXPECT_EQ(st2, c.st2);
        // Asking the printer afresh clears the reason; an open receipt still shows.
        EXPECT_EQ(b.Bematech_FI_VerificaEstadoImpresora(ack, st1, st2), kOk);
        EXPECT_EQ(st2, 0);
        EXPECT_EQ(st1, b.document() == Doc::Ninguno ? 0 : kSt1CuponAbierto);
    }
}

TEST(VirtualBematech, ItemsAreCancelledOnceAndTheReceiptUsesItsNumber)
{
    VirtualBematech b;
    b.Bematech_FI_AbreCupon("");
    sell(b, "1", "300");
    sell(b, "2", "100");
    // The receipt stands at 3.00 + 2 × 1.00 = 5.00; removing the last item leaves 3.00.
    EXPECT_EQ(b.Bematech_FI_AnulaArticuloAnterior(), kOk);
    EXPECT_DOUBLE_EQ(b.total(), 3.0);
    EXPECT_EQ(b.Bematech_FI_AnulaArticuloAnterior(), kEstadoNoOk); // the last one is gone already
    // The previous-item call does not step back to item 1, but that item can still be cancelled by
    // its number, counted from 1. Doing it twice is a matter of state (kEstadoNoOk), not a bad
    // parameter as with a number that was never sold.
    EXPECT_EQ(b.Bematech_FI_AnulaArticuloGenerico("1"), kOk);
    EXPECT_DOUBLE_EQ(b.total(), 0.0);
    EXPECT_EQ(b.Bematech_FI_AnulaArticuloGenerico("1"), kEstadoNoOk);
    // A receipt whose items are all cancelled is still open, so it has to be cancelled itself
    // before another document can start. It keeps number 1 all the same.
    EXPECT_EQ(b.Bematech_FI_AnulaCupon(), kOk);
    EXPECT_EQ(b.document(), Doc::Ninguno);
    EXPECT_EQ(b.lastCoupon(), 1);
    EXPECT_EQ(b.dayTotals().cancelados, 1);

    EXPECT_EQ(b.Bematech_FI_AbreComprobanteDeVentaEx("30712345674", "ACME SA", "SAN MARTIN 100"), kOk);
    sell(b, "1", "1000");
    // Unlike an item price, a payment is written with its decimal point. The item costs 10.00 and
    // the card covers 4.00, so the closing books the remaining 6.00 under "Dinero".
    EXPECT_EQ(b.Bematech_FI_EfectuaFormaPago("Tarjeta", "4.00"), kOk);
    EXPECT_EQ(b.Bematech_FI_CierraCuponReducido("Dinero", "Gracias"), kOk);
    EXPECT_TRUE(b.paper().lines().contains(VirtualBematech::paperLine("Dinero", "6.00")));
    // Vouchers have a counter of their own: this one is number 1 and the coupon counter stays
    // where the cancelled receipt left it.
    EXPECT_EQ(b.lastVoucher(), 1);
    EXPECT_EQ(b.lastCoupon(), 1);

    // The reduction is accepted only because the voucher has been closed. Its sales total is the
    // voucher's 10.00, as the cancelled receipt adds nothing.
    EXPECT_EQ(b.Bematech_FI_ReduccionZ("21/12/2026", "20:00:00"), kOk);
    EXPECT_TRUE(b.paper().lines().contains("21/12/2026 20:00:00"));
    EXPECT_TRUE(b.paper().lines().contains(VirtualBematech::paperLine("TOTAL VENTAS", "10.00")));
    EXPECT_EQ(b.zNumber(), 1);
}

TEST(VirtualBematech, InjectedFailureReturnsItsCodeAndPrintsNothing)
{
    VirtualBematech b;
    b.Bematech_FI_AbreCupon("");
    // The 1 limits the failure to a single sale, and the last argument is the code handed back to
    // the caller. The second sale below therefore goes through.
    b.failures().failOn("Bematech_FI_VendeArticulo", 1, "colgada", kImpresoraDesconectada);
    const int lines = b.paper().lines().size();
    EXPECT_EQ(sell(b, "1", "100"), kImpresoraDesconectada);
    EXPECT_EQ(b.paper().lines().size(), lines);
    // The failed sale registers no item but leaves the receipt open, so selling again needs no new
    // opening.
    EXPECT_EQ(b.items(), 0);
    EXPECT_TRUE(b.journal().entries().back().failed);
    EXPECT_EQ(sell(b, "1", "100"), kOk);
    EXPECT_EQ(b.items(), 1);
}
