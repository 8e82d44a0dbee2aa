/*
 * Cancels the open sale, first on the printer and then in the sale state. cancelar() takes an
 * empty text from cancelarEnImpresora() as success and only then runs limpiarPantalla(); with an
 * error text the lines stay and the operator can try again. Both steps share v_.s, whose
 * Chk_estado and cierreImpreso tell whether the printer has anything to cancel.
 */
#include "payment/CancelacionVenta.h"

#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "printers/BematechMessages.h"
#include "printers/EpsonObject.h"
#include "printers/PlainTextPrinter.h"
#include "printers/PrinterNumbers.h"
#include "ui/DialogService.h"

namespace payment {

namespace {
const QString kPreparado = QStringLiteral("Preparado para comenzar una nueva venta");
const QString kCancelado = QStringLiteral("CANCELADO");
} // namespace

QString CancelacionVenta::mensajeSinCodigo() { return QStringLiteral("NO PUEDE CANCELAR SIN EL CODIGO APROPIADO"); }

QString CancelacionVenta::mensajeError() { return QStringLiteral("Error: No puede cancelar en el estado actual."); }

// The loop includes renglones itself: 5 gives the four heading lines and six dots, 0 still gives
// one dot, a negative count none.
QStringList CancelacionVenta::comprobanteCancelado(int renglones)
{
    QStringList lines{QStringLiteral("  "), QStringLiteral("  -------------------------------"),
        QStringLiteral("   *** COMPROBANTE CANCELADO *** "), QStringLiteral("  -------------------------------")};
    for (int i = 0; i <= renglones; ++i)
        lines << QStringLiteral(".");
    return lines;
}

// An empty text means cancelled or nothing to do, which includes having none of the four printers
// in use. The first printer switch that matches decides, and a FiscalError becomes the returned
// text instead of leaving this method.
QString CancelacionVenta::cancelarEnImpresora()
{
    auto& s = v_.s;
    const auto& sw = v_.o.impresora;
    // No document open, or its close already printed: there is nothing on the printer to cancel.
    if (!s.Chk_estado || s.cierreImpreso)
        return {};
    try {
        if (sw.ostrakInUse()) {
            auto& o = fiscal::PrinterProvider::instance().ostrak();
            o.CancelarDocumento();
            s.LESTADO = o.DescripcionEstado();
            s.LESTADO = kPreparado;
        } else if (sw.epsonInUse()) {
            // Amounts go to the Epson control times 100, as every other Epson amount.
            const QString total = printers::timesHundred(s.total());
            // No void call is used here: the full total is paid under the text CANCELADO and the
            // document is then closed. Letters A and B take the invoice calls, C the ticket calls,
            // and other letters send nothing.
            const bool factura = s.LLetra == QLatin1String("A") || s.LLetra == QLatin1String("B");
            if (factura || s.LLetra == QLatin1String("C")) {
                auto& e = printers::ImpresoraEpson().current();
                if (factura) {
                    e.PagoFactura(kCancelado, total, QStringLiteral("C"));
                    e.CerrarFactura(kCancelado, total, QStringLiteral("C"));
                } else {
                    e.PagoTicket(kCancelado, total, QStringLiteral("C"));
                    e.CerrarTicket();
                }
            }
        } else if (sw.plainTicketInUse()) {
            // An empty or non-numeric renglones reads as 0 and so prints one dot.
            const report::Result r =
                printers::PlainTextPrinter(sw.dispositivoTexto)
                    .print(comprobanteCancelado(sw.renglones.trimmed().toInt()), QStringLiteral("Comprobante cancelado"));
            if (!r)
                return r.error;
        } else if (sw.bematechInUse()) {
            const int r = fiscal::PrinterProvider::instance().bematech().Bematech_FI_AnulaCupon();
            // Stored before it is tested, so RetornoBematech holds the code of a failed call too.
            fiscal::RetornoBematech = r;
            if (r != fiscal::bematech::kOk)
                return printers::BematechMessages::returnCodeText(r);
            s.LESTADO = kPreparado;
        }
    } catch (const fiscal::FiscalError& e) {
        return e.message();
    }
    return {};
}

void CancelacionVenta::limpiarPantalla()
{
    auto& s = v_.s;
    const auto& sw = v_.o.impresora;
    s.emptyGrids();
    s.LabTOTAL = s.Label15 = s.Label16 = s.Label25 = QStringLiteral("0");
    s.Editpagopar = 0;
    s.EditpagoparEnabled = false;
    s.BTotalEnabled = s.BTN_KalvoEnabled = false;
    s.edita = false;
    s.LNFAC = QStringLiteral("000000");
    // With this flag down, a further cancelarEnImpresora() returns before it reaches the printer.
    s.Chk_estado = false;
    s.cierreImpreso = false;
    s.LLetra = QStringLiteral("C");
    s.bticketEnabled = true;
    s.EdCantEnabled = false;
    // With the other printers Ecod and BfactuEnabled keep their values.
    if (sw.ostrakInUse() || sw.bematechInUse()) {
        s.Ecod.clear();
        s.BfactuEnabled = true;
    }
}

bool CancelacionVenta::cancelar()
{
    const QString error = cancelarEnImpresora();
    if (!error.isEmpty()) {
        ui::DialogService::instance().error(v_.parent, mensajeError());
        return false;
    }
    limpiarPantalla();
    return true;
}

} // namespace payment
