/*
 * Turns the sale on screen into the header and line rows that the writers store, without touching
 * database or printer. Each grid line is read through LineReader, cut to the column widths and
 * added to totals kept in cents, from which the header is then filled. An unreadable number or
 * buyer ends the work with a text in `error`, while shortened texts are only noted in `cuts`.
 */
#include "store/SaleRows.h"

#include "schema/ValueCodes.h"

namespace store {

namespace {

const QString kFinalConsumerCuit = QStringLiteral("0000000");

// Puts a space only between the number and the label; any other separator has to be part of the
// prefix and label constants.
QString withNumber(const char* prefix, const QString& numero, const char* label, const QString& texto)
{
    return QString::fromUtf8(prefix) + numero + QLatin1Char(' ') + QString::fromUtf8(label) + texto;
}

// A whole number, or the fallback when the text is none ("1 when it is not a whole number").
int wholeOr(const QString& text, int fallback)
{
    // " 3 " gives 3, while "3.5" and an empty text give the fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString columnName(int col)
{
    using L = sale::LineaVenta;
    switch (col) {
    case L::Cantidad: return QStringLiteral("cantidad");
    case L::PrecioUnitario: return QStringLiteral("precio unitario");
    case L::Iva: return QStringLiteral("IVA");
    case L::ImpuestoInterno: return QStringLiteral("impuesto interno");
    case L::Total: return QStringLiteral("total");
    case L::TotalLinea: return QStringLiteral("total de la línea");
    case L::Costo: return QStringLiteral("costo");
    case L::PorcentajeInterno: return QStringLiteral("porcentaje de impuesto interno");
    case L::TasaIva: return QStringLiteral("tasa de IVA");
    case L::Descuento: return QStringLiteral("descuento");
    case L::PrecioNeto: return QStringLiteral("precio neto");
    default: return QString::number(col);
    }
}

// Reads the numeric cells of one grid row; the first cell that is no number is reported.
class LineReader {
public:
    // Keeps a reference to the line, so it must not outlive it. `row` counts from 0 and is shown
    // counting from 1.
    LineReader(const sale::LineaVenta& line, int row) : line_(line), row_(row) {}

    // A cell that is no number reads as 0, so the caller can read the whole row in sequence but
    // must check error() before it uses any of the values.
    double operator()(int col)
    {
        const auto v = sale::readCell(line_[col]);
        if (v)
            return *v;
        // Only the first bad cell is kept. The three texts are put in by a single arg call, so a
        // percent sign inside the description or the cell is not taken for a placeholder.
        if (error_.isEmpty())
            error_ = QStringLiteral("La línea %1 (\"%2\") tiene en la columna %3 un valor que no es un número: \"%4\".")
                         .arg(row_ + 1)
                         .arg(line_[sale::LineaVenta::Descripcion], columnName(col), line_[col]);
        return 0;
    }
    const QString& error() const { return error_; }

private:
    const sale::LineaVenta& line_;
    int row_;
    QString error_;
};

// Widths of the text columns written, as the schema declares them.
namespace ancho {
constexpr int FPAGO = 60, NCUPON = 60, NTALON = 10, VENDEDOR = 15, COMPRADOR = 60, CUIT = 15;
constexpr int CODFAB = 20, NOMBREPRO = 60, ARTZIP = 60;
} // namespace ancho

void fitColumn(QString& text, int width, const char* column, QStringList& recortes)
{
    if (text.size() <= width)
        return;
    // Noted before the cut, so the log keeps the full text that the column could not hold.
    recortes << QStringLiteral("%1 \"%2\" cortado a %3 caracteres").arg(QLatin1String(column), text).arg(width);
    text.truncate(width);
}

} // namespace

// The number and the text are used only for card, cheque, vouchers and other; cash and an unknown
// means give a fixed text.
QString paymentText(int medio, const QString& numero, const QString& texto)
{
    using namespace codes::payment;
    switch (medio) {
    case Cash: return QString::fromUtf8(CashText);
    case Card: return withNumber(CardText, numero, CardNameLabel, texto);
    case Cheque: return withNumber(ChequeText, numero, ChequeBankLabel, texto);
    case Vouchers: return withNumber(VouchersText, numero, DescriptionLabel, texto);
    case Other: return withNumber(OtherText, numero, DescriptionLabel, texto);
    default: return QString::fromUtf8(UnknownMeansText);
    }
}

// On an error the result may already hold lines read before it, so callers must look at `error`
// before they use `lines`.
SaleRows buildSaleRows(const SaleToStore& v, const QDateTime& ahora)
{
    using L = sale::LineaVenta;
    SaleRows out;
    const QDate hoy = ahora.date();
    const bool presupuesto = v.LLetra == QLatin1String(codes::document::Quote);
    const int cajaDefecto = codes::DefaultTill;

    // Whole cents add up exactly: lines of 12.10 and 7.25 give 1210 + 725 = 1935, stored as 19.35.
    // Summing doubles could drift from the lines.
    long long totalCents = 0, ivaCents = 0, descuentoCents = 0;
    for (int r = 0; r < int(v.Grid1.size()); ++r) {
        const L& line = v.Grid1[std::size_t(r)];
        if (!line.isLine())
            continue;
        // Gets the grid index and not the count of lines kept, so the row named in an error
        // matches the grid even when blank rows come before it.
        LineReader num(line, r);
        DetalleRow d;
        d.IDART = wholeOr(line[L::IdArticulo], 1);
        d.PRUN = num(L::PrecioUnitario);
        const double cantidad = num(L::Cantidad);
        // Price -50 with quantity 2 gives CANTIDAD -2, and PRUN keeps its own sign. The price has
        // to be read before this test.
        d.CANTIDAD = d.PRUN < 0 ? -cantidad : cantidad; // a return carries its sign in the price
        d.DESCUEN = num(L::TotalLinea);
        d.IVA = num(L::Iva);
        d.INTERNO = num(L::ImpuestoInterno);
        d.FECHA = hoy;
        d.CODFAB = line[L::Codigo];
        d.NOMBREPRO = line[L::Comprador];
        d.PRUN_REDONDEADO = num(L::PrecioNeto);
        d.ARTZIP = line[L::Descripcion];
        d.COSTO = num(L::Costo);
        // On a quote the cell is not read at all, so an unreadable text there does not refuse the
        // quote.
        d.VALOR_IB = presupuesto ? 0 : num(L::PorcentajeInterno);
        d.PIVA = num(L::TasaIva);
        d.CAJA_NUM = wholeOr(line[L::Caja], cajaDefecto);
        // Column 5 is the line amount the sale total is made of: quantity x price less the offer, with
        // the sign of returns, vouchers and discounts.
        d.SUBTOTAL = num(L::Total);
        d.DESCUENTOS = num(L::Descuento);
        // Checked once the row's cells are read and before anything is added to the totals or to
        // the lines.
        if (!num.error().isEmpty()) {
            out.error = num.error();
            return out;
        }
        fitColumn(d.CODFAB, ancho::CODFAB, "CODFAB", out.cuts);
        fitColumn(d.NOMBREPRO, ancho::NOMBREPRO, "NOMBREPRO", out.cuts);
        fitColumn(d.ARTZIP, ancho::ARTZIP, "ARTZIP", out.cuts);
        totalCents += sale::toCents(d.SUBTOTAL);
        ivaCents += sale::toCents(d.IVA);
        descuentoCents += sale::toCents(d.DESCUENTOS);
        out.lines.push_back(std::move(d));
    }

    FacturasRow& f = out.header;
    f.MEDIO = v.MEDIO;
    f.FPAGO = paymentText(v.MEDIO, v.ecomp, v.edes);
    f.HORA_TURNO = ahora.time();
    f.TURNO = QString::fromUtf8(codes::shift::forHour(f.HORA_TURNO.hour()));
    f.ZONACLI = wholeOr(v.edz, codes::customer::DefaultZone);
    f.NCUOTAS = v.ChkPag ? codes::MarkedPaidInstalments : 0;
    f.TOTAL = totalCents / 100.0;
    f.IVA = ivaCents / 100.0;
    // Net is the difference in cents, so NETO and IVA make up TOTAL: 1210 less 210 gives 1000,
    // stored as 10.00.
    f.NETO = (totalCents - ivaCents) / 100.0;
    f.DESCUENTO = descuentoCents / 100.0;
    // For this letter the buyer's fields on screen are ignored, so an empty or wrong customer
    // number does not matter. Other letters need a whole number and have no fallback, unlike the
    // till and the zone.
    if (v.LLetra == QLatin1String(codes::document::FinalConsumer)) {
        f.IDCLI = codes::customer::FinalConsumer;
        f.COMPRADOR = QString::fromUtf8(codes::customer::FinalConsumerName);
        f.CUIT = kFinalConsumerCuit;
    } else {
        bool ok = false;
        f.IDCLI = v.id.trimmed().toInt(&ok);
        if (!ok) {
            out.error = QStringLiteral("El número de cliente del comprador no es válido: \"%1\".").arg(v.id);
            return out;
        }
        f.COMPRADOR = v.Ednombre;
        f.CUIT = v.EdCuit;
    }
    f.IDCA = wholeOr(v.ncaja, cajaDefecto);
    f.FECHA = hoy;
    f.NCUPON = v.LLetra;
    f.NTALON = v.ETALON;
    // Fixed here for a sale that is paid at once; the account sale writer binds its own value
    // instead.
    f.PENDIENTE = codes::pending::Completed;
    f.VENDEDOR = v.ECOV;
    f.RECARGO = 0;
    fitColumn(f.FPAGO, ancho::FPAGO, "FPAGO", out.cuts);
    fitColumn(f.NCUPON, ancho::NCUPON, "NCUPON", out.cuts);
    fitColumn(f.NTALON, ancho::NTALON, "NTALON", out.cuts);
    fitColumn(f.VENDEDOR, ancho::VENDEDOR, "VENDEDOR", out.cuts);
    fitColumn(f.COMPRADOR, ancho::COMPRADOR, "COMPRADOR", out.cuts);
    fitColumn(f.CUIT, ancho::CUIT, "CUIT", out.cuts);
    return out;
}

} // namespace store
