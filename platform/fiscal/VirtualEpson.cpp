/*
 * Carries out ticket, invoice and report calls on a printer state held in memory and writes what
 * would be printed to paper_. A public call first runs begin, which records it and raises a
 * failure if one is due; it then checks its arguments and the open document, and only after that
 * changes state. A rejected call ends in refuse, which throws. Tickets and invoices share item,
 * payment and close. A document gets its number when opened, but the counter moves only when it is
 * closed, so the calls must run open, items and payments, close.
 */
#include "fiscal/VirtualEpson.h"

#include "fiscal/FiscalError.h"

namespace fiscal {

namespace {
// Pads with zeros to eight digits, so 42 gives "Nro. 00000042"; a longer number is not cut.
QString numero(int n) { return QStringLiteral("Nro. %1").arg(n, 8, 10, QLatin1Char('0')); }

// Takes pointers because an initializer_list cannot hold references, and a list of QString values
// would first copy each argument. The arguments are recorded in the order of the list.
QStringList texts(std::initializer_list<const QString*> values)
{
    QStringList out;
    for (const QString* v : values)
        out << arg::text(*v);
    return out;
}
} // namespace

std::unique_ptr<EpsonControl> VirtualEpsonPrinter::createObject()
{
    const QString name = QStringLiteral("CreateObject");
    // Raised before objects_ grows, so a failed creation is not counted.
    if (auto f = record(CallKind::Method, name))
        throw FiscalError(name, f->message);
    ++objects_;
    // shared_from_this needs a printer already owned by a shared_ptr, which create() sees to. The
    // control object then shares ownership and keeps the printer alive.
    return std::make_unique<VirtualEpson>(shared_from_this());
}

QJsonObject VirtualEpsonPrinter::stateToJson() const
{
    // An open document is not saved, only the numbers of closed ones, the report numbers and the
    // totals. The keys must match those in stateFromJson.
    return {{"ticket", ticket_}, {"facturaA", facturaA_}, {"facturaB", facturaB_}, {"numeroX", numeroX_},
        {"numeroZ", numeroZ_}, {"totales", totalsToJson()}};
}

void VirtualEpsonPrinter::stateFromJson(const QJsonObject& o)
{
    // A missing key reads as 0, so an empty object leaves the counters at zero and the next ticket
    // gets number 1.
    ticket_ = o.value("ticket").toInt();
    facturaA_ = o.value("facturaA").toInt();
    facturaB_ = o.value("facturaB").toInt();
    numeroX_ = o.value("numeroX").toInt();
    numeroZ_ = o.value("numeroZ").toInt();
    totalsFromJson(o.value("totales").toObject());
}

// --- the control object

void VirtualEpson::begin(CallKind kind, const QString& name, const QStringList& args)
{
    // Must be the first step of a call: a due failure throws here, before any state has changed,
    // so the caller can repeat the call.
    if (auto f = p_->record(kind, name, args))
        throw FiscalError(name, f->message);
}

void VirtualEpson::refuse(const QString& name, const QString& message)
{
    // The call was already recorded by begin, so the refusal has to be noted on the printer before
    // the throw leaves the method.
    p_->markFailed(message);
    throw FiscalError(name, message);
}

// Turns a numeric text into an integer and leaves the scale to the caller. Outer blanks are
// dropped, so " 150 " gives 150, while "1.50" and "1,000" are refused.
long long VirtualEpson::number(const QString& name, const QString& text, bool allowNegative)
{
    // The printer takes plain digits only: no sign unless allowed, no decimal point, no grouping.
    const QString t = text.trimmed();
    const int start = allowNegative && t.startsWith('-') ? 1 : 0;
    // Refuses an empty text, and also a lone "-" when a sign is allowed: its size 1 is not greater
    // than start 1.
    bool ok = t.size() > start;
    // isDigit also accepts digits of other scripts, so the limit of 0x80 keeps the text to 0-9.
    for (int i = start; ok && i < t.size(); ++i)
        ok = t.at(i).isDigit() && t.at(i).unicode() < 0x80;
    if (!ok)
        refuse(name, QStringLiteral("Campo numérico inválido: \"%1\"").arg(text));
    return t.toLongLong();
}

// False for a ticket and also when nothing is open, so callers that expect a ticket must test for
// Ninguno separately.
bool VirtualEpson::isInvoice() const
{
    return p_->doc_.kind == VirtualEpsonPrinter::Documento::FacturaA
        || p_->doc_.kind == VirtualEpsonPrinter::Documento::FacturaB;
}

void VirtualEpson::setNumeroPuerto(qint16 puerto)
{
    // The member is set only after begin returns, so a failed assignment leaves the old value. The
    // other setters keep the same order.
    begin(CallKind::Put, QStringLiteral("NumeroPuerto"), {arg::integer(puerto)});
    puerto_ = puerto;
}

void VirtualEpson::setVelocidad(const QString& velocidad)
{
    begin(CallKind::Put, QStringLiteral("Velocidad"), {arg::text(velocidad)});
    velocidad_ = velocidad;
}

void VirtualEpson::setHabilitado(bool habilitado)
{
    begin(CallKind::Put, QStringLiteral("Habilitado"), {arg::flag(habilitado)});
    habilitado_ = habilitado;
}

bool VirtualEpson::AbrirTicket(const QString& tipo)
{
    const QString name = QStringLiteral("AbrirTicket");
    begin(CallKind::Method, name, texts({&tipo}));
    if (p_->doc_.kind != VirtualEpsonPrinter::Documento::Ninguno)
        refuse(name, QStringLiteral("Ya hay un comprobante abierto"));
    if (tipo != QLatin1String("C"))
        refuse(name, QStringLiteral("Tipo de ticket inválido"));
    // The values follow the field order of Doc: kind, number, cancelled, total, iva, paid. ticket_
    // itself stays as it is until close, so the number is only reserved here.
    p_->doc_ = {VirtualEpsonPrinter::Documento::Ticket, p_->ticket_ + 1, false, 0, 0, 0};
    p_->paper_.print({QString(VirtualDevice::kPaperWidth, '-'),
        VirtualDevice::paperLine(QStringLiteral("TIQUE"), numero(p_->doc_.number))});
    return true;
}

// Adds one line to the open document for both ItemTicket and ItemFactura; invoice says which kind
// the caller expects. Quantity comes in thousandths, price in hundredths and the VAT rate in
// hundredths of a percent.
bool VirtualEpson::item(const QString& name, bool invoice, const QString& descripcion, const QString& cantidad,
    const QString& precio, const QString& tasaIVA)
{
    // The Ninguno test is needed for tickets: with nothing open isInvoice() is false, which would
    // match invoice == false.
    if (p_->doc_.kind == VirtualEpsonPrinter::Documento::Ninguno || isInvoice() != invoice)
        refuse(name, invoice ? QStringLiteral("No hay una factura abierta") : QStringLiteral("No hay un ticket abierto"));
    if (p_->doc_.cancelled)
        refuse(name, QStringLiteral("El comprobante está cancelado"));
    // The three texts are parsed before any amount is added, so a bad field leaves the document as
    // it was.
    const long long qty = number(name, cantidad);
    const long long price = number(name, precio);
    const long long rate = number(name, tasaIVA);
    // Signs were already refused by number, so this catches a quantity of zero. A price or rate of
    // zero is accepted.
    if (qty <= 0)
        refuse(name, QStringLiteral("Cantidad inválida"));
    // "2100" becomes 0.21 here, and the same text is printed as 21.00 through rate / 100.
    const double r = rate / 10000.0;
    // With "2000" and "10000" this is 2 x 100.00 = 200.00. At 21% an invoice A raises it to
    // 242.00, while a ticket or invoice B keeps 200.00.
    double total = qty / 1000.0 * (price / 100.0);
    // Invoice A prices come net of VAT.
    if (p_->doc_.kind == VirtualEpsonPrinter::Documento::FacturaA)
        total *= 1 + r;
    p_->doc_.total += total;
    // By now total includes VAT in all cases, so the tax is taken back out of it: 242.00 x 0.21 /
    // 1.21 = 42.00, and 200.00 x 0.21 / 1.21 = 34.71.
    p_->doc_.iva += total * r / (1 + r);
    p_->paper_.print({descripcion,
        VirtualDevice::paperLine(QStringLiteral("  %1 x %2 (%3%)")
                                     .arg(arg::number(qty / 1000.0), VirtualDevice::money(price / 100.0),
                                         VirtualDevice::money(rate / 100.0)),
            VirtualDevice::money(total))});
    return true;
}

bool VirtualEpson::ItemTicket(const QString& descripcion, const QString& cantidad, const QString& precio,
    const QString& tasaIVA, const QString& calificador, const QString& bultos, const QString& impuestoInterno,
    const QString& impuestoInternoPorcentual)
{
    const QString name = QStringLiteral("ItemTicket");
    // The whole argument list is recorded; item then works from the first four values.
    begin(CallKind::Method, name,
        texts({&descripcion, &cantidad, &precio, &tasaIVA, &calificador, &bultos, &impuestoInterno,
            &impuestoInternoPorcentual}));
    return item(name, false, descripcion, cantidad, precio, tasaIVA);
}

bool VirtualEpson::ItemFactura(const QString& descripcion, const QString& cantidad, const QString& precio,
    const QString& tasaIVA, const QString& calificador, const QString& bultos, const QString& impuestoInterno,
    const QString& extra1, const QString& extra2, const QString& extra3, const QString& tasaAcrecentamiento,
    const QString& impuestoInternoPorcentual)
{
    const QString name = QStringLiteral("ItemFactura");
    begin(CallKind::Method, name,
        texts({&descripcion, &cantidad, &precio, &tasaIVA, &calificador, &bultos, &impuestoInterno, &extra1, &extra2,
            &extra3, &tasaAcrecentamiento, &impuestoInternoPorcentual}));
    return item(name, true, descripcion, cantidad, precio, tasaIVA);
}

// Handles what the payment calls can do, chosen by tipo: T is money received, D lowers the total,
// R raises it and C cancels the document. The amount comes in hundredths, so "5000" is 50.00.
bool VirtualEpson::payment(const QString& name, bool invoice, const QString& texto, const QString& monto,
    const QString& tipo)
{
    if (p_->doc_.kind == VirtualEpsonPrinter::Documento::Ninguno || isInvoice() != invoice)
        refuse(name, invoice ? QStringLiteral("No hay una factura abierta") : QStringLiteral("No hay un ticket abierto"));
    if (p_->doc_.cancelled)
        refuse(name, QStringLiteral("El comprobante está cancelado"));
    const double amount = number(name, monto) / 100.0;
    auto& d = p_->doc_;
    if (tipo == QLatin1String("T")) {
        d.paid += amount;
        p_->paper_.print(VirtualDevice::paperLine(texto, VirtualDevice::money(amount)));
    } else if (tipo == QLatin1String("D") || tipo == QLatin1String("R")) {
        // D and R change what is owed and not what was paid: on a total of 100.00, D with "1000"
        // leaves 90.00 to pay.
        const double signedAmount = tipo == QLatin1String("D") ? -amount : amount;
        d.total += signedAmount;
        p_->paper_.print(VirtualDevice::paperLine(texto, VirtualDevice::money(signedAmount)));
    } else if (tipo == QLatin1String("C")) {
        // Only sets a flag. The document stays open, further items and payments are refused, and
        // the matching close call must still follow.
        d.cancelled = true;
        p_->paper_.print(VirtualDevice::paperLine(texto, VirtualDevice::money(amount)));
    } else {
        refuse(name, QStringLiteral("Tipo de pago inválido"));
    }
    return true;
}

bool VirtualEpson::PagoTicket(const QString& texto, const QString& monto, const QString& tipo)
{
    const QString name = QStringLiteral("PagoTicket");
    begin(CallKind::Method, name, texts({&texto, &monto, &tipo}));
    return payment(name, false, texto, monto, tipo);
}

bool VirtualEpson::PagoFactura(const QString& texto, const QString& monto, const QString& tipo)
{
    const QString name = QStringLiteral("PagoFactura");
    begin(CallKind::Method, name, texts({&texto, &monto, &tipo}));
    return payment(name, true, texto, monto, tipo);
}

// Ends the open document for both kinds. Callers must have checked that one is open and that
// invoice matches it, since nothing is checked here. The closing lines and totals come first, then
// the counter, and the document is cleared last.
void VirtualEpson::close(bool invoice)
{
    auto& d = p_->doc_;
    if (d.cancelled) {
        p_->paper_.print(QStringLiteral("*** COMPROBANTE CANCELADO ***"));
        p_->countCancelled();
    } else {
        QStringList out{VirtualDevice::paperLine(QStringLiteral("TOTAL"), VirtualDevice::money(d.total))};
        // The half cent keeps rounding noise in the doubles from printing change of 0.00. With
        // 90.00 owed and 100.00 paid the line shows 10.00.
        if (d.paid > d.total + 0.005)
            out << VirtualDevice::paperLine(QStringLiteral("SU VUELTO"), VirtualDevice::money(d.paid - d.total));
        p_->paper_.print(out);
        p_->countClosed(invoice, d.total, d.iva);
    }
    p_->paper_.print(QString());
    // The number was printed, so a cancelled document uses it up as well.
    switch (d.kind) {
    case VirtualEpsonPrinter::Documento::Ticket: p_->ticket_ = d.number; break;
    case VirtualEpsonPrinter::Documento::FacturaA: p_->facturaA_ = d.number; break;
    case VirtualEpsonPrinter::Documento::FacturaB: p_->facturaB_ = d.number; break;
    default: break;
    }
    // d refers to the printer's own doc_, so this closes the document. It has to come after the
    // switch, which still needs kind and number.
    d = {};
    // Saved last, so the stored state holds the new number and the updated totals together.
    p_->saveState();
}

bool VirtualEpson::CerrarTicket()
{
    const QString name = QStringLiteral("CerrarTicket");
    begin(CallKind::Method, name, {});
    if (p_->doc_.kind != VirtualEpsonPrinter::Documento::Ticket)
        refuse(name, QStringLiteral("No hay un ticket abierto"));
    close(false);
    return true;
}

bool VirtualEpson::AbrirFactura(const QString& tipoDocumento, const QString& formato, const QString& letra,
    const QString& copias, const QString& tipoFormulario, const QString& tamanoLetra,
    const QString& responsabilidadEmisor, const QString& responsabilidadComprador, const QString& nombre1,
    const QString& nombre2, const QString& tipoDocumentoComprador, const QString& numeroDocumentoComprador,
    const QString& bienDeUso, const QString& domicilio1, const QString& domicilio2, const QString& domicilio3,
    const QString& remito1, const QString& remito2, const QString& tipoTabla)
{
    const QString name = QStringLiteral("AbrirFactura");
    begin(CallKind::Method, name,
        texts({&tipoDocumento, &formato, &letra, &copias, &tipoFormulario, &tamanoLetra, &responsabilidadEmisor,
            &responsabilidadComprador, &nombre1, &nombre2, &tipoDocumentoComprador, &numeroDocumentoComprador,
            &bienDeUso, &domicilio1, &domicilio2, &domicilio3, &remito1, &remito2, &tipoTabla}));
    if (p_->doc_.kind != VirtualEpsonPrinter::Documento::Ninguno)
        refuse(name, QStringLiteral("Ya hay un comprobante abierto"));
    // Collected in locals first, so that doc_ is not touched until the letter and the buyer have
    // passed. A and B number separately.
    VirtualEpsonPrinter::Documento kind = VirtualEpsonPrinter::Documento::Ninguno;
    int next = 0;
    if (letra == QLatin1String("A")) {
        kind = VirtualEpsonPrinter::Documento::FacturaA;
        next = p_->facturaA_ + 1;
    } else if (letra == QLatin1String("B")) {
        kind = VirtualEpsonPrinter::Documento::FacturaB;
        next = p_->facturaB_ + 1;
    } else {
        refuse(name, QStringLiteral("Letra de factura inválida"));
    }
    // A name made of blanks counts as missing. It is required for letter B as well as A.
    if (nombre1.trimmed().isEmpty())
        refuse(name, QStringLiteral("Faltan los datos del comprador"));
    p_->doc_ = {kind, next, false, 0, 0, 0};
    QStringList out{QString(VirtualDevice::kPaperWidth, '-'),
        VirtualDevice::paperLine(QStringLiteral("FACTURA ") + letra, numero(next)), nombre1,
        tipoDocumentoComprador + ' ' + numeroDocumentoComprador};
    // An empty address line is skipped, so it leaves no gap on the paper.
    for (const QString* l : {&domicilio1, &domicilio2})
        if (!l->isEmpty())
            out << *l;
    p_->paper_.print(out);
    return true;
}

bool VirtualEpson::CerrarFactura(const QString& tipoDocumento, const QString& letra, const QString& texto)
{
    const QString name = QStringLiteral("CerrarFactura");
    begin(CallKind::Method, name, texts({&tipoDocumento, &letra, &texto}));
    if (!isInvoice())
        refuse(name, QStringLiteral("No hay una factura abierta"));
    // A cancelled invoice closes whatever the texts; otherwise they must name the open invoice.
    const QString open = p_->doc_.kind == VirtualEpsonPrinter::Documento::FacturaA ? QStringLiteral("A") : QStringLiteral("B");
    if (!p_->doc_.cancelled && (tipoDocumento != QLatin1String("T") || letra != open))
        refuse(name, QStringLiteral("Letra de factura incorrecta"));
    close(true);
    return true;
}

bool VirtualEpson::AbrirCajon(const QString& cajon)
{
    const QString name = QStringLiteral("AbrirCajon");
    begin(CallKind::Method, name, texts({&cajon}));
    if (cajon != QLatin1String("1") && cajon != QLatin1String("2"))
        refuse(name, QStringLiteral("Número de cajón inválido"));
    ++p_->drawerOpenings_;
    p_->saveState();
    return true;
}

bool VirtualEpson::TextoNoFiscal(const QString& texto)
{
    // Needs no open document and does not look for one; the text is printed wherever the paper
    // stands.
    begin(CallKind::Method, QStringLiteral("TextoNoFiscal"), texts({&texto}));
    p_->paper_.print(texto);
    return true;
}

bool VirtualEpson::CierreJornada(const QString& tipo, const QString& impresion)
{
    const QString name = QStringLiteral("CierreJornada");
    begin(CallKind::Method, name, texts({&tipo, &impresion}));
    if (p_->doc_.kind != VirtualEpsonPrinter::Documento::Ninguno)
        refuse(name, QStringLiteral("Hay un comprobante abierto"));
    // The counter is raised before printing, so the first X report is number 1. An unknown type is
    // refused with both counters unchanged.
    if (tipo == QLatin1String("X"))
        p_->printReport(false, ++p_->numeroX_);
    else if (tipo == QLatin1String("Z"))
        p_->printReport(true, ++p_->numeroZ_);
    else
        refuse(name, QStringLiteral("Tipo de cierre inválido"));
    p_->saveState();
    return true;
}

} // namespace fiscal
