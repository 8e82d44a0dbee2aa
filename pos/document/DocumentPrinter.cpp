#include "document/DocumentPrinter.h"

#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "printers/BematechMessages.h"
#include "printers/BuyerCodes.h"
#include "printers/EpsonObject.h"
#include "printers/OstrakLines.h"
#include "printers/PrinterNumbers.h"

namespace document {

namespace {

const QString kPreparado = QStringLiteral("Preparado para comenzar una nueva venta");
const QString kEfectivo = QStringLiteral("TOTAL pago en efectivo");

fiscal::TOSTRAK& ostrak() { return fiscal::PrinterProvider::instance().ostrak(); }
fiscal::BematechLibrary& bematech() { return fiscal::PrinterProvider::instance().bematech(); }

int bematechCall(int result)
{
    fiscal::RetornoBematech = result;
    return result;
}

} // namespace

int DocumentPrinter::port() const
{
    if (auto p = o_.impresora.port())
        return *p;
    throw fiscal::FiscalError(QStringLiteral("Puerto"),
        QStringLiteral("El puerto de la impresora fiscal no es un número: \"%1\"").arg(o_.impresora.Epuerto));
}

void DocumentPrinter::ostrakItemProperties()
{
    auto& o = ostrak();
    o.setImpuestoInternoFijo(true);
    o.setkIVA(false);
    o.setPrecioBase(false);
}

void DocumentPrinter::arranque()
{
    if (!o_.impresora.ostrakInUse())
        return;
    auto& o = ostrak();
    o.setPuerto(port());
    o.IniciarImpresora();
    o.CancelarPendientes();
}

void DocumentPrinter::abrirTicket()
{
    const auto& sw = o_.impresora;
    const int kind = sw.TipoImpresora;
    if (sw.ostrakInUse()) {
        auto& o = ostrak();
        if (o.EstadoControlador() == fiscal::TOSTRAK::kDocumentoFiscalAbierto)
            return;
        s_.NUMCLI = QStringLiteral("1");
        o_.Cab9.clear();
        s_.BTotalEnabled = s_.BTN_KalvoEnabled = true;
        ostrakItemProperties();
        printers::OstrakLines::send(o, printers::OstrakLines::atOpening());
        o.setPuerto(port());
        if (auto model = printers::ostrakModelCode(kind, printers::ModelPlace::TicketOpening))
            o.setModelo(*model);
        o.IniciarImpresora();
        o.AbrirDocumentoFiscal('T');
        s_.LESTADO = o.DescripcionEstado();
    } else if (sw.epsonInUse()) {
        s_.NUMCLI = QStringLiteral("1");
        o_.Cab9.clear();
        s_.BTotalEnabled = s_.BTN_KalvoEnabled = true;
        auto& e = printers::ImpresoraEpson().renew();
        e.setNumeroPuerto(qint16(port()));
        e.setVelocidad(QStringLiteral("9600"));
        e.setHabilitado(true);
        e.AbrirTicket(QStringLiteral("C"));
        e.setHabilitado(true);
    } else if (sw.bematechInUse()) {
        bematechCall(bematech().Bematech_FI_AbreCupon(QString()));
    }
}

void DocumentPrinter::prepararFactura()
{
    const auto& sw = o_.impresora;
    const bool ostrakFree = sw.ostrakInUse() && ostrak().EstadoControlador() != fiscal::TOSTRAK::kDocumentoFiscalAbierto;
    if (!ostrakFree && !sw.epsonInUse())
        return;
    s_.NUMCLI = QStringLiteral("1");
    o_.Cab9.clear();
    s_.emptyGrids();
    s_.LNFAC = QStringLiteral("000000");
    s_.edita = false;
    s_.LabTOTAL = s_.Label15 = s_.Label16 = s_.Label25 = QStringLiteral("0");
    if (ostrakFree) {
        auto& o = ostrak();
        printers::OstrakLines::send(o, printers::OstrakLines::atOpening());
        ostrakItemProperties();
        o.setPuerto(port());
        if (auto model = printers::ostrakModelCode(sw.TipoImpresora, printers::ModelPlace::InvoiceOpening))
            o.setModelo(*model);
        o.IniciarImpresora();
    } else {
        auto& e = printers::ImpresoraEpson().renew();
        e.setNumeroPuerto(qint16(port()));
        e.setVelocidad(QStringLiteral("9600"));
    }
}

void DocumentPrinter::abrirFactura(const BuyerData& b)
{
    const auto& sw = o_.impresora;
    const bool facturaA = b.letra == QLatin1Char('A');
    const QString letra = facturaA ? QStringLiteral("A") : QStringLiteral("B");
    if (sw.ostrakInUse()) {
        auto& o = ostrak();
        const QString domicilio = sw.Checkdir ? b.domicilio1 : QString();
        if (!facturaA) {
            o.setPuerto(port());
            if (auto model = printers::ostrakModelCode(sw.TipoImpresora, printers::ModelPlace::InvoiceOpening))
                o.setModelo(*model);
            o.IniciarImpresora();
            o.CancelarPendientes();
            ostrakItemProperties();
        }
        o.EnviarDatosCliente(b.nombre, b.numero, facturaA ? 'C' : '2', facturaA ? 'I' : 'C', domicilio);
        s_.LESTADO = o.DescripcionEstado();
        o.AbrirDocumentoFiscal(facturaA ? 'A' : 'B');
    } else if (sw.epsonInUse()) {
        auto& e = printers::ImpresoraEpson().current();
        e.setHabilitado(false);
        e.setNumeroPuerto(qint16(port()));
        e.AbrirFactura(QStringLiteral("T"), QStringLiteral("C"), letra, QStringLiteral("1"), QStringLiteral("F"),
            QStringLiteral("17"), QStringLiteral("I"), printers::codigoIvaEpson(b.Comboiva), b.nombre, QString(),
            printers::tipoDocumentoEpson(b.Combodoc, facturaA ? QLatin1Char('A') : QLatin1Char('B')), b.numero, QStringLiteral("N"), b.domicilio1,
            b.domicilio2, QString(), QStringLiteral("."), QString(), QStringLiteral("C"));
    }
}

void DocumentPrinter::abrirPresupuesto()
{
    auto& o = ostrak();
    o.CancelarPendientes();
    o.AbrirDocumentoNoFiscal();
    o.ImprimirTextoNoFiscal(QStringLiteral("__________   PRESUPUESTO   __________"));
    o.ImprimirTextoNoFiscal(QString(37, QLatin1Char(' ')));
}

void DocumentPrinter::ostrakDrawer(double total)
{
    if (o_.impresora.tienecajon && total > 0)
        ostrak().AbrirCajonDinero();
}

// A quote is a non-fiscal document on the printer: it is closed as one, never with the fiscal close.
void DocumentPrinter::closeOstrakQuote()
{
    if (!o_.impresora.CHK_IMP_PRESUP)
        return; // nothing was opened on the printer
    auto& o = ostrak();
    o.ImprimirTextoNoFiscal(QStringLiteral("SON: $ ") + s_.LabTOTAL);
    o.CerrarDocumentoNoFiscal();
}

// The cash payment line (when asked for), the drawer and the close of the Epson ticket or invoice.
void DocumentPrinter::closeEpson(double monto, bool pago)
{
    auto& e = printers::ImpresoraEpson().current();
    const bool ticket = s_.LLetra == QLatin1String("C");
    if (!ticket && s_.LLetra != QLatin1String("A") && s_.LLetra != QLatin1String("B"))
        return;
    if (pago && ticket)
        e.PagoTicket(kEfectivo, printers::timesHundred(monto), QStringLiteral("T"));
    else if (pago)
        e.PagoFactura(kEfectivo, printers::timesHundred(monto), QStringLiteral("T"));
    if (o_.impresora.tienecajon)
        e.AbrirCajon(QStringLiteral("1"));
    if (ticket)
        e.CerrarTicket();
    else
        e.CerrarFactura(QStringLiteral("T"), s_.LLetra, QStringLiteral("TOTAL"));
}

PrinterOutcome DocumentPrinter::cerrarPago(double efectivo, double total)
{
    const auto& sw = o_.impresora;
    bool closed = false;
    try {
        if (sw.ostrakInUse()) {
            auto& o = ostrak();
            if (s_.LLetra == QLatin1String("R")) {
                o.CerrarDocumentoHomologado();
            } else if (s_.LLetra == QLatin1String("P")) {
                closeOstrakQuote();
            } else {
                o.ImprimirSubtotal(true);
                o.ImprimirPago(QStringLiteral("ENTREGA"), efectivo);
                o.CerrarDocumentoFiscal();
            }
            closed = true;
            ostrakDrawer(total);
            s_.LESTADO = kPreparado;
        } else if (sw.epsonInUse()) {
            closeEpson(efectivo, true);
            closed = true;
        } else if (sw.bematechInUse()) {
            const int r = bematechCall(bematech().Bematech_FI_CierraCuponReducido(QStringLiteral("Dinero"),
                QStringLiteral("Efectivo: ") + amountText(efectivo) + QStringLiteral(" ") + QStringLiteral(" Vueltas:")
                    + s_.Label25));
            if (r != fiscal::bematech::kOk)
                return {false, printers::BematechMessages::returnCodeText(r)};
            closed = true;
            bematechCall(bematech().Bematech_FI_AccionaGaveta());
        }
    } catch (const fiscal::FiscalError& e) {
        return {closed, e.message()};
    }
    return {};
}

PrinterOutcome DocumentPrinter::cerrarTotal(double total)
{
    const auto& sw = o_.impresora;
    bool closed = false;
    try {
        if (sw.bematechInUse()) {
            const int r = bematechCall(bematech().Bematech_FI_CierraCuponReducido(QStringLiteral("Dinero"),
                QStringLiteral("Gracias, vuelva siempre !!!")));
            if (r != fiscal::bematech::kOk)
                return {false, printers::BematechMessages::returnCodeText(r)};
            closed = true;
            bematechCall(bematech().Bematech_FI_AccionaGaveta());
        } else if (sw.ostrakInUse()) {
            auto& o = ostrak();
            if (s_.LLetra == QLatin1String("R"))
                o.CerrarDocumentoHomologado();
            else if (s_.LLetra == QLatin1String("P"))
                closeOstrakQuote();
            else
                o.CerrarDocumentoFiscal();
            closed = true;
            ostrakDrawer(total);
            s_.LESTADO = o.DescripcionEstado();
            s_.LESTADO = kPreparado;
            const auto line = printers::OstrakLines::collected(s_.ChkPag);
            o.FijarLineaEncabezado(line.first, line.second);
        } else if (sw.epsonInUse()) {
            // Invoice A is totalled without a payment line.
            closeEpson(total, s_.LLetra != QLatin1String("A"));
            closed = true;
        }
    } catch (const fiscal::FiscalError& e) {
        return {closed, e.message()};
    }
    return {};
}

void DocumentPrinter::abrirCajonFiscal()
{
    const auto& sw = o_.impresora;
    if (sw.USAR && (sw.TipoImpresora == 0 || sw.TipoImpresora == 3))
        ostrak().AbrirCajonDinero();
    else if (sw.epsonInUse())
        printers::ImpresoraEpson().current().AbrirCajon(QStringLiteral("1"));
}

} // namespace document
