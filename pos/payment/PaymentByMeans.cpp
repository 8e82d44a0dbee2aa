/*
 * Charges the open sale to a payment means plus cash, leaving the differences between printers to
 * DocumentPrinter. charge() validates the amounts, secures a transaction, lets closeOnPrinter()
 * add the surcharge and close the document, and then stores through payWithChange(). A failure at
 * one of these steps ends the charge with false and the later ones do not run. cierreImpreso
 * outlives the call and tells the next one whether the printing is done.
 */
#include "payment/PaymentByMeans.h"

#include "db/Database.h"
#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "printers/OstrakLines.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

namespace payment {

namespace {

using sale::amountText;

fiscal::TOSTRAK& ostrak() { return fiscal::PrinterProvider::instance().ostrak(); }

} // namespace

QString PaymentByMeans::meansLineText(const PaymentMeansRow& medio, double num1)
{
    return medio.NOMBRE + QStringLiteral(" $ ") + amountText(num1);
}

double PaymentByMeans::amountDue(const PaymentMeansRow& medio) const
{
    const double total = sale_.state.total();
    return totalWithSurcharge(medio, total, surchargeApplies(sale_.state, sale_.options));
}

// A printer error on the header line is reported but does not stop the caller.
void PaymentByMeans::setMeansLine(const PaymentMeansRow& medio, double num1)
{
    if (!sale_.options.impresora.ostrakInUse())
        return;
    try {
        ostrak().FijarLineaEncabezado(printers::OstrakLines::kPaymentMeans, meansLineText(medio, num1));
    } catch (const fiscal::FiscalError& e) {
        ui::DialogService::instance().error(sale_.parent, e.message());
    }
}

// Puts the surcharge into the sale as a line of quantity 1, with tax, article and cost at 0. total
// is the amount before it: 200 with a surcharge of 20 puts 220 in LabTOTAL and Label16.
void PaymentByMeans::addSurcharge(const PaymentMeansRow& medio, double recargo, double total)
{
    using L = sale::LineaVenta;
    sale::LineaVenta row;
    row[L::Descripcion] = surchargeDescription(medio.POR_RECARGO);
    row[L::Cantidad] = QStringLiteral("1.00");
    row[L::PrecioUnitario] = row[L::Total] = row[L::TotalLinea] = amountText(recargo);
    for (int col : {int(L::Iva), int(L::ImpuestoInterno), int(L::IdArticulo), int(L::Costo)})
        row[col] = QStringLiteral("0");
    const sale::MiniRow mini{QStringLiteral("RECARGO"), amountText(recargo)};
    sale_.state.appendLine(row, mini);
    sale_.state.LabTOTAL = sale_.state.Label16 = amountText(total + recargo);
}

// The surcharge goes to the printer before the payment, and the sale gets its line only when
// generalAdjustment() returns true. If that step throws a FiscalError, closed is false and no
// close is tried.
document::PrinterOutcome PaymentByMeans::closeOnPrinter(const MeansCharge& c, double total, double recargo, double num2)
{
    auto& s = sale_.state;
    document::DocumentPrinter printer(s, sale_.options);
    try {
        // A quote is a non-fiscal document: no adjustment goes on it.
        if (recargo > 0 && s.LLetra != QLatin1String("P")
            && printer.document()->generalAdjustment(QStringLiteral("Recargo General"), recargo, false))
            addSurcharge(c.means, recargo, total);
    } catch (const fiscal::FiscalError& e) {
        return {false, e.message()};
    }
    // total is passed on without the surcharge, which travels in recargo: for 200 plus 20 with 150
    // on the means, monto is 150 and contado 70.
    printers::MeansPayment pago;
    pago.nombre = c.means.NOMBRE;
    pago.edes = c.edes;
    pago.monto = c.num1;
    pago.contado = num2;
    pago.recargo = recargo;
    return printer.closeWithMeans(pago, total);
}

bool PaymentByMeans::charge(const MeansCharge& c)
{
    auto& s = sale_.state;
    auto& dialogs = ui::DialogService::instance();
    // The lines and the total of a paid sale stay on screen; paying them again would store the sale twice.
    if (!s.Chk_estado) {
        dialogs.info(sale_.parent, QStringLiteral("No hay una venta abierta para cobrar."));
        return false;
    }
    const double total = s.total();
    const double recargo = surchargeApplies(s, sale_.options) ? surchargeAmount(c.means, total) : 0;
    const double adeudado = total + recargo;
    if (sale::toCents(adeudado) <= 0) {
        dialogs.info(sale_.parent, QStringLiteral("No hay un importe a cobrar en esta venta."));
        return false;
    }
    // Zero is accepted and puts the whole amount in cash; a cent above the amount due is refused.
    if (c.num1 < 0 || sale::toCents(c.num1) > sale::toCents(adeudado)) {
        dialogs.warning(sale_.parent, amountMessage(adeudado));
        return false;
    }
    const double num2 = adeudado - c.num1;
    s.Editpagopar = c.num1 + num2;
    try {
        // Ahead of the printer, so that no document is closed when the transaction cannot be had.
        sale_.session.ensureTransaction();
    } catch (const std::exception& e) {
        dialogs.error(sale_.parent, ui::errorText(e));
        return false;
    }

    QString despuesDelCierre;
    // A sale whose close was printed but not stored is only stored again; one whose opening left nothing
    // on the printer has nothing there to close.
    if (!s.cierreImpreso && !s.printerHoldsNothing) {
        const document::PrinterOutcome r = closeOnPrinter(c, total, recargo, num2);
        if (!r.closed) {
            dialogs.error(sale_.parent, QStringLiteral("No se pudo cerrar el documento en la impresora: %1\n"
                                                    "La venta sigue en pantalla: vuelva a cobrarla o cancélela.")
                                         .arg(r.error));
            return false;
        }
        // Set as soon as the printer has closed and before storing, since payWithChange() may fail
        // and leave the sale to a retry.
        s.cierreImpreso = true;
        despuesDelCierre = r.error;
    }
    if (!sale_.document.payWithChange())
        return false;

    // Reached only after payWithChange() succeeded; a failed store returns before these amounts
    // are cleared.
    s.Label25 = s.Label15 = s.Label16 = QStringLiteral("0");
    s.Editpagopar = 0;
    s.EditpagoparEnabled = s.BTotalEnabled = s.BTN_KalvoEnabled = s.EcodEnabled = s.EdCantEnabled = false;
    s.bticketEnabled = true;
    // This text tells of trouble after a close that did happen, so it is shown but the charge
    // still counts.
    if (!despuesDelCierre.isEmpty())
        dialogs.error(sale_.parent, despuesDelCierre);
    return true;
}

} // namespace payment
