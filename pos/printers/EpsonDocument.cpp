/*
 * Prints tickets, invoices and reports through one shared Epson control. Opening a ticket or
 * preparing an invoice replaces that control by a new one, and the later steps work on the current
 * one, so a document has to be opened or prepared before its items, adjustments and closing. The
 * letter picks the commands: A and B use the invoice ones, C the ticket ones, and a quote gets at
 * most a text line.
 */
#include "printers/EpsonDocument.h"

#include "fiscal/FiscalError.h"
#include "printers/BuyerCodes.h"
#include "printers/EpsonObject.h"
#include "printers/PrinterNumbers.h"

#include <cmath>

namespace printers {

namespace {
const QString kBonif = QStringLiteral("Bonif.");
const QString kEfectivo = QStringLiteral("TOTAL pago en efectivo");
const QString kCancelado = QStringLiteral("CANCELADO");
} // namespace

void EpsonDocument::openTicket(const std::function<void()>& startSale)
{
    // The sale is started before the old control is replaced, so if startSale throws, the printer
    // object is untouched.
    if (startSale)
        startSale();
    auto& e = ImpresoraEpson().renew();
    e.setNumeroPuerto(qint16(port()));
    e.setVelocidad(QStringLiteral("9600"));
    e.setHabilitado(true);
    e.AbrirTicket(QStringLiteral("C"));
    e.setHabilitado(true);
}

// Only sets up the control; the invoice itself opens in openInvoice, which takes the buyer and
// works on the control made here.
void EpsonDocument::prepareInvoice(const std::function<void()>& clearSale)
{
    if (clearSale)
        clearSale();
    auto& e = ImpresoraEpson().renew();
    e.setNumeroPuerto(qint16(port()));
    e.setVelocidad(QStringLiteral("9600"));
}

void EpsonDocument::openInvoice(const DocumentBuyer& b)
{
    const QString letra = b.facturaA ? QStringLiteral("A") : QStringLiteral("B");
    auto& e = ImpresoraEpson().current();
    e.setHabilitado(false);
    e.setNumeroPuerto(qint16(port()));
    e.AbrirFactura(QStringLiteral("T"), QStringLiteral("C"), letra, QStringLiteral("1"), QStringLiteral("F"),
        QStringLiteral("17"), QStringLiteral("I"), epsonVatCode(b.Comboiva), b.nombre, QString(),
        epsonDocumentKind(b.Combodoc, b.facturaA ? QLatin1Char('A') : QLatin1Char('B')), b.numero,
        QStringLiteral("N"), b.domicilio1, b.domicilio2, QString(), QStringLiteral("."), QString(),
        QStringLiteral("C"));
}

QString EpsonDocument::item(const QString& letra, const DocumentItem& item)
{
    // With CheckIMP off nothing is sent and the empty text still means success, so the sale goes
    // on without the printer.
    if (!sw_.CheckIMP)
        return {};
    fiscal::EpsonControl& e = ImpresoraEpson().current();
    const qint16 p = qint16(sw_.port().value_or(0));
    e.setNumeroPuerto(p);
    if (pause_)
        pause_();
    // Quantities are scaled by a thousand, money and rates by a hundred.
    const QString qty = timesThousand(item.cantidad);
    const QString rate = timesHundred(item.tasaIva);
    const QString m = QStringLiteral("M"), one = QStringLiteral("1"), zero = QStringLiteral("0");
    const bool factura = letra == QLatin1String("A") || letra == QLatin1String("B");
    if (factura) {
        // Invoice A lists prices without VAT, so the tax at the item's own rate is taken out; B
        // keeps the full price.
        const QString price = letra == QLatin1String("A") ? epsonNetPriceA(item.precio, item.tasaIva)
                                                          : timesHundred(item.precio);
        e.ItemFactura(item.descripcion, qty, price, rate, m, one, zero, {}, {}, {}, zero, zero);
    } else if (letra == QLatin1String("C")) {
        e.ItemTicket(item.descripcion, qty, timesHundred(item.precio), rate, m, one, zero, zero);
    }
    // A discount that rounds to zero cents, such as 0.004, gets no line. Otherwise it follows its
    // item as a separate line of kind "D", or as plain text on a quote, whose items themselves are
    // not sent.
    if (std::llround(item.descuento * 100) == 0)
        return {};
    e.setNumeroPuerto(p);
    const QString amount = timesHundred(item.descuento);
    if (factura)
        e.PagoFactura(kBonif, amount, QStringLiteral("D"));
    else if (letra == QLatin1String("C"))
        e.PagoTicket(kBonif, amount, QStringLiteral("D"));
    else if (letra == QLatin1String("P"))
        e.TextoNoFiscal(kBonif + QLatin1Char(' ') + amount);
    return {};
}

QString EpsonDocument::returnItem(const QString& letra, const ReturnItem& item)
{
    fiscal::EpsonControl& e = ImpresoraEpson().current();
    e.setNumeroPuerto(qint16(port()));
    e.setVelocidad(QStringLiteral("9600"));
    e.setHabilitado(true);
    // The amount as the item step sent it, in whole cents: net of the article's own rate on invoice A,
    // with VAT on invoice B and on tickets.
    const double gross = item.cantidad * item.precio;
    const QString d = QStringLiteral("DEVOLUCION");
    // Two units at 60.50 make 121.00 gross; at a 21 % rate invoice A sends 100.00, while B and
    // tickets send 121.00. The net is taken from the line total and not from the unit price.
    if (letra == QLatin1String("A"))
        e.PagoFactura(d, epsonNetPriceA(gross, item.tasaIva), QStringLiteral("D"));
    else if (letra == QLatin1String("B"))
        e.PagoFactura(d, timesHundred(gross), QStringLiteral("D"));
    else
        e.PagoTicket(d, timesHundred(gross), QStringLiteral("D"));
    return {};
}

// In whole cents; net of 21 % on invoice A, whose items go net too, gross on B and tickets. The control
// has no last-item adjustment: either kind goes as a payment line of kind "D" or "R" after the items.
bool EpsonDocument::adjustment(const QString& letra, const DocumentAdjustment& a)
{
    const bool factura = letra == QLatin1String("A") || letra == QLatin1String("B");
    if (!factura && letra != QLatin1String("C"))
        return true; // a quote prints no amounts on this printer
    auto& e = ImpresoraEpson().current();
    e.setNumeroPuerto(qint16(port()));
    // An adjustment of 12.10 goes as 10.00 on invoice A and as 12.10 on B and tickets. It names no
    // article, so there is no item rate to use.
    const QString amount = letra == QLatin1String("A") ? epsonNetPriceA(a.monto, 21) : timesHundred(a.monto);
    const QString kind = a.descuento ? QStringLiteral("D") : QStringLiteral("R");
    if (factura)
        e.PagoFactura(a.texto, amount, kind);
    else
        e.PagoTicket(a.texto, amount, kind);
    return true;
}

// The cash payment line (when asked for), the drawer and the close of the ticket or invoice.
PrintOutcome EpsonDocument::close(const QString& letra, double monto, bool pago)
{
    // The order is payment, drawer, close. A FiscalError in one step skips the rest, so a failed
    // payment neither opens the drawer nor closes the document; its message becomes the outcome.
    try {
        auto& e = ImpresoraEpson().current();
        const bool ticket = letra == QLatin1String("C");
        // A quote has nothing to close here and counts as done, without touching the drawer.
        if (!ticket && letra != QLatin1String("A") && letra != QLatin1String("B"))
            return {};
        if (pago && ticket)
            e.PagoTicket(kEfectivo, timesHundred(monto), QStringLiteral("T"));
        else if (pago)
            e.PagoFactura(kEfectivo, timesHundred(monto), QStringLiteral("T"));
        if (sw_.tienecajon)
            e.AbrirCajon(QStringLiteral("1"));
        if (ticket)
            e.CerrarTicket();
        else
            e.CerrarFactura(QStringLiteral("T"), letra, QStringLiteral("TOTAL"));
    } catch (const fiscal::FiscalError& e) {
        return {false, e.message()};
    }
    return {};
}

PrintOutcome EpsonDocument::payCashAndClose(const SaleClose& c) { return close(c.letra, c.efectivo, true); }

// Invoice A is totalled without a payment line.
PrintOutcome EpsonDocument::closeTotal(const SaleClose& c)
{
    return close(c.letra, c.total, c.letra != QLatin1String("A"));
}

PrintOutcome EpsonDocument::payByMeansAndClose(const SaleClose& c, const MeansPayment&) { return closeTotal(c); }

QString EpsonDocument::cancel(const QString& letra, double total)
{
    // Amounts go to the Epson control times 100, as every other Epson amount.
    const QString amount = timesHundred(total);
    const bool factura = letra == QLatin1String("A") || letra == QLatin1String("B");
    if (!factura && letra != QLatin1String("C"))
        return {};
    auto& e = ImpresoraEpson().current();
    if (factura) {
        // The line of kind "C" with the full total goes first, and only then is the document
        // closed, as on the ticket branch.
        e.PagoFactura(kCancelado, amount, QStringLiteral("C"));
        e.CerrarFactura(kCancelado, amount, QStringLiteral("C"));
    } else {
        e.PagoTicket(kCancelado, amount, QStringLiteral("C"));
        e.CerrarTicket();
    }
    return {};
}

void EpsonDocument::drawer() { ImpresoraEpson().current().AbrirCajon(QStringLiteral("1")); }

fiscal::EpsonControl& EpsonDocument::newForClosing()
{
    // Replaces the shared control, so current() returns this one from now on; a dayReport after a
    // shiftReport reuses it.
    fiscal::EpsonControl& e = ImpresoraEpson().renew();
    e.setNumeroPuerto(qint16(port()));
    e.setVelocidad(QStringLiteral("9600"));
    e.setHabilitado(false);
    return e;
}

void EpsonDocument::shiftReport()
{
    // The X closing depends on USAR; dayReport has no such test.
    if (sw_.USAR)
        newForClosing().CierreJornada(QStringLiteral("X"), QStringLiteral("P"));
}

void EpsonDocument::dayReport(const QDateTime&)
{
    // The object of this run; a day closed before any document or X closing makes its own.
    if (!ImpresoraEpson().exists())
        newForClosing();
    ImpresoraEpson().current().CierreJornada(QStringLiteral("Z"), QStringLiteral("P"));
}

} // namespace printers
