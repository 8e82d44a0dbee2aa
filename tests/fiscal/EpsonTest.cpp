// The virtual Epson printer: one control object per document over one printer, its refusals, the
// cancellation, counters and injected failures.

#include "FiscalTestUtil.h"
#include "fiscal/VirtualEpson.h"

#include <functional>
#include <gtest/gtest.h>

using fiscal::EpsonControl;
using fiscal::VirtualEpsonPrinter;
using Doc = VirtualEpsonPrinter::Documento;

namespace {
// Only the letter varies; the remaining fields are a fixed customer that the invoice tests share.
// A refusal comes out as an exception, since there is no result to look at.
void openInvoice(EpsonControl& e, const QString& letter)
{
    e.AbrirFactura("T", "C", letter, "1", "F", "17", "I", "I", "ACME SA", "", "CUIT", "30712345674", "N",
        "SAN MARTIN 100", "", "", ".", "", "C");
}
} // namespace

TEST(VirtualEpson, TicketSaleIsJournaledAndPrinted)
{
    auto printer = VirtualEpsonPrinter::create();
    auto e = printer->createObject();
    e->setNumeroPuerto(1);
    e->setVelocidad("9600");
    e->setHabilitado(true);
    e->AbrirTicket("C");
    e->setHabilitado(true);
    // Numeric fields are digits with implied decimals, three for the quantity and two for the
    // price: "2000" is 2.000 units and "150" is 1.50, which makes 3.00. The payment "500" is 5.00,
    // hence the change of 2.00 checked below.
    e->ItemTicket("COCA COLA", "2000", "150", "2100", "M", "1", "0", "0");
    e->PagoTicket("TOTAL pago en efectivo", "500", "T");
    e->AbrirCajon("1");
    // The ticket number is not taken at the opening: the counter moves from 0 to 1 when the ticket
    // is closed.
    EXPECT_EQ(printer->ultimoTicket(), 0);
    e->CerrarTicket();

    // Creating the object and setting its properties are journaled as well, properties in the form
    // "Name := value". The repeated Habilitado is kept as a second entry.
    EXPECT_EQ(printer->journal().sent(),
        (QStringList{"CreateObject()", "NumeroPuerto := 1", "Velocidad := \"9600\"", "Habilitado := true",
            "AbrirTicket(\"C\")", "Habilitado := true",
            "ItemTicket(\"COCA COLA\", \"2000\", \"150\", \"2100\", \"M\", \"1\", \"0\", \"0\")",
            "PagoTicket(\"TOTAL pago en efectivo\", \"500\", \"T\")", "AbrirCajon(\"1\")", "CerrarTicket()"}));
    const QStringList paper = printer->paper().lines();
    EXPECT_TRUE(paperHas(paper, "TIQUE") && paperHas(paper, "Nro. 00000001"));
    EXPECT_TRUE(paperHas(paper, "COCA COLA"));
    EXPECT_TRUE(paper.contains(VirtualEpsonPrinter::paperLine("TOTAL", "3.00")));
    EXPECT_TRUE(paper.contains(VirtualEpsonPrinter::paperLine("SU VUELTO", "2.00")));
    EXPECT_EQ(printer->ultimoTicket(), 1);
    EXPECT_EQ(printer->drawerOpenings(), 1);
    EXPECT_EQ(printer->document(), Doc::Ninguno);
}

TEST(VirtualEpson, InvoicesCountPerLetterAndInvoiceAPricesAreNet)
{
    auto printer = VirtualEpsonPrinter::create();
    auto e = printer->createObject();
    openInvoice(*e, "A");
    e->ItemFactura("ITEM", "1000", "81", "2100", "M", "1", "0", "", "", "", "0", "0");
    // On an A invoice the price is net and the 21 % of "2100" is added: 0.81 × 1.21 = 0.9801. The
    // small tolerance allows for floating-point rounding.
    EXPECT_NEAR(printer->total(), 0.9801, 1e-9);
    e->CerrarFactura("T", "A", "TOTAL");
    openInvoice(*e, "B");
    e->ItemFactura("ITEM", "3000", "250", "2100", "M", "1", "0", "", "", "", "0", "0");
    // On a B invoice the price already includes the tax, so 3 × 2.50 stays 7.50.
    EXPECT_NEAR(printer->total(), 7.5, 1e-9);
    e->PagoFactura("TOTAL pago en efectivo", "750", "T");
    e->CerrarFactura("T", "B", "TOTAL");
    // Each letter is numbered separately, so both stand at 1 while the day's total counts two
    // invoices.
    EXPECT_EQ(printer->lastInvoiceA(), 1);
    EXPECT_EQ(printer->lastInvoiceB(), 1);
    EXPECT_EQ(printer->dayTotals().facturas, 2);
    EXPECT_TRUE(paperHas(printer->paper().lines(), "ACME SA"));
}

TEST(VirtualEpson, RefusesWhatARealOneRefuses)
{
    using Step = std::function<void(EpsonControl&)>;
    // The steps return nothing, because a refusal is raised as an exception and its message is
    // what the rows compare.
    const Step nothing = [](EpsonControl&) {};
    const Step ticket = [](EpsonControl& e) { e.AbrirTicket("C"); };
    // This step prepares some rows and is itself the refused call in the row that opens an invoice
    // over a ticket.
    const Step invoiceA = [](EpsonControl& e) { openInvoice(e, "A"); };
    const struct {
        const char* what;
        Step before;
        Step call;
        const char* message;
    } cases[] = {
        {"close with nothing open", nothing, [](EpsonControl& e) { e.CerrarTicket(); }, "No hay un ticket abierto"},
        {"invoice close with nothing open", nothing, [](EpsonControl& e) { e.CerrarFactura("T", "A", "TOTAL"); },
            "No hay una factura abierta"},
        {"item with nothing open", nothing,
            [](EpsonControl& e) { e.ItemTicket("X", "1000", "100", "2100", "M", "1", "0", "0"); },
            "No hay un ticket abierto"},
        {"payment with nothing open", nothing, [](EpsonControl& e) { e.PagoTicket("TOTAL", "100", "T"); },
            "No hay un ticket abierto"},
        {"second opening", ticket, [](EpsonControl& e) { e.AbrirTicket("C"); }, "Ya hay un comprobante abierto"},
        {"invoice while a ticket is open", ticket, invoiceA, "Ya hay un comprobante abierto"},
        {"ticket item in an invoice", invoiceA,
            [](EpsonControl& e) { e.ItemTicket("X", "1000", "100", "2100", "M", "1", "0", "0"); },
            "No hay un ticket abierto"},
        {"grouped quantity", ticket,
            [](EpsonControl& e) { e.ItemTicket("X", "1.000", "100", "2100", "M", "1", "0", "0"); },
            "Campo numérico inválido: \"1.000\""},
        {"exponent price", ticket,
            [](EpsonControl& e) { e.ItemTicket("X", "1000", "1E+04", "2100", "M", "1", "0", "0"); },
            "Campo numérico inválido: \"1E+04\""},
        {"unknown payment kind", ticket, [](EpsonControl& e) { e.PagoTicket("TOTAL", "100", "X"); },
            "Tipo de pago inválido"},
        {"close naming another letter", invoiceA, [](EpsonControl& e) { e.CerrarFactura("T", "B", "TOTAL"); },
            "Letra de factura incorrecta"},
        {"invoice letter C", nothing, [](EpsonControl& e) { openInvoice(e, "C"); }, "Letra de factura inválida"},
        {"closing with a ticket open", ticket, [](EpsonControl& e) { e.CierreJornada("Z", "P"); },
            "Hay un comprobante abierto"},
        {"unknown closing", nothing, [](EpsonControl& e) { e.CierreJornada("Q", "P"); }, "Tipo de cierre inválido"},
        {"item after cancellation",
            [](EpsonControl& e) {
                e.AbrirTicket("C");
                // A payment of kind "C" cancels the ticket without closing it. The document stays
                // open, which is why the item is refused as cancelled and not for lack of a
                // ticket.
                e.PagoTicket("CANCELADO", "0", "C");
            },
            [](EpsonControl& e) { e.ItemTicket("X", "1000", "100", "2100", "M", "1", "0", "0"); },
            "El comprobante está cancelado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto printer = VirtualEpsonPrinter::create();
        auto e = printer->createObject();
        c.before(*e);
        // Document and total are noted after the preparing step, so they show the effect of the
        // refused call alone.
        const Doc before = printer->document();
        const double total = printer->total();
        EXPECT_EQ(errorOf([&] { c.call(*e); }), QString::fromUtf8(c.message));
        // The refused call is journaled too, as the last entry and marked as failed.
        EXPECT_TRUE(printer->journal().entries().back().failed);
        EXPECT_EQ(printer->document(), before);
        // Exact equality is right for these doubles, because a refused call must leave the stored
        // total untouched, not merely close to it.
        EXPECT_EQ(printer->total(), total);
    }
}

TEST(VirtualEpson, CancelledDocumentsCloseWhateverTheTexts)
{
    auto printer = VirtualEpsonPrinter::create();
    auto e = printer->createObject();
    openInvoice(*e, "B");
    e->ItemFactura("ITEM", "1000", "300", "2100", "M", "1", "0", "", "", "", "0", "0");
    e->PagoFactura("CANCELADO", "300", "C");
    // The letter position holds "300" here, not "B". On an invoice that is not cancelled, a letter
    // other than its own is refused, so this closing works only because the payment of kind "C"
    // came first.
    e->CerrarFactura("CANCELADO", "300", "C"); // the till's cancel passes these
    EXPECT_EQ(printer->document(), Doc::Ninguno);

    e->AbrirTicket("C");
    e->PagoTicket("CANCELADO", "0", "C");
    e->CerrarTicket();

    EXPECT_EQ(printer->dayTotals().cancelados, 2);
    // Cancelled documents add nothing to the day's sales, not even the invoice that had an item of
    // 3.00. They do use up their numbers, as the two counters below show.
    EXPECT_EQ(printer->dayTotals().ventas, 0);
    EXPECT_EQ(printer->lastInvoiceB(), 1);
    EXPECT_EQ(printer->ultimoTicket(), 1);
    EXPECT_TRUE(printer->paper().lines().contains("*** COMPROBANTE CANCELADO ***"));
}

TEST(VirtualEpson, ObjectsShareThePrinterButKeepTheirOwnSettings)
{
    auto printer = VirtualEpsonPrinter::create();
    auto first = printer->createObject();
    first->setNumeroPuerto(2);
    first->AbrirTicket("C");
    auto second = printer->createObject();
    // The open document belongs to the printer, not to the object that opened it, so a new object
    // finds the ticket already there.
    EXPECT_EQ(errorOf([&] { second->AbrirTicket("C"); }), "Ya hay un comprobante abierto");
    // For the same reason the second object can sell on the first one's ticket and close it, and
    // that counts as one ticket.
    second->ItemTicket("X", "1000", "100", "2100", "M", "1", "0", "0");
    second->CerrarTicket();
    EXPECT_EQ(printer->ultimoTicket(), 1);
    EXPECT_EQ(printer->objectsCreated(), 2);
    // createObject() hands back the general interface, so the port is read through the virtual
    // class. The cast is unchecked and relies on the object coming from a virtual printer.
    EXPECT_EQ(static_cast<fiscal::VirtualEpson&>(*first).numeroPuerto(), 2);
    // The second object starts with port 1, although the first had been set to 2 before it was
    // created.
    EXPECT_EQ(static_cast<fiscal::VirtualEpson&>(*second).numeroPuerto(), 1);
}

TEST(VirtualEpson, InjectedFailuresRaiseAndLeaveTheRestUnsent)
{
    auto printer = VirtualEpsonPrinter::create();
    printer->failures().failOn("CreateObject", 1, "No se pudo crear el objeto");
    EXPECT_EQ(errorOf([&] { printer->createObject(); }), "No se pudo crear el objeto");
    // A creation that fails is not counted as an object.
    EXPECT_EQ(printer->objectsCreated(), 0);

    auto e = printer->createObject();
    // With only a name given, the failure carries the default message that is compared below.
    printer->failures().failOn("ItemTicket");
    // The creations made so far, the failed one included, are journaled; clearing them leaves just
    // the calls of the sale to compare.
    printer->journal().clear();
    // The exception leaves the lambda at ItemTicket, so the payment is never sent and the journal
    // ends with the failed item.
    EXPECT_EQ(errorOf([&] {
        e->AbrirTicket("C");
        e->ItemTicket("X", "1000", "100", "2100", "M", "1", "0", "0");
        e->PagoTicket("TOTAL", "100", "T");
    }),
        fiscal::FailurePlan::defaultMessage());
    EXPECT_EQ(printer->journal().names(), (QStringList{"AbrirTicket", "ItemTicket"}));
    EXPECT_TRUE(printer->journal().entries().back().failed);
    EXPECT_EQ(printer->total(), 0);
    // A failure in the middle of a sale closes nothing: the ticket stays open with a total of 0,
    // and whoever handles the error still has to end it.
    EXPECT_EQ(printer->document(), Doc::Ticket);
}
