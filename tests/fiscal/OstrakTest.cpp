// The virtual Ostrak printer: a sale as the till sends it, what it refuses, counters, lines, reports,
// injected failures and the state kept across restarts.

#include "FiscalTestUtil.h"
#include "fiscal/VirtualOstrak.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using fiscal::TOSTRAK;
using fiscal::VirtualOstrak;
using Doc = VirtualOstrak::Documento;

namespace {
// A line set to this single character counts as emptied: it reads back as nullopt and takes no
// room on the paper. It is the same character that printers::emptyLineText() returns.
const QString kBorrar(QChar(0x7F));

// The ticket opening of the till for kind 0, as it reaches the control.
void openTicket(TOSTRAK& o)
{
    // The order and number of these nine calls matter to the tests below. The journal test
    // compares them one by one, and the injected failures count on setPrecioBase being the third
    // call, the second FijarLineaEncabezado the fifth and AbrirDocumentoFiscal the ninth. A call
    // added or moved here changes those expectations.
    o.setImpuestoInternoFijo(true);
    o.setkIVA(false);
    o.setPrecioBase(false);
    o.FijarLineaEncabezado(10, kBorrar);
    o.FijarLineaEncabezado(11, kBorrar);
    // The port has to be set before IniciarImpresora, which opens it and raises an error when it
    // cannot, as with port 0.
    o.setPuerto(1);
    o.setModelo(9);
    o.IniciarImpresora();
    o.AbrirDocumentoFiscal('T');
}

// The shortest complete sale: one unit at 21 % tax, closed without a payment. It leaves out the
// settings and IniciarImpresora, which the virtual printer does not need before it opens a ticket.
// No document may be open when it is called, or the opening is refused.
void sellOne(TOSTRAK& o, double price)
{
    o.AbrirDocumentoFiscal('T');
    o.ImprimirArticulo("ITEM", 1, price, 21, 0);
    o.CerrarDocumentoFiscal();
}
} // namespace

TEST(VirtualOstrak, TicketSaleIsJournaledAndPrinted)
{
    VirtualOstrak o;
    o.FijarLineaEncabezado(1, "SUPER LA ESQUINA");
    o.FijarLineaEncabezado(12, "*** FACTURA COBRADA ***");
    // Drops the two line settings above from the journal, so that the expected list starts with
    // the opening of the ticket. The lines themselves stay set in the printer and are printed
    // later.
    o.journal().clear();

    EXPECT_EQ(o.EstadoControlador(), VirtualOstrak::kLibre);
    openTicket(o);
    EXPECT_EQ(o.EstadoControlador(), TOSTRAK::kDocumentoFiscalAbierto);
    EXPECT_EQ(o.DescripcionEstado(), "Tique abierto");
    o.ImprimirArticulo("COCA COLA 1.5L", 2, 1.5, 21, 0);
    o.ImprimirSubtotal(true);
    o.ImprimirPago("ENTREGA", 5);
    // The number is counted at the close: an open ticket still leaves the last number at 0, and it
    // becomes 1 after CerrarDocumentoFiscal.
    EXPECT_EQ(o.UltimoTicket(), 0);
    o.CerrarDocumentoFiscal();
    o.AbrirCajonDinero();

    // sent() holds method calls and property writes in order, without the reads made in between.
    // Those reads are found in lines(), written as name -> value, which is why the first entry
    // there is the EstadoControlador read made before the opening.
    EXPECT_EQ(o.journal().sent(),
        (QStringList{"ImpuestoInternoFijo := true", "kIVA := false", "PrecioBase := false",
            "FijarLineaEncabezado(10, \"\\x7F\")", "FijarLineaEncabezado(11, \"\\x7F\")", "Puerto := 1", "Modelo := 9",
            "IniciarImpresora()", "AbrirDocumentoFiscal('T')", "ImprimirArticulo(\"COCA COLA 1.5L\", 2, 1.5, 21, 0)",
            "ImprimirSubtotal(true)", "ImprimirPago(\"ENTREGA\", 5)", "CerrarDocumentoFiscal()", "AbrirCajonDinero()"}));
    EXPECT_EQ(o.journal().lines().first(), "EstadoControlador -> 0");
    EXPECT_TRUE(o.journal().lines().contains("DescripcionEstado -> \"Tique abierto\""));

    const QStringList paper = o.paper().lines();
    ASSERT_FALSE(paper.isEmpty());
    EXPECT_EQ(paper.first(), "SUPER LA ESQUINA");
    EXPECT_TRUE(paperHas(paper, "TIQUE") && paperHas(paper, "Nro. 00000001"));
    EXPECT_TRUE(paperHas(paper, "COCA COLA 1.5L"));
    // 2 units at 1.50 make a total of 3.00; the payment of 5.00 then leaves 2.00 as change.
    // paperLine builds the full row, so its layout is compared along with the amount.
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("ENTREGA", "5.00")));
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("TOTAL", "3.00")));
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("SU VUELTO", "2.00")));
    EXPECT_TRUE(paper.contains("*** FACTURA COBRADA ***"));

    EXPECT_EQ(o.UltimoTicket(), 1);
    EXPECT_EQ(o.document(), Doc::Ninguno);
    EXPECT_EQ(o.drawerOpenings(), 1);
    EXPECT_EQ(o.modelo(), 9);
    EXPECT_TRUE(o.impuestoInternoFijo());
}

// One refused call. before brings a new printer to the state the case needs and must succeed; call
// must then raise message and be journaled under call_name. what only labels a failing case in the
// test output.
struct Refusal {
    const char* what;
    std::function<void(TOSTRAK&)> before;
    std::function<void(TOSTRAK&)> call;
    const char* call_name;
    const char* message;
};

TEST(VirtualOstrak, RefusesWhatARealOneRefuses)
{
    const auto nothing = [](TOSTRAK&) {};
    const auto ticket = [](TOSTRAK& o) { o.AbrirDocumentoFiscal('T'); };
    const auto nonFiscal = [](TOSTRAK& o) { o.AbrirDocumentoNoFiscal(); };
    // The starting state decides which check answers. Zero quantity, for instance, needs an open
    // ticket, because with nothing open ImprimirArticulo is refused for the missing document
    // before the quantity matters. A new case needs a state in which only the intended rule is
    // broken.
    const std::vector<Refusal> cases{
        {"close with nothing open", nothing, [](TOSTRAK& o) { o.CerrarDocumentoFiscal(); }, "CerrarDocumentoFiscal",
            "No hay un documento fiscal abierto"},
        {"item with nothing open", nothing, [](TOSTRAK& o) { o.ImprimirArticulo("X", 1, 1, 21, 0); },
            "ImprimirArticulo", "No hay un documento fiscal abierto"},
        {"payment with nothing open", nothing, [](TOSTRAK& o) { o.ImprimirPago("ENTREGA", 1); }, "ImprimirPago",
            "No hay un documento fiscal abierto"},
        {"adjustment with nothing open", nothing, [](TOSTRAK& o) { o.AjusteGeneral("VALE ENVASES", 1, true); },
            "AjusteGeneral", "No hay un documento fiscal abierto"},
        {"second opening", ticket, [](TOSTRAK& o) { o.AbrirDocumentoFiscal('T'); }, "AbrirDocumentoFiscal",
            "Ya hay un documento abierto"},
        {"non-fiscal inside a ticket", ticket, [](TOSTRAK& o) { o.AbrirDocumentoNoFiscal(); },
            "AbrirDocumentoNoFiscal", "Ya hay un documento abierto"},
        {"invoice A without buyer", nothing, [](TOSTRAK& o) { o.AbrirDocumentoFiscal('A'); }, "AbrirDocumentoFiscal",
            "Faltan los datos del comprador"},
        {"unknown document code", nothing, [](TOSTRAK& o) { o.AbrirDocumentoFiscal('X'); }, "AbrirDocumentoFiscal",
            "Código de documento inválido"},
        {"buyer data while a ticket is open", ticket,
            [](TOSTRAK& o) { o.EnviarDatosCliente("JUAN", "20123456786", 'C', 'I'); }, "EnviarDatosCliente",
            "Ya hay un documento abierto"},
        {"zero quantity", ticket, [](TOSTRAK& o) { o.ImprimirArticulo("X", 0, 1, 21, 0); }, "ImprimirArticulo",
            "Cantidad inválida"},
        {"last-item adjustment with no item", ticket, [](TOSTRAK& o) { o.AjusteUltimoArticulo("Bonif.", 1, true); },
            "AjusteUltimoArticulo", "No hay un artículo para ajustar"},
        {"non-fiscal text in a ticket", ticket, [](TOSTRAK& o) { o.ImprimirTextoNoFiscal("HOLA"); },
            "ImprimirTextoNoFiscal", "No hay un documento no fiscal abierto"},
        {"fiscal close of a non-fiscal document", nonFiscal, [](TOSTRAK& o) { o.CerrarDocumentoFiscal(); },
            "CerrarDocumentoFiscal", "No hay un documento fiscal abierto"},
        {"non-fiscal close with nothing open", nothing, [](TOSTRAK& o) { o.CerrarDocumentoNoFiscal(); },
            "CerrarDocumentoNoFiscal", "No hay un documento no fiscal abierto"},
        {"homologated close with nothing open", nothing, [](TOSTRAK& o) { o.CerrarDocumentoHomologado(); },
            "CerrarDocumentoHomologado", "No hay un documento homologado abierto"},
        {"cancel with nothing open", nothing, [](TOSTRAK& o) { o.CancelarDocumento(); }, "CancelarDocumento",
            "No hay un documento abierto"},
        {"Z report with a ticket open", ticket, [](TOSTRAK& o) { o.InformeCierreZ(); }, "InformeCierreZ",
            "Ya hay un documento abierto"},
        {"header line 5", nothing, [](TOSTRAK& o) { o.FijarLineaEncabezado(5, "X"); }, "FijarLineaEncabezado",
            "Número de línea inválido"},
        {"start on port 0", [](TOSTRAK& o) { o.setPuerto(0); }, [](TOSTRAK& o) { o.IniciarImpresora(); },
            "IniciarImpresora", "No se pudo abrir el puerto COM0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualOstrak o;
        c.before(o);
        // Taken after before has run, since an opened ticket already changes the document and may
        // have printed. The comparison below then shows that the refused call itself changed
        // neither.
        const Doc docBefore = o.document();
        const QStringList paperBefore = o.paper().lines();
        EXPECT_EQ(errorOf([&] { c.call(o); }), QString::fromUtf8(c.message));
        ASSERT_FALSE(o.journal().isEmpty());
        // The entry is examined before DescripcionEstado is read, because property reads are
        // journaled too and would become the last entry.
        const auto& last = o.journal().entries().back();
        EXPECT_EQ(last.name, c.call_name);
        EXPECT_TRUE(last.failed);
        EXPECT_EQ(o.document(), docBefore);
        EXPECT_EQ(o.paper().lines(), paperBefore);
        EXPECT_EQ(o.DescripcionEstado(), QString::fromUtf8(c.message));
        EXPECT_EQ(o.UltimoTicket(), 0);
    }
}

TEST(VirtualOstrak, CountersAdvanceOnCloseAndFeedTheReadProperties)
{
    VirtualOstrak o;
    // The order is tickets, A invoices, B invoices, as the next closes show: 10 becomes 11, 20
    // becomes 21 and 30 becomes 31.
    o.setCounters(10, 20, 30);

    sellOne(o, 1);
    EXPECT_EQ(o.UltimoTicket(), 11);
    // UltimaFactura gives the number of the last invoice closed, A or B, and not a starting
    // counter. It is therefore 0 until the first invoice, even with the counters set to 20 and 30.
    EXPECT_EQ(o.UltimaFactura(), 0);

    // Buyer data must come before the opening: an A invoice is refused without them, and they are
    // refused once a document is open.
    o.EnviarDatosCliente("ACME SA", "30712345674", 'C', 'I');
    o.AbrirDocumentoFiscal('A');
    o.ImprimirArticulo("ITEM", 1, 10, 21, 0);
    o.CerrarDocumentoFiscal();
    EXPECT_EQ(o.UltimaFactura(), 21);

    o.AbrirDocumentoFiscal('B'); // a final consumer needs no buyer data
    o.CerrarDocumentoFiscal();
    EXPECT_EQ(o.UltimaFactura(), 31);
    EXPECT_EQ(o.lastInvoiceA(), 21);

    // A cancelled ticket was printed with its number, so the number is used up.
    o.AbrirDocumentoFiscal('T');
    o.CancelarDocumento();
    EXPECT_EQ(o.UltimoTicket(), 12);

    // Buyer data serve one invoice only.
    EXPECT_EQ(errorOf([&] { o.AbrirDocumentoFiscal('A'); }), "Faltan los datos del comprador");

    // Non-fiscal and homologated documents leave the fiscal counters alone.
    o.AbrirDocumentoNoFiscal();
    EXPECT_EQ(o.EstadoControlador(), VirtualOstrak::kNoFiscalAbierto);
    o.ImprimirTextoNoFiscal("__________   PRESUPUESTO   __________");
    o.CerrarDocumentoNoFiscal();
    o.AbrirDocumentoHomologado('x');
    EXPECT_EQ(o.EstadoControlador(), VirtualOstrak::kHomologadoAbierto);
    // The refused close leaves the homologated document open, so the item and the proper close
    // below still work.
    EXPECT_FALSE(errorOf([&] { o.CerrarDocumentoFiscal(); }).isEmpty());
    o.ImprimirArticuloHomologado("REMITO ITEM", 3);
    o.CerrarDocumentoHomologado();
    EXPECT_EQ(o.UltimoTicket(), 12);
    EXPECT_EQ(o.UltimaFactura(), 31);
    EXPECT_TRUE(o.paper().lines().contains("__________   PRESUPUESTO   __________"));
}

TEST(VirtualOstrak, HeaderAndTrailerLinesAndTheEmptyingCharacter)
{
    VirtualOstrak o;
    for (int n = 1; n <= 4; ++n)
        o.FijarLineaEncabezado(n, QStringLiteral("CABECERA %1").arg(n));
    o.FijarLineaEncabezado(10, "CHEQUE 123");
    o.FijarLineaEncabezado(11, "TARJETA 50.00");
    o.FijarLineaEncabezado(3, kBorrar);
    o.FijarLineaEncabezado(10, kBorrar);
    EXPECT_EQ(o.line(3), std::nullopt);
    EXPECT_EQ(o.line(10), std::nullopt);
    EXPECT_EQ(o.line(11), QString("TARJETA 50.00"));

    o.paper().clear();
    sellOne(o, 2);
    const QStringList paper = o.paper().lines();
    // An emptied header line leaves no blank row: CABECERA 4 comes directly after CABECERA 2.
    EXPECT_EQ(paper.mid(0, 3), (QStringList{"CABECERA 1", "CABECERA 2", "CABECERA 4"}));
    EXPECT_TRUE(paper.contains("TARJETA 50.00"));
    EXPECT_FALSE(paperHas(paper, "CHEQUE") || paperHas(paper, "CABECERA 3") || paperHas(paper, kBorrar));
    // Trailer lines follow the total.
    EXPECT_GT(paper.indexOf("TARJETA 50.00"), paper.indexOf(VirtualOstrak::paperLine("TOTAL", "2.00")));
}

TEST(VirtualOstrak, ShiftAndDayReportsTotalAndReset)
{
    VirtualOstrak o;
    sellOne(o, 3);
    sellOne(o, 2);
    // Cancelled without an item, so it adds to the count of cancelled tickets but not to the two
    // tickets sold or their total.
    o.AbrirDocumentoFiscal('T');
    o.CancelarDocumento();

    o.paper().clear();
    o.InformeCierreX();
    QStringList paper = o.paper().lines();
    EXPECT_TRUE(paperHas(paper, "INFORME X"));
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("TIQUES", "2")));
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("CANCELADOS", "1")));
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("TOTAL VENTAS", "5.00")));
    // Prices include the tax, so the tax is taken out of the total: 5.00 - 5.00 / 1.21 = 0.8678,
    // printed as 0.87.
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("TOTAL IVA", "0.87")));
    EXPECT_EQ(o.shiftTotals().tickets, 0); // a new shift starts
    EXPECT_EQ(o.dayTotals().tickets, 2);

    // One sale after the X report tells shift and day apart. The new shift holds only this ticket,
    // while the Z report must show the whole day: 3 tickets and 3 + 2 + 1 = 6.00.
    sellOne(o, 1);
    o.paper().clear();
    o.InformeCierreZ();
    paper = o.paper().lines();
    EXPECT_TRUE(paperHas(paper, "CIERRE Z") && paperHas(paper, "Nro. 0001"));
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("TIQUES", "3")));
    EXPECT_TRUE(paper.contains(VirtualOstrak::paperLine("TOTAL VENTAS", "6.00")));
    EXPECT_EQ(o.dayTotals().tickets, 0);
    EXPECT_EQ(o.zNumber(), 1);
}

TEST(VirtualOstrak, InjectedFailureEndsTheSequenceAndChangesNothing)
{
    // plan sets the failure before the first call. sentBeforeFailure is the number of calls of
    // openTicket that succeed ahead of failedCall.
    struct Case {
        const char* what;
        std::function<void(VirtualOstrak&)> plan;
        int sentBeforeFailure;
        const char* failedCall;
    };
    // failOn counts the calls of one name, failAtCall counts calls of whatever name. The second
    // FijarLineaEncabezado is the fifth call of openTicket, so 4 succeed before it; the third call
    // is setPrecioBase, with 2 before it.
    const std::vector<Case> cases{
        {"by name", [](VirtualOstrak& o) { o.failures().failOn("AbrirDocumentoFiscal", 1, "Impresora sin papel"); }, 8,
            "AbrirDocumentoFiscal"},
        {"second call of a name",
            [](VirtualOstrak& o) { o.failures().failOn("FijarLineaEncabezado", 2, "Impresora sin papel"); }, 4,
            "FijarLineaEncabezado"},
        {"third call", [](VirtualOstrak& o) { o.failures().failAtCall(3, "Impresora sin papel"); }, 2, "PrecioBase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualOstrak o;
        c.plan(o);
        // The exception leaves openTicket at the failed call, so the item after it is not reached.
        // It would otherwise show up in the journal count below.
        EXPECT_EQ(errorOf([&] {
            openTicket(o);
            o.ImprimirArticulo("NO LLEGA", 1, 1, 21, 0);
        }),
            "Impresora sin papel");
        const auto& entries = o.journal().entries();
        // One more than the successes, because the failed call is journaled as well. The count
        // works only while openTicket reads no properties, as reads also make entries.
        ASSERT_EQ(int(entries.size()), c.sentBeforeFailure + 1);
        EXPECT_EQ(entries.back().name, c.failedCall);
        EXPECT_TRUE(entries.back().failed);
        EXPECT_EQ(o.document(), Doc::Ninguno);
        EXPECT_EQ(o.DescripcionEstado(), "Impresora sin papel");
        // The failure is spent: the printer answers again.
        o.CancelarPendientes();
        // The same sequence passes the point of failure this time, which shows that a planned
        // failure is raised once and not at each later match.
        openTicket(o);
        EXPECT_EQ(o.document(), Doc::Ticket);
    }
}

TEST(VirtualOstrak, PendingDocumentCancelledAndSubtotalWithNothingOpen)
{
    VirtualOstrak o;
    o.AbrirDocumentoFiscal('T');
    o.ImprimirArticulo("ITEM", 1, 4, 21, 0);
    // With a ticket open this acts as a cancellation: the document is closed and counted in the
    // day's cancelled tickets. With nothing open it does nothing, unlike CancelarDocumento, which
    // raises an error.
    o.CancelarPendientes();
    EXPECT_EQ(o.document(), Doc::Ninguno);
    EXPECT_EQ(o.dayTotals().cancelados, 1);
    o.CancelarPendientes(); // nothing pending: no failure

    // The till asks for the subtotal after the close, before it reads the number of the sale.
    sellOne(o, 1);
    const int printed = o.paper().lines().size();
    // With nothing open, ImprimirSubtotal neither fails nor prints, while items, payments and
    // adjustments are refused in that state.
    o.ImprimirSubtotal(true);
    EXPECT_EQ(o.paper().lines().size(), printed);
    // The cancelled ticket took number 1, so the sale after it is number 2.
    EXPECT_EQ(o.UltimoTicket(), 2);
}

TEST(VirtualOstrak, StateFileKeepsCountersAndLinesAcrossRestarts)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("estado.json");
    {
        VirtualOstrak o;
        // Set before the first sale, so that the header line and both sales are kept in the file.
        // The inner block then destroys this printer before the second one opens the same file.
        o.setStateFile(state);
        o.FijarLineaEncabezado(1, "SUPER LA ESQUINA");
        sellOne(o, 2);
        sellOne(o, 3);
    }
    VirtualOstrak again;
    // Naming an existing file also loads it: the counters, lines and day totals are there without
    // a further call.
    again.setStateFile(state);
    EXPECT_EQ(again.UltimoTicket(), 2);
    EXPECT_EQ(again.line(1), QString("SUPER LA ESQUINA"));
    EXPECT_DOUBLE_EQ(again.dayTotals().ventas, 5.0);
    sellOne(again, 1);
    // Numbering goes on from the loaded counter, 2 to 3, so a restart does not repeat a ticket
    // number.
    EXPECT_EQ(again.UltimoTicket(), 3);
}
