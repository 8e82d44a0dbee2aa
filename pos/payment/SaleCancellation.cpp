#include "payment/SaleCancellation.h"

#include "document/DocumentPrinter.h"
#include "fiscal/FiscalError.h"
#include "printers/PlainTicketDocument.h"
#include "ui/DialogService.h"

namespace payment {

QString SaleCancellation::noCodeMessage() { return QStringLiteral("NO PUEDE CANCELAR SIN EL CODIGO APROPIADO"); }

QString SaleCancellation::errorMessage() { return QStringLiteral("Error: No puede cancelar en el estado actual."); }

QStringList SaleCancellation::cancelledSlip(int renglones)
{
    return printers::PlainTicketDocument::cancelledVoucher(renglones);
}

QString SaleCancellation::cancelOnPrinter()
{
    auto& s = sale_.state;
    // No document open, or its close already printed: there is nothing on the printer to cancel.
    if (!s.Chk_estado || s.cierreImpreso)
        return {};
    document::DocumentPrinter printer(s, sale_.options);
    const auto doc = printer.document();
    try {
        // Nothing of this sale is open on the printer (its opening failed or was only readied): what the
        // printer still holds is cancelled, and the screen is cleared.
        const QString error = s.printerHoldsNothing ? doc->cancelLeftOpen() : doc->cancel(s.LLetra, s.total());
        printer.showStatus(*doc);
        return error;
    } catch (const fiscal::FiscalError& e) {
        return e.message();
    }
}

void SaleCancellation::clearScreen()
{
    auto& s = sale_.state;
    const auto& sw = sale_.options.impresora;
    s.emptyGrids();
    s.LabTOTAL = s.Label15 = s.Label16 = s.Label25 = QStringLiteral("0");
    s.Editpagopar = 0;
    s.EditpagoparEnabled = false;
    s.BTotalEnabled = s.BTN_KalvoEnabled = false;
    s.edita = false;
    s.LNFAC = QStringLiteral("000000");
    s.Chk_estado = false;
    s.cierreImpreso = false;
    s.printerHoldsNothing = false;
    s.LLetra = QStringLiteral("C");
    s.bticketEnabled = true;
    s.EdCantEnabled = false;
    if (sw.ostrakInUse() || sw.bematechInUse()) {
        s.Ecod.clear();
        s.BfactuEnabled = true;
    }
}

bool SaleCancellation::cancel()
{
    const QString error = cancelOnPrinter();
    if (!error.isEmpty()) {
        ui::DialogService::instance().error(sale_.parent, errorMessage());
        return false;
    }
    clearScreen();
    return true;
}

} // namespace payment
