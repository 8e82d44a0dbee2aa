/*
 * Drives the Ostrak control through a sale: opening, items, adjustments, payment and close, plus
 * slips and closings. The document letter steers most steps: "P" is a quote printed as non-fiscal
 * text, "R" a delivery note, and other letters take the fiscal calls. Whether a fiscal document is
 * open is asked of the printer and not remembered here. The payment and close methods turn a
 * FiscalError into a PrintOutcome, while the other methods let it pass to the caller.
 */
#include "printers/OstrakDocument.h"

#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "printers/OstrakLines.h"
#include "printers/PrinterNumbers.h"

#include <cmath>

namespace printers {

namespace {
const QString kBonif = QStringLiteral("Bonif.");
// Compares in whole cents, so a remainder below half a cent counts as no discount: 0.004 rounds to
// 0 and gives false, 0.006 rounds to 1 and gives true.
bool hasDiscount(const DocumentItem& item) { return std::llround(item.descuento * 100) != 0; }
QString amount(double v) { return fixedText(v, 2); }
} // namespace

fiscal::TOSTRAK& OstrakDocument::ostrak() const { return fiscal::PrinterProvider::instance().ostrak(); }

// These settings belong to the control and not to this object, so they are set again at the
// openings and before each printed item.
void OstrakDocument::itemProperties()
{
    auto& o = ostrak();
    o.setImpuestoInternoFijo(true);
    o.setkIVA(false);
    o.setPrecioBase(false);
}

// Asks the printer itself, so the answer holds even when another document object opened the
// ticket. Only an open fiscal document counts, not a quote or a delivery note.
bool OstrakDocument::documentOpen()
{
    return ostrak().EstadoControlador() == fiscal::TOSTRAK::kDocumentoFiscalAbierto;
}

void OstrakDocument::start()
{
    auto& o = ostrak();
    o.setPuerto(port());
    o.IniciarImpresora();
    // Needs the port and the initialisation above, since the cancel is sent to the printer.
    o.CancelarPendientes();
}

void OstrakDocument::openTicket(const std::function<void()>& startSale)
{
    // Leaves before startSale, so a second call during a sale neither resets the screen nor opens
    // another ticket.
    if (documentOpen())
        return;
    if (startSale)
        startSale();
    auto& o = ostrak();
    itemProperties();
    OstrakLines::send(o, OstrakLines::atOpening());
    o.setPuerto(port());
    // Without a code for this kind the control keeps the model it already has.
    if (auto model = ostrakModelCode(sw_.TipoImpresora, ModelPlace::TicketOpening))
        o.setModelo(*model);
    o.IniciarImpresora();
    o.AbrirDocumentoFiscal('T');
    status_ = o.DescripcionEstado();
}

// Readies the printer but opens nothing: the fiscal document starts in openInvoice(), once the
// buyer is known.
void OstrakDocument::prepareInvoice(const std::function<void()>& clearSale)
{
    if (documentOpen())
        return;
    if (clearSale)
        clearSale();
    auto& o = ostrak();
    OstrakLines::send(o, OstrakLines::atOpening());
    itemProperties();
    o.setPuerto(port());
    if (auto model = ostrakModelCode(sw_.TipoImpresora, ModelPlace::InvoiceOpening))
        o.setModelo(*model);
    o.IniciarImpresora();
}

void OstrakDocument::openInvoice(const DocumentBuyer& b)
{
    auto& o = ostrak();
    // The buyer's address goes out only with Checkdir ticked, otherwise as an empty text;
    // domicilio2 is not sent.
    const QString domicilio = sw_.Checkdir ? b.domicilio1 : QString();
    // Invoice B repeats the port, model and item settings and clears pending documents. Invoice A
    // skips this and relies on prepareInvoice() having run before.
    if (!b.facturaA) {
        o.setPuerto(port());
        if (auto model = ostrakModelCode(sw_.TipoImpresora, ModelPlace::InvoiceOpening))
            o.setModelo(*model);
        o.IniciarImpresora();
        o.CancelarPendientes();
        itemProperties();
    }
    o.EnviarDatosCliente(b.nombre, b.numero, b.facturaA ? 'C' : '2', b.facturaA ? 'I' : 'C', domicilio);
    status_ = o.DescripcionEstado();
    o.AbrirDocumentoFiscal(b.facturaA ? 'A' : 'B');
}

void OstrakDocument::openQuote()
{
    auto& o = ostrak();
    // Clears a document left pending before the non-fiscal one is opened.
    o.CancelarPendientes();
    o.AbrirDocumentoNoFiscal();
    o.ImprimirTextoNoFiscal(QStringLiteral("__________   PRESUPUESTO   __________"));
    o.ImprimirTextoNoFiscal(QString(37, QLatin1Char(' ')));
}

bool OstrakDocument::openDeliveryNote()
{
    ostrak().AbrirDocumentoHomologado('x');
    return true;
}

// The result is always an empty text, because a refusal by the printer arrives as a FiscalError
// and not as a returned message.
QString OstrakDocument::item(const QString& letra, const DocumentItem& item)
{
    // With CheckIMP off no item is sent, whatever the letter.
    if (!sw_.CheckIMP)
        return {};
    auto& o = ostrak();
    itemProperties();
    if (letra == QLatin1String("P")) {
        // Must follow the same switch as printsQuotes() and closeQuote(): with it off there is no
        // quote on the printer to add text to.
        if (sw_.CHK_IMP_PRESUP)
            o.ImprimirTextoNoFiscal(item.descripcion + QStringLiteral(" - ") + shortestText(item.cantidad)
                + QStringLiteral(" - ") + shortestText(item.precio));
    } else if (letra == QLatin1String("R")) {
        o.ImprimirArticuloHomologado(item.descripcion, item.cantidad);
    } else {
        o.ImprimirArticulo(item.descripcion, item.cantidad, item.precio, item.tasaIva, 0);
        // The same condition as the grid's "Bonif." line, so the ticket adds up to the grid.
        if (hasDiscount(item))
            o.AjusteUltimoArticulo(kBonif, item.descuento, true);
    }
    return {};
}

// The credit is quantity times unit price, so 2 units at 150 go as one line of 300. The letter
// plays no part, and a refusal comes as a FiscalError.
QString OstrakDocument::returnItem(const QString&, const ReturnItem& item)
{
    // A credit line of the whole amount at the article's rate; the other two amounts are not used.
    ostrak().LineaDevolucion(item.descripcion, item.cantidad * item.precio, item.tasaIva, 0, 0, true, 'B');
    return {};
}

bool OstrakDocument::generalAdjustment(const QString& text, double amount, bool discount)
{
    ostrak().AjusteGeneral(text, amount, discount);
    return true;
}

// True for a quote or delivery note means the sale may change although nothing is sent; false
// would tell the caller to leave the sale as it was.
bool OstrakDocument::adjustment(const QString& letra, const DocumentAdjustment& a)
{
    // Quotes and delivery notes are no fiscal documents: their lines carry no adjustment.
    if (letra == QLatin1String("P") || letra == QLatin1String("R"))
        return true;
    if (a.ultimoItem)
        ostrak().AjusteUltimoArticulo(a.texto, a.monto, a.descuento);
    else
        generalAdjustment(a.texto, a.monto, a.descuento);
    return true;
}

// A total of zero or less, as when returns equal or exceed the purchases, leaves the drawer shut.
void OstrakDocument::drawerAfterSale(double total)
{
    if (sw_.tienecajon && total > 0)
        ostrak().AbrirCajonDinero();
}

// A quote is a non-fiscal document on the printer: it is closed as one, never with the fiscal close.
void OstrakDocument::closeQuote(const QString& labTotal)
{
    if (!sw_.CHK_IMP_PRESUP)
        return; // nothing was opened on the printer
    auto& o = ostrak();
    o.ImprimirTextoNoFiscal(QStringLiteral("SON: $ ") + labTotal);
    o.CerrarDocumentoNoFiscal();
}

// Treats every letter but "R" as a quote, so callers must first check that the letter is "R" or
// "P".
void OstrakDocument::closeOther(const QString& letra, const QString& labTotal)
{
    if (letra == QLatin1String("R"))
        ostrak().CerrarDocumentoHomologado();
    else
        closeQuote(labTotal);
}

PrintOutcome OstrakDocument::payCashAndClose(const SaleClose& c)
{
    // Turns true right after the close, so the catch can tell a document still open on the printer
    // from one that only failed at the drawer.
    bool closed = false;
    try {
        auto& o = ostrak();
        if (c.letra == QLatin1String("R") || c.letra == QLatin1String("P")) {
            closeOther(c.letra, c.LabTOTAL);
        } else {
            o.ImprimirSubtotal(true);
            // Sends the cash tendered, not the total: 500 handed over for a sale of 420 goes as
            // 500.
            o.ImprimirPago(QStringLiteral("ENTREGA"), c.efectivo);
            o.CerrarDocumentoFiscal();
        }
        closed = true;
        drawerAfterSale(c.total);
        status_ = readyText();
    } catch (const fiscal::FiscalError& e) {
        return {closed, e.message()};
    }
    return {};
}

PrintOutcome OstrakDocument::closeTotal(const SaleClose& c)
{
    bool closed = false;
    try {
        auto& o = ostrak();
        if (c.letra == QLatin1String("R") || c.letra == QLatin1String("P"))
            closeOther(c.letra, c.LabTOTAL);
        else
            o.CerrarDocumentoFiscal();
        closed = true;
        drawerAfterSale(c.total);
        o.DescripcionEstado();
        // Set before the header line below, so a failure there still leaves the ready text, with
        // closed already true.
        status_ = readyText();
        const auto line = OstrakLines::collected(c.ChkPag);
        o.FijarLineaEncabezado(line.first, line.second);
    } catch (const fiscal::FiscalError& e) {
        return {closed, e.message()};
    }
    return {};
}

PrintOutcome OstrakDocument::closeOnAccount(const SaleClose& c)
{
    // Quotes and delivery notes have no fiscal close, so they take the ordinary path and carry no
    // account mark.
    if (c.letra == QLatin1String("R") || c.letra == QLatin1String("P"))
        return closeTotal(c);
    bool closed = false;
    try {
        auto& o = ostrak();
        // The mark goes on before the close prints the trailer; the document is closed once.
        o.FijarLineaEncabezado(OstrakLines::kOnAccount, QStringLiteral("A CUENTA CORRIENTE"));
        o.CerrarDocumentoFiscal();
        closed = true;
        drawerAfterSale(c.total);
        o.DescripcionEstado();
        status_ = readyText();
        OstrakLines::send(o, OstrakLines::emptied(10, 17));
    } catch (const fiscal::FiscalError& e) {
        return {closed, e.message()};
    }
    return {};
}

PrintOutcome OstrakDocument::payByMeansAndClose(const SaleClose& c, const MeansPayment& pago)
{
    if (c.letra != QLatin1String("P")) {
        SaleClose withSurcharge = c;
        // A total of 100 with a surcharge of 10 becomes 110, which payCashAndClose() uses to
        // decide on the drawer.
        withSurcharge.total = c.total + pago.recargo;
        return payCashAndClose(withSurcharge);
    }
    // A quote is a non-fiscal document: the means and the cash go as text lines.
    try {
        auto& o = ostrak();
        // With quotes not printed there is nothing to close, yet the drawer step below still runs.
        if (sw_.CHK_IMP_PRESUP) {
            o.ImprimirTextoNoFiscal(QStringLiteral("    "));
            o.ImprimirTextoNoFiscal(QStringLiteral("Pago con Tarjeta:") + pago.edes + QStringLiteral("$ ")
                + amount(pago.monto));
            o.ImprimirTextoNoFiscal(QStringLiteral("Contado:$ ") + amount(pago.contado));
            o.CerrarDocumentoNoFiscal();
        }
    } catch (const fiscal::FiscalError& e) {
        return {false, e.message()};
    }
    // Kept in a try of its own because the quote is finished by now: a drawer failure must report
    // closed true, unlike the block above.
    try {
        drawerAfterSale(c.total);
    } catch (const fiscal::FiscalError& e) {
        return {true, e.message()};
    }
    return {};
}

// Letter and total are not needed, as the control cancels whatever document is current. A failure
// is thrown, so the returned text is always empty.
QString OstrakDocument::cancel(const QString&, double)
{
    auto& o = ostrak();
    o.CancelarDocumento();
    o.DescripcionEstado();
    status_ = readyText();
    return {};
}

// A document the till does not know of (a delivery note, an opening that failed half-way) would refuse
// every opening after it: the printer's own cancel of anything pending clears it.
QString OstrakDocument::cancelLeftOpen()
{
    auto& o = ostrak();
    o.CancelarPendientes();
    o.DescripcionEstado();
    status_ = readyText();
    return {};
}

// Opens and closes nothing itself, so a non-fiscal document must already be open, for instance
// from openQuote().
void OstrakDocument::nonFiscalLines(const QStringList& lines)
{
    for (const QString& l : lines)
        ostrak().ImprimirTextoNoFiscal(l);
}

bool OstrakDocument::slip(const QStringList& lines)
{
    auto& o = ostrak();
    o.setPuerto(port());
    // Has to come before CancelarPendientes. It throws because a false result would mean that this
    // printer prints no slips.
    if (documentOpen())
        throw fiscal::FiscalError(QStringLiteral("CancelarPendientes"),
            QStringLiteral("Hay un comprobante abierto en la impresora: termine la venta antes de imprimir el retiro."));
    o.CancelarPendientes();
    o.AbrirDocumentoNoFiscal();
    for (const QString& l : lines)
        o.ImprimirTextoNoFiscal(l);
    o.CerrarDocumentoNoFiscal();
    return true;
}

// Opens on request, without looking at tienecajon or at a sale total as drawerAfterSale() does.
void OstrakDocument::drawer()
{
    // The OT-2 version 2 has no drawer of its own.
    if (sw_.TipoImpresora == kOstrakKind || sw_.TipoImpresora == kOstrakOT4Kind)
        ostrak().AbrirCajonDinero();
}

bool OstrakDocument::closesHere() const
{
    return sw_.TipoImpresora == kOstrakKind || sw_.TipoImpresora == kOstrakOT4Kind;
}

void OstrakDocument::shiftReport()
{
    // The OT-4 prints its X report whether USAR is ticked or not.
    if (!closesHere() || !(sw_.USAR || sw_.TipoImpresora == kOstrakOT4Kind))
        return;
    auto& o = ostrak();
    o.setPuerto(port());
    o.InformeCierreX();
}

void OstrakDocument::dayReport(const QDateTime&)
{
    // USAR is not asked here, so a closing kind prints its Z report even when unticked, whereas
    // shiftReport() requires USAR for kOstrakKind.
    if (!closesHere())
        return;
    auto& o = ostrak();
    o.setPuerto(port());
    OstrakLines::send(o, OstrakLines::beforeDayClosing());
    o.InformeCierreZ();
}

// Answers true even when nothing is printed, as the base does. With USAR off, the OT-4 only has
// its port set and no document is opened.
bool OstrakDocument::cashReport(const QStringList& lines)
{
    if (!closesHere() || !(sw_.USAR || sw_.TipoImpresora == kOstrakOT4Kind))
        return true;
    auto& o = ostrak();
    o.setPuerto(port());
    if (!sw_.USAR)
        return true;
    o.CancelarPendientes();
    o.AbrirDocumentoNoFiscal();
    for (const QString& line : lines)
        o.ImprimirTextoNoFiscal(line);
    o.CerrarDocumentoNoFiscal();
    return true;
}

} // namespace printers
