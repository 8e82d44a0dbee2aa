/*
 * Simulates the printer as a small state machine around one current document, doc_. A library call
 * first goes through begin(), which journals it and may return an injected failure. An operation
 * then checks the document and its arguments, changes the state, prints, and ends in ok() or
 * refuse(), which set the status bytes that the two status calls report. Opening comes first, then
 * items and payments, then closing or cancelling, which settles the number and saves the counters.
 * Reports are refused while a document is open.
 */
#include "fiscal/VirtualBematech.h"

#include <cmath>

namespace fiscal {

using namespace bematech;

namespace {
QString numberLine(int n) { return QStringLiteral("Nro. %1").arg(n, 8, 10, QLatin1Char('0')); }

QStringList texts(std::initializer_list<QString> values)
{
    QStringList out;
    for (const QString& v : values)
        out << arg::text(v);
    return out;
}

// isDigit() also accepts digits of other scripts, so the range check limits the text to ASCII 0-9.
// An empty text is not a number.
bool plainDigits(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

// A value, whatever its code, means the caller must return it at once: the document, the paper and
// the status bytes stay as they were.
std::optional<int> VirtualBematech::begin(const QString& name, const QStringList& args)
{
    if (auto f = record(CallKind::Method, name, args))
        return f->code;
    return std::nullopt;
}

// Call this after doc_ has changed, because the open bit is taken from the document as it is now.
int VirtualBematech::ok()
{
    status_ = {kAck, openBit(), 0};
    return kOk;
}

// Marks the last journal entry, which is the current call because begin() has just added it.
int VirtualBematech::refuse(int code, int st1, int st2, const QString& message)
{
    status_ = {kAck, st1 | openBit(), st2 | kSt2ComandoNoEjecutado};
    markFailed(message);
    return code;
}

int VirtualBematech::notOpen()
{
    return refuse(kEstadoNoOk, 0, 0, QStringLiteral("No hay un cupón abierto"));
}

std::optional<double> VirtualBematech::decimal(const QString& text)
{
    // Digits with an optional decimal point; no sign, no grouping.
    const QString t = text.trimmed();
    const auto parts = t.split('.');
    // "12.50" and "12" pass; "12.", ".5", "-1" and "1,5" are refused.
    if (parts.size() > 2 || !plainDigits(parts[0]) || (parts.size() == 2 && !plainDigits(parts[1])))
        return std::nullopt;
    return t.toDouble();
}

int VirtualBematech::open(Documento kind, const QStringList& buyer)
{
    if (doc_.kind != Documento::Ninguno)
        return refuse(kEstadoNoOk, 0, 0, QStringLiteral("Ya hay un cupón abierto"));
    doc_ = Doc();
    doc_.kind = kind;
    // The number is only proposed here: with the counter at 7 the document prints 8, but the
    // counter moves when the document is closed or cancelled.
    doc_.number = (kind == Documento::Cupon ? cupon_ : comprobante_) + 1;
    QStringList out{QString(kPaperWidth, '-'),
        paperLine(kind == Documento::Cupon ? QStringLiteral("CUPON FISCAL") : QStringLiteral("COMPROBANTE DE VENTA"),
            numberLine(doc_.number))};
    // An empty CUIT or address leaves no blank line on the paper.
    for (const auto& l : buyer)
        if (!l.isEmpty())
            out << l;
    paper_.print(out);
    return ok();
}

int VirtualBematech::Bematech_FI_AbreCupon(const QString& cuit) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_AbreCupon"), texts({cuit})))
        return *f;
    return open(Documento::Cupon, {cuit});
}

int VirtualBematech::Bematech_FI_AbreComprobanteDeVentaEx(const QString& cuit, const QString& nombre,
    const QString& direccion) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_AbreComprobanteDeVentaEx"), texts({cuit, nombre, direccion})))
        return *f;
    // The address may be empty; the CUIT and the name may not.
    if (cuit.trimmed().isEmpty() || nombre.trimmed().isEmpty())
        return refuse(kParametroInvalido, 0, kSt2TipoParametroInvalido, QStringLiteral("Faltan los datos del comprador"));
    return open(Documento::Comprobante, {nombre, QStringLiteral("CUIT: ") + cuit, direccion});
}

// Price and discount arrive as digits with implied decimals. The rate and the quantity type are
// journaled but play no part in the total.
int VirtualBematech::Bematech_FI_VendeArticulo(const QString& codigo, const QString& descripcion,
    const QString& alicuota, const QString& tipoCantidad, const QString& cantidad, int casasDecimales,
    const QString& valorUnitario, const QString& tipoDescuento, const QString& descuento) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_VendeArticulo"),
            texts({codigo, descripcion, alicuota, tipoCantidad, cantidad}) << arg::integer(casasDecimales)
                << texts({valorUnitario, tipoDescuento, descuento})))
        return *f;
    if (doc_.kind == Documento::Ninguno)
        return notOpen();
    const auto qty = decimal(cantidad);
    const auto price = decimal(valorUnitario);
    const bool discountOk = plainDigits(descuento) && (tipoDescuento == "$" || tipoDescuento == "%");
    // Zero quantity is refused, zero price is accepted. The discount must always be given as
    // digits, so "no discount" is "0" and not an empty text.
    if (!qty || !(*qty > 0) || !price || (casasDecimales != 2 && casasDecimales != 3) || !discountOk
        || descripcion.trimmed().isEmpty())
        return refuse(kParametroInvalido, 0, kSt2TipoParametroInvalido, QStringLiteral("Parámetro inválido"));
    // casasDecimales says how many digits of the price are decimals: "1050" with 2 is 10.50, so a
    // quantity of "2" gives 21.00.
    double total = *qty * (*price / std::pow(10.0, casasDecimales));
    const double d = descuento.toDouble() / 100.0;
    // Both kinds of discount have two implied decimals. On 21.00, "$" with "100" takes off 1.00
    // and leaves 20.00; "%" with "1000" means 10% and leaves 18.90.
    total -= tipoDescuento == "$" ? d : total * d / 100.0;
    doc_.items.push_back({total, false});
    doc_.total += total;
    paper_.print({codigo + ' ' + descripcion,
        paperLine(QStringLiteral("  %1 x %2").arg(cantidad, money(*price / std::pow(10.0, casasDecimales))), money(total))});
    return ok();
}

// The item stays in the list, only marked, so that later items keep their numbers. Callers must
// check the index and the cancelled mark first, or the amount would be subtracted twice.
int VirtualBematech::cancelItem(std::size_t index)
{
    Item& item = doc_.items[index];
    item.cancelled = true;
    doc_.total -= item.total;
    paper_.print(paperLine(QStringLiteral("ANULA ITEM %1").arg(index + 1), money(-item.total)));
    return ok();
}

int VirtualBematech::Bematech_FI_AnulaArticuloAnterior() noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_AnulaArticuloAnterior")))
        return *f;
    if (doc_.kind == Documento::Ninguno)
        return notOpen();
    // Only the very last item counts: once it is cancelled, a second call is refused and does not
    // go back to the one before.
    if (doc_.items.empty() || doc_.items.back().cancelled)
        return refuse(kEstadoNoOk, 0, kSt2CancelacionNoPermitida, QStringLiteral("No hay un artículo para anular"));
    return cancelItem(doc_.items.size() - 1);
}

int VirtualBematech::Bematech_FI_AnulaArticuloGenerico(const QString& numeroItem) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_AnulaArticuloGenerico"), texts({numeroItem})))
        return *f;
    if (doc_.kind == Documento::Ninguno)
        return notOpen();
    const QString t = numeroItem.trimmed();
    // Items are numbered from 1, so 0 can stand for bad text. A number too long for the type also
    // converts to 0 and is refused below.
    const long long n = plainDigits(t) ? t.toLongLong() : 0;
    if (n < 1 || n > qint64(doc_.items.size()))
        return refuse(kParametroInvalido, 0, kSt2TipoParametroInvalido, QStringLiteral("Número de artículo inválido"));
    if (doc_.items[std::size_t(n - 1)].cancelled)
        return refuse(kEstadoNoOk, 0, kSt2CancelacionNoPermitida, QStringLiteral("El artículo ya está anulado"));
    return cancelItem(std::size_t(n - 1));
}

int VirtualBematech::Bematech_FI_AnulaCupon() noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_AnulaCupon")))
        return *f;
    if (doc_.kind == Documento::Ninguno)
        return refuse(kEstadoNoOk, 0, kSt2CancelacionNoPermitida, QStringLiteral("No hay un cupón abierto"));
    paper_.print({QStringLiteral("*** CUPON ANULADO ***"), QString()});
    countCancelled();
    // The number was printed, so a cancelled receipt uses it up.
    (doc_.kind == Documento::Cupon ? cupon_ : comprobante_) = doc_.number;
    // Cleared after its number has been stored and before ok(), so that the status no longer shows
    // an open receipt.
    doc_ = Doc();
    saveState();
    return ok();
}

int VirtualBematech::Bematech_FI_EfectuaFormaPago(const QString& formaPago, const QString& valor) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_EfectuaFormaPago"), texts({formaPago, valor})))
        return *f;
    if (doc_.kind == Documento::Ninguno)
        return notOpen();
    const auto amount = decimal(valor);
    if (!amount || formaPago.trimmed().isEmpty())
        return refuse(kParametroInvalido, 0, kSt2TipoParametroInvalido, QStringLiteral("Parámetro inválido"));
    // Payments add up without being compared with the total; only the closing looks at the
    // difference.
    doc_.paid += *amount;
    paper_.print(paperLine(formaPago, money(*amount)));
    return ok();
}

// Prints the total and any unpaid rest, adds the sale to the report totals, stores the number and
// frees the printer for the next document.
int VirtualBematech::Bematech_FI_CierraCuponReducido(const QString& formaPago, const QString& mensaje) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_CierraCuponReducido"), texts({formaPago, mensaje})))
        return *f;
    if (doc_.kind == Documento::Ninguno)
        return notOpen();
    if (formaPago.trimmed().isEmpty())
        return refuse(kParametroInvalido, 0, kSt2TipoParametroInvalido, QStringLiteral("Parámetro inválido"));
    QStringList out{paperLine(QStringLiteral("TOTAL"), money(doc_.total))};
    // What the payments did not cover is paid with the closing's means.
    if (doc_.total > doc_.paid + 0.005)
        out << paperLine(formaPago, money(doc_.total - doc_.paid));
    out << mensaje << QString();
    paper_.print(out);
    // Must run before doc_ is reset, since it reads the kind and the total. Vouchers count as
    // invoices, and the tax is passed as 0.
    countClosed(doc_.kind == Documento::Comprobante, doc_.total, 0);
    (doc_.kind == Documento::Cupon ? cupon_ : comprobante_) = doc_.number;
    doc_ = Doc();
    saveState();
    return ok();
}

int VirtualBematech::Bematech_FI_AccionaGaveta() noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_AccionaGaveta")))
        return *f;
    // The drawer opens with or without a document.
    ++drawerOpenings_;
    saveState();
    return ok();
}

int VirtualBematech::Bematech_FI_LecturaX() noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_LecturaX")))
        return *f;
    if (doc_.kind != Documento::Ninguno)
        return refuse(kEstadoNoOk, 0, 0, QStringLiteral("Hay un cupón abierto"));
    // The number is raised only once the report is sure to print, so a refused call uses none.
    printReport(false, ++numeroX_);
    saveState();
    return ok();
}

int VirtualBematech::Bematech_FI_ReduccionZ(const QString& fecha, const QString& hora) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_ReduccionZ"), texts({fecha, hora})))
        return *f;
    if (doc_.kind != Documento::Ninguno)
        return refuse(kEstadoNoOk, 0, 0, QStringLiteral("Hay un cupón abierto"));
    printReport(true, ++numeroZ_, {fecha + ' ' + hora});
    // Saved after printing, so the new number and the cleared totals reach the file together.
    saveState();
    return ok();
}

int VirtualBematech::Bematech_FI_VerificaEstadoImpresora(int& ack, int& st1, int& st2) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_VerificaEstadoImpresora")))
        return *f;
    // Asking the printer clears the reason of an earlier refusal.
    status_ = {kAck, openBit(), 0};
    // A forced condition hides the real status without changing it; the real one shows again when
    // the force is cleared.
    const Status s = forced_.value_or(status_);
    ack = s.ack;
    st1 = s.st1;
    st2 = s.st2;
    return kOk;
}

// Unlike the call above, this one leaves status_ alone, so it can still tell why the previous call
// was refused. After an injected failure the three outputs are not written.
int VirtualBematech::Bematech_FI_RetornoImpresora(int& ack, int& st1, int& st2) noexcept
{
    if (auto f = begin(QStringLiteral("Bematech_FI_RetornoImpresora")))
        return *f;
    const Status s = forced_.value_or(status_);
    ack = s.ack;
    st1 = s.st1;
    st2 = s.st2;
    return kOk;
}

// The open document is not saved: after a restart there is none, and its number is given out
// again.
QJsonObject VirtualBematech::stateToJson() const
{
    return {{"cupon", cupon_}, {"comprobante", comprobante_}, {"numeroX", numeroX_}, {"numeroZ", numeroZ_},
        {"totales", totalsToJson()}};
}

void VirtualBematech::stateFromJson(const QJsonObject& o)
{
    // A missing key reads as 0.
    cupon_ = o.value("cupon").toInt();
    comprobante_ = o.value("comprobante").toInt();
    numeroX_ = o.value("numeroX").toInt();
    numeroZ_ = o.value("numeroZ").toInt();
    totalsFromJson(o.value("totales").toObject());
}

} // namespace fiscal
