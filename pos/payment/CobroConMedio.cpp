/*
 * Charges the open sale to one payment means, with the remainder in cash. cobrar() checks the
 * amounts, makes sure of a transaction, closes the document through cerrarEnImpresora() and then
 * stores the sale with pagoConVuelto(); the amounts on screen are cleared only after that.
 * cierreImpreso links the last two steps: once set, a retry goes straight to storing. adeudado()
 * and lineaDelMedio() give the amount and the header line without charging anything.
 */
#include "payment/CobroConMedio.h"

#include "db/Database.h"
#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "printers/BematechMessages.h"
#include "printers/OstrakLines.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

namespace payment {

namespace {

using document::amountText;

fiscal::TOSTRAK& ostrak() { return fiscal::PrinterProvider::instance().ostrak(); }
fiscal::BematechLibrary& bematech() { return fiscal::PrinterProvider::instance().bematech(); }

// Keeps the result in the shared RetornoBematech and hands it on, so a call is recorded and tested
// in one expression.
int bematechCall(int result)
{
    fiscal::RetornoBematech = result;
    return result;
}

} // namespace

QString CobroConMedio::textoLineaMedio(const MedioDePago& medio, double num1)
{
    return medio.NOMBRE + QStringLiteral(" $ ") + amountText(num1);
}

double CobroConMedio::adeudado(const MedioDePago& medio) const
{
    const double total = v_.s.total();
    return totalConRecargo(medio, total, recargoSeAplica(v_.s, v_.o));
}

// Does nothing without the Ostrak printer. A printer error is shown but not passed on, so the
// caller carries on.
void CobroConMedio::lineaDelMedio(const MedioDePago& medio, double num1)
{
    if (!v_.o.impresora.ostrakInUse())
        return;
    try {
        ostrak().FijarLineaEncabezado(printers::OstrakLines::kPaymentMeans, textoLineaMedio(medio, num1));
    } catch (const fiscal::FiscalError& e) {
        ui::DialogService::instance().error(v_.parent, e.message());
    }
}

// Adds the surcharge to both grids as a line of quantity 1 whose tax, article and cost columns are
// 0. total is the amount before it: 100 with a surcharge of 10 puts 110 in the labels. agregarFila
// may be unset.
void CobroConMedio::agregarRecargo(const MedioDePago& medio, double recargo, double total)
{
    using L = sale::LineaVenta;
    document::GridRow row;
    row[L::Descripcion] = descripcionRecargo(medio.POR_RECARGO);
    row[L::Cantidad] = QStringLiteral("1.00");
    row[L::PrecioUnitario] = row[L::Total] = row[L::TotalLinea] = amountText(recargo);
    for (int col : {int(L::Iva), int(L::ImpuestoInterno), int(L::IdArticulo), int(L::Costo)})
        row[col] = QStringLiteral("0");
    const document::MiniRow mini{QStringLiteral("RECARGO"), amountText(recargo)};
    v_.s.Grid1.push_back(row);
    v_.s.MiniGrid1.push_back(mini);
    if (v_.agregarFila)
        v_.agregarFila(row, mini);
    v_.s.LabTOTAL = v_.s.Label16 = amountText(total + recargo);
}

// closed true with a text means the document closed but a later step failed; closed false makes
// cobrar() stop before storing.
document::PrinterOutcome CobroConMedio::cerrarEnImpresora(const Cobro& c, double total, double recargo, double num2)
{
    auto& s = v_.s;
    const auto& sw = v_.o.impresora;
    document::DocumentPrinter printer(s, v_.o);
    try {
        // Has to come before the general Ostrak branch, which would also match a quote. Without
        // CHK_IMP_PRESUP nothing is printed, yet the drawer step still runs.
        if (sw.ostrakInUse() && s.LLetra == QLatin1String("P")) {
            // A quote is a non-fiscal document: the means and the cash go as text lines.
            auto& o = ostrak();
            if (sw.CHK_IMP_PRESUP) {
                o.ImprimirTextoNoFiscal(QStringLiteral("    "));
                o.ImprimirTextoNoFiscal(QStringLiteral("Pago con Tarjeta:") + c.edes + QStringLiteral("$ ") + amountText(c.num1));
                o.ImprimirTextoNoFiscal(QStringLiteral("Contado:$ ") + amountText(num2));
                o.CerrarDocumentoNoFiscal();
            }
            // A try of its own: the outer catch would report the document as not closed, and
            // cobrar() would ask for a second charge over a drawer that failed to open.
            try {
                if (sw.tienecajon && total > 0)
                    o.AbrirCajonDinero();
            } catch (const fiscal::FiscalError& e) {
                return {true, e.message()};
            }
            return {};
        }
        if (sw.ostrakInUse()) {
            if (recargo > 0) {
                ostrak().AjusteGeneral(QStringLiteral("Recargo General"), recargo, false);
                agregarRecargo(c.medio, recargo, total);
            }
            return printer.cerrarPago(s.Editpagopar, total + recargo);
        }
        if (sw.epsonInUse())
            return printer.cerrarTotal(total);
        if (sw.bematechInUse()) {
            // The close is sent only if the payment was accepted. The drawer call after them is
            // recorded but its return code does not change the outcome.
            int r = bematechCall(bematech().Bematech_FI_EfectuaFormaPago(c.medio.NOMBRE, amountText(c.num1)));
            if (r == fiscal::bematech::kOk)
                r = bematechCall(bematech().Bematech_FI_CierraCuponReducido(QStringLiteral("Tarjeta"),
                    QStringLiteral("Gracias, vuelva siempre !!!")));
            if (r != fiscal::bematech::kOk)
                return {false, printers::BematechMessages::returnCodeText(r)};
            bematechCall(bematech().Bematech_FI_AccionaGaveta());
        }
    } catch (const fiscal::FiscalError& e) {
        return {false, e.message()};
    }
    return {};
}

bool CobroConMedio::cobrar(const Cobro& c)
{
    auto& s = v_.s;
    auto& dialogs = ui::DialogService::instance();
    // The lines and the total of a paid sale stay on screen; paying them again would store the sale twice.
    if (!s.Chk_estado) {
        dialogs.info(v_.parent, QStringLiteral("No hay una venta abierta para cobrar."));
        return false;
    }
    const double total = s.total();
    const double recargo = recargoSeAplica(s, v_.o) ? importeRecargo(c.medio, total) : 0;
    const double adeudado = total + recargo;
    if (sale::toCents(adeudado) <= 0) {
        dialogs.info(v_.parent, QStringLiteral("No hay un importe a cobrar en esta venta."));
        return false;
    }
    // Compared in cents rather than as doubles. 0 is allowed and leaves the whole amount as cash.
    if (c.num1 < 0 || sale::toCents(c.num1) > sale::toCents(adeudado)) {
        dialogs.warning(v_.parent, mensajeImporte(adeudado));
        return false;
    }
    // The cash part: 110 due with 80 on the means leaves 30, and Editpagopar gets 110.
    const double num2 = adeudado - c.num1;
    s.Editpagopar = c.num1 + num2;
    try {
        // Done before printing, so a failure here leaves the document on the printer as it was.
        v_.session.ensureTransaction();
    } catch (const std::exception& e) {
        dialogs.error(v_.parent, ui::errorText(e));
        return false;
    }

    QString despuesDelCierre;
    // A sale whose close was printed but not stored is only stored again.
    if (!s.cierreImpreso) {
        const document::PrinterOutcome r = cerrarEnImpresora(c, total, recargo, num2);
        if (!r.closed) {
            dialogs.error(v_.parent, QStringLiteral("No se pudo cerrar el documento en la impresora: %1\n"
                                                    "La venta sigue en pantalla: vuelva a cobrarla o cancélela.")
                                         .arg(r.error));
            return false;
        }
        s.cierreImpreso = true;
        despuesDelCierre = r.error;
    }
    if (!v_.documento.pagoConVuelto())
        return false;

    s.Label25 = s.Label15 = s.Label16 = QStringLiteral("0");
    s.Editpagopar = 0;
    s.EditpagoparEnabled = s.BTotalEnabled = s.BTN_KalvoEnabled = s.EcodEnabled = s.EdCantEnabled = false;
    s.bticketEnabled = true;
    // Shown last because the sale is already stored; the result is still true.
    if (!despuesDelCierre.isEmpty())
        dialogs.error(v_.parent, despuesDelCierre);
    return true;
}

} // namespace payment
