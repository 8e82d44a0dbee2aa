/*
 * Carries out the calls of a fiscal printer in memory, with one document open at a time and the
 * result written to paper_. Methods start with begin, which records the call and may raise a due
 * failure, then check the open document, act, and end with done, which renews the status text. A
 * refused or failed call leaves its message in that text instead. Buyer data must be sent before
 * the document that uses them is opened. Fiscal documents take their number for good on closing,
 * the other kinds on opening, and saveState follows each change of a counter.
 */
#include "fiscal/VirtualOstrak.h"

#include "fiscal/FiscalError.h"

#include <QJsonArray>

namespace fiscal {

namespace {
// Sent alone as the text of a line, this character deletes the line in FijarLineaEncabezado.
const QChar kBorrado(0x7F);

QString numberLine(int n) { return QStringLiteral("Nro. %1").arg(n, 8, 10, QLatin1Char('0')); }
bool validLine(int n) { return (n >= 1 && n <= 4) || (n >= 10 && n <= 19); }
} // namespace

// Runs before a method touches anything, so a due failure leaves the document and counters as they
// were. Only estado_ changes, and DescripcionEstado can then report the cause.
void VirtualOstrak::begin(CallKind kind, const QString& name, const QStringList& args)
{
    if (auto f = record(kind, name, args)) {
        estado_ = f->message;
        throw FiscalError(name, f->message);
    }
}

// Rejects a call that begin has already let through. It always throws, so the callers need no
// return after it.
void VirtualOstrak::refuse(const QString& name, const QString& message)
{
    markFailed(message);
    estado_ = message;
    throw FiscalError(name, message);
}

// Derives the status text from the open document, so it must run after doc_ has been set or
// cleared. It also wipes the message of an earlier failure.
void VirtualOstrak::done()
{
    switch (doc_.kind) {
    case Documento::Ninguno: estado_ = QStringLiteral("Impresora lista"); break;
    case Documento::Ticket: estado_ = QStringLiteral("Tique abierto"); break;
    case Documento::FacturaA: estado_ = QStringLiteral("Factura A abierta"); break;
    case Documento::FacturaB: estado_ = QStringLiteral("Factura B abierta"); break;
    case Documento::NoFiscal: estado_ = QStringLiteral("Documento no fiscal abierto"); break;
    case Documento::Homologado: estado_ = QStringLiteral("Documento homologado abierto"); break;
    }
}

void VirtualOstrak::requireNone(const QString& name)
{
    if (doc_.kind != Documento::Ninguno)
        refuse(name, QStringLiteral("Ya hay un documento abierto"));
}

// Ticket and both invoices pass; a non-fiscal or homologated document is refused just as if
// nothing were open.
void VirtualOstrak::requireFiscal(const QString& name)
{
    if (doc_.kind != Documento::Ticket && doc_.kind != Documento::FacturaA && doc_.kind != Documento::FacturaB)
        refuse(name, QStringLiteral("No hay un documento fiscal abierto"));
}

template <typename T> T VirtualOstrak::got(T value, const QString& shown)
{
    // A property read has no arguments, so the journal shows the value it returned instead. This
    // relies on begin having just made this call the last entry.
    journal_.last().args = QStringList{shown};
    return value;
}

// Tells a line that was never set, or was deleted, from one set to an empty text: the first prints
// nothing, the second a blank line.
std::optional<QString> VirtualOstrak::line(int n) const
{
    auto it = lineas_.find(n);
    if (it == lineas_.end())
        return std::nullopt;
    return it->second;
}

// Sets the last numbers used, not the next ones: after setCounters(10, 0, 0) the next ticket is
// 11. A document already open keeps its number and writes it back on closing.
void VirtualOstrak::setCounters(int ticket, int facturaA, int facturaB)
{
    ticket_ = ticket;
    facturaA_ = facturaA;
    facturaB_ = facturaB;
    saveState();
}

QString VirtualOstrak::describe(const QString& descripcion) const
{
    // Long descriptions are cut only on paper; the journal gets the full text.
    return descripcionesLargas_ ? descripcion : descripcion.left(kCortoDescripcion);
}

// Prints the header lines that are set, a rule and the title. The X and Z reports pass an empty
// title, which is left out so that no blank line appears.
void VirtualOstrak::printHeader(const QString& title)
{
    QStringList out;
    for (int n = 1; n <= 4; ++n)
        if (auto l = line(n))
            out << *l;
    out << QString(kPaperWidth, '-');
    if (!title.isEmpty())
        out << title;
    paper_.print(out);
}

void VirtualOstrak::printTrailer()
{
    QStringList out;
    for (int n = 10; n <= 19; ++n)
        if (auto l = line(n))
            out << *l;
    out << QString();
    paper_.print(out);
}

// --- fiscal documents

void VirtualOstrak::AbrirDocumentoFiscal(int codigoDocumento)
{
    // Opens a ticket or invoice under the next number of its own series. The checks come before
    // doc_ is assigned, so a refusal leaves the printer free and the buyer data in place.
    const QString name = QStringLiteral("AbrirDocumentoFiscal");
    begin(CallKind::Method, name, {arg::charCode(codigoDocumento)});
    requireNone(name);
    Documento kind = Documento::Ninguno;
    QString title;
    int next = 0;
    switch (codigoDocumento) {
    case 'T': kind = Documento::Ticket; title = QStringLiteral("TIQUE"); next = ticket_ + 1; break;
    case 'A': kind = Documento::FacturaA; title = QStringLiteral("FACTURA A"); next = facturaA_ + 1; break;
    case 'B': kind = Documento::FacturaB; title = QStringLiteral("FACTURA B"); next = facturaB_ + 1; break;
    default: refuse(name, QStringLiteral("Código de documento inválido"));
    }
    // Only invoice A insists on a buyer. Invoice B prints one if it was sent, and a ticket leaves
    // it off the paper.
    if (kind == Documento::FacturaA && !comprador_)
        refuse(name, QStringLiteral("Faltan los datos del comprador"));
    doc_ = Doc();
    doc_.kind = kind;
    // The counter is not raised yet; closeFiscal stores this number when the document ends.
    doc_.number = next;
    printHeader(paperLine(title, numberLine(next)));
    if (comprador_ && kind != Documento::Ticket) {
        paper_.print({comprador_->nombre, QStringLiteral("Doc.: ") + comprador_->numero});
        if (!comprador_->domicilio.isEmpty())
            paper_.print(comprador_->domicilio);
    }
    comprador_.reset(); // buyer data serve one document only
    done();
}

void VirtualOstrak::ImprimirArticulo(const QString& descripcion, double cantidad, double precioUnitario,
    double tasaIVA, double impuestoInterno)
{
    const QString name = QStringLiteral("ImprimirArticulo");
    begin(CallKind::Method, name,
        {arg::text(descripcion), arg::number(cantidad), arg::number(precioUnitario), arg::number(tasaIVA),
            arg::number(impuestoInterno)});
    requireFiscal(name);
    // Written as a negation so that NaN is refused along with zero and negative quantities.
    if (!(cantidad > 0))
        refuse(name, QStringLiteral("Cantidad inválida"));
    // Final prices carry the VAT unless PrecioBase says they are net.
    double total = cantidad * precioUnitario * (precioBase_ ? 1 + tasaIVA / 100 : 1);
    // Takes the VAT out of a total that already contains it: 242.00 x 21 / 121 = 42.00. It must
    // come before the next line, so that the internal tax is not counted as part of the VAT base.
    const double iva = total * tasaIVA / (100 + tasaIVA);
    // The internal tax is either an amount per unit or a percentage of the total with VAT. On the
    // 242.00 above, a fixed 1.50 adds 3.00 and a rate of 5 adds 12.10.
    total += impuestoInternoFijo_ ? cantidad * impuestoInterno : total * impuestoInterno / 100;
    doc_.items += 1;
    doc_.total += total;
    doc_.iva += iva;
    doc_.lastTotal = total;
    // Kept for AjusteUltimoArticulo, which is given no rate of its own.
    doc_.lastRate = tasaIVA;
    paper_.print({describe(descripcion),
        paperLine(QStringLiteral("  %1 x %2 (%3%)").arg(arg::number(cantidad), money(precioUnitario), money(tasaIVA)),
            money(total))});
    done();
}

// Applies a discount or surcharge to the whole sale; negativo gives the direction.
void VirtualOstrak::AjusteGeneral(const QString& texto, double monto, bool negativo)
{
    const QString name = QStringLiteral("AjusteGeneral");
    begin(CallKind::Method, name, {arg::text(texto), arg::number(monto), arg::flag(negativo)});
    requireFiscal(name);
    const double signedAmount = negativo ? -monto : monto;
    // The VAT follows the adjustment in the proportion it has in the sale.
    if (doc_.total != 0)
        doc_.iva += signedAmount * doc_.iva / doc_.total;
    doc_.total += signedAmount;
    paper_.print(paperLine(texto, money(signedAmount)));
    done();
}

void VirtualOstrak::AjusteUltimoArticulo(const QString& texto, double monto, bool negativo)
{
    const QString name = QStringLiteral("AjusteUltimoArticulo");
    begin(CallKind::Method, name, {arg::text(texto), arg::number(monto), arg::flag(negativo)});
    requireFiscal(name);
    // Without an item lastRate would still be its initial value and say nothing about the sale.
    if (doc_.items == 0)
        refuse(name, QStringLiteral("No hay un artículo para ajustar"));
    const double signedAmount = negativo ? -monto : monto;
    doc_.total += signedAmount;
    // The amount includes VAT at the last item's rate: a discount of 12.10 at 21% takes 2.10 off
    // the VAT.
    doc_.iva += signedAmount * doc_.lastRate / (100 + doc_.lastRate);
    paper_.print(paperLine(texto, money(signedAmount)));
    done();
}

// Adds or subtracts an amount, VAT included, at the rate given with it. It leaves items and
// lastRate alone, so a later AjusteUltimoArticulo still refers to the last printed article.
void VirtualOstrak::LineaDevolucion(const QString& descripcion, double monto, double tasaIVA, double monto2,
    double monto3, bool credito, int tipo)
{
    const QString name = QStringLiteral("LineaDevolucion");
    begin(CallKind::Method, name,
        {arg::text(descripcion), arg::number(monto), arg::number(tasaIVA), arg::number(monto2), arg::number(monto3),
            arg::flag(credito), arg::charCode(tipo)});
    requireFiscal(name);
    const double signedAmount = credito ? -monto : monto;
    doc_.total += signedAmount;
    doc_.iva += signedAmount * tasaIVA / (100 + tasaIVA);
    paper_.print(paperLine(describe(descripcion), money(signedAmount)));
    done();
}

void VirtualOstrak::ImprimirSubtotal(bool imprimir)
{
    begin(CallKind::Method, QStringLiteral("ImprimirSubtotal"), {arg::flag(imprimir)});
    // With no document open there is nothing to print; the till asks for it before reading the
    // document number of the sale just closed, so it is not refused.
    if (imprimir && doc_.kind != Documento::Ninguno)
        paper_.print(paperLine(QStringLiteral("SUBTOTAL"), money(doc_.total)));
    // Runs with or without printing, so even a silent subtotal clears an old error message.
    done();
}

void VirtualOstrak::ImprimirPago(const QString& texto, double monto)
{
    const QString name = QStringLiteral("ImprimirPago");
    begin(CallKind::Method, name, {arg::text(texto), arg::number(monto)});
    requireFiscal(name);
    // Several payments add up; what exceeds the total is printed as change on closing.
    doc_.paid += monto;
    paper_.print(paperLine(texto, money(monto)));
    done();
}

// Ends a ticket or invoice, closed or cancelled. Callers must make sure a fiscal document is open,
// because anything that is not a ticket is treated as an invoice here.
void VirtualOstrak::closeFiscal(bool cancelled)
{
    const bool invoice = doc_.kind != Documento::Ticket;
    if (cancelled) {
        paper_.print(QStringLiteral("*** CANCELADO ***"));
        countCancelled();
    } else {
        QStringList out{paperLine(QStringLiteral("TOTAL"), money(doc_.total))};
        // The margin of half a cent keeps rounding in the doubles from printing change of 0.00.
        if (doc_.paid > doc_.total + 0.005)
            out << paperLine(QStringLiteral("SU VUELTO"), money(doc_.paid - doc_.total));
        paper_.print(out);
        countClosed(invoice, doc_.total, doc_.iva);
    }
    // The number was printed, so a cancelled document uses it up as well.
    switch (doc_.kind) {
    case Documento::Ticket: ticket_ = doc_.number; break;
    // ultimaFactura_ follows whichever invoice closed last: after A number 12 and then B number 7
    // it holds 7.
    case Documento::FacturaA: facturaA_ = ultimaFactura_ = doc_.number; break;
    case Documento::FacturaB: facturaB_ = ultimaFactura_ = doc_.number; break;
    default: break;
    }
    printTrailer();
    // The document is cleared only after its number, total and VAT have been used, and the state
    // is saved after that.
    doc_ = Doc();
    saveState();
}

void VirtualOstrak::CerrarDocumentoFiscal()
{
    const QString name = QStringLiteral("CerrarDocumentoFiscal");
    begin(CallKind::Method, name);
    requireFiscal(name);
    closeFiscal(false);
    done();
}

void VirtualOstrak::CancelarDocumento()
{
    const QString name = QStringLiteral("CancelarDocumento");
    begin(CallKind::Method, name);
    switch (doc_.kind) {
    // refuse throws, so this case does not run on into the next one.
    case Documento::Ninguno: refuse(name, QStringLiteral("No hay un documento abierto"));
    case Documento::NoFiscal:
    case Documento::Homologado:
        // These kinds took and saved their number on opening and are not part of the fiscal
        // totals, so there is nothing to count or save.
        paper_.print({QStringLiteral("*** CANCELADO ***"), QString()});
        doc_ = Doc();
        break;
    default: closeFiscal(true);
    }
    done();
}

// Brings the printer back to idle from any state. Unlike CancelarDocumento it is not refused when
// nothing is open, so it can be called blindly, for instance before a new sale.
void VirtualOstrak::CancelarPendientes()
{
    begin(CallKind::Method, QStringLiteral("CancelarPendientes"));
    if (doc_.kind == Documento::Ticket || doc_.kind == Documento::FacturaA || doc_.kind == Documento::FacturaB)
        closeFiscal(true);
    else if (doc_.kind != Documento::Ninguno)
        paper_.print({QStringLiteral("*** CANCELADO ***"), QString()});
    doc_ = Doc();
    // Also drops a buyer sent for a document that was never opened; otherwise the next invoice
    // would carry that name.
    comprador_.reset();
    done();
}

void VirtualOstrak::EnviarDatosCliente(const QString& nombre, const QString& numeroDocumento, int tipoDocumento,
    int responsabilidadIVA, const QString& domicilio)
{
    const QString name = QStringLiteral("EnviarDatosCliente");
    QStringList args{arg::text(nombre), arg::text(numeroDocumento), arg::charCode(tipoDocumento),
        arg::charCode(responsabilidadIVA)};
    // The address is optional and shows in the journal only when given.
    if (!domicilio.isEmpty())
        args << arg::text(domicilio);
    begin(CallKind::Method, name, args);
    // The data belong to the next document, so they are refused while one is open. Sending them
    // twice keeps the last set.
    requireNone(name);
    comprador_ = Comprador{nombre, numeroDocumento, domicilio, tipoDocumento, responsabilidadIVA};
    done();
}

// --- non-fiscal and homologated documents

void VirtualOstrak::AbrirDocumentoNoFiscal()
{
    const QString name = QStringLiteral("AbrirDocumentoNoFiscal");
    begin(CallKind::Method, name);
    requireNone(name);
    doc_ = Doc();
    doc_.kind = Documento::NoFiscal;
    // Counted on opening, unlike fiscal documents, and saved a few lines below; a cancelled
    // document has therefore used its number too.
    doc_.number = ++noFiscales_;
    printHeader(paperLine(QStringLiteral("DOCUMENTO NO FISCAL"), numberLine(doc_.number)));
    saveState();
    done();
}

void VirtualOstrak::ImprimirTextoNoFiscal(const QString& texto)
{
    const QString name = QStringLiteral("ImprimirTextoNoFiscal");
    begin(CallKind::Method, name, {arg::text(texto)});
    if (doc_.kind != Documento::NoFiscal)
        refuse(name, QStringLiteral("No hay un documento no fiscal abierto"));
    paper_.print(texto);
    done();
}

void VirtualOstrak::CerrarDocumentoNoFiscal()
{
    const QString name = QStringLiteral("CerrarDocumentoNoFiscal");
    begin(CallKind::Method, name);
    if (doc_.kind != Documento::NoFiscal)
        refuse(name, QStringLiteral("No hay un documento no fiscal abierto"));
    // Closes with a rule and a blank line; the trailer lines belong to fiscal documents only.
    paper_.print({QString(kPaperWidth, '-'), QString()});
    doc_ = Doc();
    done();
}

// Opens a homologated document under any visible ASCII code. One counter serves all the codes, so
// an 'R' after an 'r' simply takes the next number.
void VirtualOstrak::AbrirDocumentoHomologado(int codigoDocumento)
{
    const QString name = QStringLiteral("AbrirDocumentoHomologado");
    begin(CallKind::Method, name, {arg::charCode(codigoDocumento)});
    requireNone(name);
    // Leaves 0x21 to 0x7E, which keeps blanks and control characters out of the printed title.
    if (codigoDocumento <= 0x20 || codigoDocumento >= 0x7F)
        refuse(name, QStringLiteral("Código de documento inválido"));
    doc_ = Doc();
    doc_.kind = Documento::Homologado;
    doc_.number = ++homologados_;
    printHeader(paperLine(QStringLiteral("DOC. HOMOLOGADO ") + QChar(codigoDocumento), numberLine(doc_.number)));
    saveState();
    done();
}

void VirtualOstrak::ImprimirArticuloHomologado(const QString& texto, double cantidad)
{
    const QString name = QStringLiteral("ImprimirArticuloHomologado");
    begin(CallKind::Method, name, {arg::text(texto), arg::number(cantidad)});
    if (doc_.kind != Documento::Homologado)
        refuse(name, QStringLiteral("No hay un documento homologado abierto"));
    // Only text and quantity are printed; no amounts build up, so closing has no total to show.
    paper_.print(paperLine(describe(texto), arg::number(cantidad)));
    done();
}

void VirtualOstrak::CerrarDocumentoHomologado()
{
    const QString name = QStringLiteral("CerrarDocumentoHomologado");
    begin(CallKind::Method, name);
    if (doc_.kind != Documento::Homologado)
        refuse(name, QStringLiteral("No hay un documento homologado abierto"));
    paper_.print({QString(kPaperWidth, '-'), QString()});
    doc_ = Doc();
    done();
}

// --- reports, lines, drawer, connection

void VirtualOstrak::InformeCierreX()
{
    const QString name = QStringLiteral("InformeCierreX");
    begin(CallKind::Method, name);
    // An open document would be split by the report, so it must be closed or cancelled first.
    requireNone(name);
    printHeader(QString());
    printReport(false, ++numeroX_);
    saveState();
    done();
}

void VirtualOstrak::InformeCierreZ()
{
    const QString name = QStringLiteral("InformeCierreZ");
    begin(CallKind::Method, name);
    requireNone(name);
    printHeader(QString());
    // Adds the last ticket and invoice numbers to the report. They are the numbers of closed
    // documents, as requireNone has made sure that none is open.
    printReport(true, ++numeroZ_,
        {paperLine(QStringLiteral("ULTIMO TIQUE"), QString::number(ticket_)),
            paperLine(QStringLiteral("ULTIMA FACTURA A"), QString::number(facturaA_)),
            paperLine(QStringLiteral("ULTIMA FACTURA B"), QString::number(facturaB_))});
    saveState();
    done();
}

void VirtualOstrak::FijarLineaEncabezado(int linea, const QString& texto)
{
    const QString name = QStringLiteral("FijarLineaEncabezado");
    begin(CallKind::Method, name, {arg::integer(linea), arg::text(texto)});
    if (!validLine(linea))
        refuse(name, QStringLiteral("Número de línea inválido"));
    // The test needs the text to be exactly that one character; an empty text is stored as a blank
    // line instead.
    if (texto == QString(kBorrado))
        lineas_.erase(linea);
    else
        lineas_[linea] = texto;
    saveState();
    done();
}

void VirtualOstrak::AbrirCajonDinero()
{
    begin(CallKind::Method, QStringLiteral("AbrirCajonDinero"));
    ++drawerOpenings_;
    // The opening is saved at once because no document has to be closed to complete it.
    saveState();
    done();
}

void VirtualOstrak::IniciarImpresora()
{
    const QString name = QStringLiteral("IniciarImpresora");
    begin(CallKind::Method, name);
    // Port numbers start at 1, so 0 or less is refused and iniciada_ keeps its value.
    if (puerto_ < 1)
        refuse(name, QStringLiteral("No se pudo abrir el puerto COM%1").arg(puerto_));
    iniciada_ = true;
    done();
}

// --- properties

template <typename T> void VirtualOstrak::put(const QString& name, const QString& shown, T& member, T value)
{
    // Shared by the property setters: a due failure throws here and the member keeps its old
    // value. done is not called, so a successful assignment leaves the status text alone.
    begin(CallKind::Put, name, {shown});
    member = value;
}

void VirtualOstrak::setPuerto(int puerto) { put(QStringLiteral("Puerto"), arg::integer(puerto), puerto_, puerto); }

void VirtualOstrak::setDescripcionesLargas(bool v)
{
    put(QStringLiteral("DescripcionesLargas"), arg::flag(v), descripcionesLargas_, v);
}

void VirtualOstrak::setModelo(int modelo) { put(QStringLiteral("Modelo"), arg::integer(modelo), modelo_, modelo); }

void VirtualOstrak::setkIVA(bool v) { put(QStringLiteral("kIVA"), arg::flag(v), kIVA_, v); }

void VirtualOstrak::setPrecioBase(bool v) { put(QStringLiteral("PrecioBase"), arg::flag(v), precioBase_, v); }

void VirtualOstrak::setImpuestoInternoFijo(bool v)
{
    put(QStringLiteral("ImpuestoInternoFijo"), arg::flag(v), impuestoInternoFijo_, v);
}

int VirtualOstrak::UltimoTicket()
{
    // Gives the last ticket closed or cancelled. While a ticket is open its own number is not
    // included yet.
    begin(CallKind::Get, QStringLiteral("UltimoTicket"));
    return got(ticket_, QString::number(ticket_));
}

int VirtualOstrak::UltimaFactura()
{
    begin(CallKind::Get, QStringLiteral("UltimaFactura"));
    // One value for both series, without telling which letter it belongs to.
    return got(ultimaFactura_, QString::number(ultimaFactura_));
}

int VirtualOstrak::EstadoControlador()
{
    begin(CallKind::Get, QStringLiteral("EstadoControlador"));
    int v = kLibre;
    switch (doc_.kind) {
    case Documento::Ninguno: v = kLibre; break;
    case Documento::NoFiscal: v = kNoFiscalAbierto; break;
    case Documento::Homologado: v = kHomologadoAbierto; break;
    // Covers the ticket and both invoices, which share one status value.
    default: v = kDocumentoFiscalAbierto;
    }
    return got(v, QString::number(v));
}

QString VirtualOstrak::DescripcionEstado()
{
    // Reading does not call done, so the message of the last failure can be read more than once
    // until another call succeeds in renewing it.
    begin(CallKind::Get, QStringLiteral("DescripcionEstado"));
    return got(estado_, arg::text(estado_));
}

// --- kept across restarts

QJsonObject VirtualOstrak::stateToJson() const
{
    // JSON keys are text, so line numbers are stored as strings such as "10" and turned back into
    // integers on loading. The open document, the buyer and the properties are not saved.
    QJsonObject lines;
    for (const auto& [n, text] : lineas_)
        lines.insert(QString::number(n), text);
    return {{"ticket", ticket_}, {"facturaA", facturaA_}, {"facturaB", facturaB_}, {"ultimaFactura", ultimaFactura_},
        {"noFiscales", noFiscales_}, {"homologados", homologados_}, {"numeroX", numeroX_}, {"numeroZ", numeroZ_},
        {"lineas", lines}, {"totales", totalsToJson()}};
}

void VirtualOstrak::stateFromJson(const QJsonObject& o)
{
    // A missing key reads as 0, so state saved without one of the counters restarts that series at
    // number 1.
    ticket_ = o.value("ticket").toInt();
    facturaA_ = o.value("facturaA").toInt();
    facturaB_ = o.value("facturaB").toInt();
    ultimaFactura_ = o.value("ultimaFactura").toInt();
    noFiscales_ = o.value("noFiscales").toInt();
    homologados_ = o.value("homologados").toInt();
    numeroX_ = o.value("numeroX").toInt();
    numeroZ_ = o.value("numeroZ").toInt();
    // Cleared first, so that lines absent from the loaded state do not survive from before.
    lineas_.clear();
    const QJsonObject lines = o.value("lineas").toObject();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        lineas_[it.key().toInt()] = it.value().toString();
    totalsFromJson(o.value("totales").toObject());
}

} // namespace fiscal
