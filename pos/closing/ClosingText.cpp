/*
 * Builds the printed text of the shift report and the cash report from figures that were read
 * beforehand. Amounts, dates and times pass through three small formatters, so each kind of value
 * looks the same on both printers. The plain printouts share one header and a left margin, while
 * the Ostrak list has its own header and no margin. Each entry of a returned list is one printed
 * line. Nothing here keeps state or talks to the database or a printer.
 */
#include "closing/ClosingText.h"

#include <cmath>

namespace closing {

// Rounds to whole cents first, halves away from zero, and only then formats. QString::number
// ignores the system locale, so the decimal mark is always a point and no thousands separator
// appears.
QString amountText(double amount)
{
    double cents = std::round(amount * 100.0);
    // A tiny negative such as -0.004 becomes -0.4 cents and rounds to negative zero. That still
    // compares equal to 0, so assigning plain 0 drops the sign and the text is "0.00".
    if (cents == 0)
        cents = 0; // no "-0.00"
    return QString::number(cents / 100.0, 'f', 2);
}

// An invalid date gives an empty text, so the label before it is printed with nothing after it.
QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Seconds are cut off, not rounded: 08:05:59 prints as 08:05.
QString timeText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

// Adds the unrounded means; rounding happens once, when amountText prints the sum. With means of
// 10, 5, 0, 2 and 1 and 50 on current account the result is 18.
double CashFigures::total() const
{
    double sum = 0;
    for (double m : medios)
        sum += m;
    return sum;
}

namespace {

const QString kMargin = QStringLiteral("  ");

// The plain printouts start alike: the company and the title, then the date.
QStringList plainHeader(const Company& c, const QString& title, const QDate& fecha)
{
    // The city, CUIT and INGBRUT fields of the company are left out here; they appear on the
    // Ostrak list only.
    return {
        QString(),
        kMargin + c.NOMBRE,
        kMargin + c.DOMICILIO,
        kMargin + QStringLiteral("Tel: ") + c.TELEFONOS,
        kMargin,
        kMargin + title,
        kMargin + QStringLiteral("Fecha: ") + dateText(fecha),
    };
}

// The quantity is held as a double but printed as a whole number, so 3 bottles worth 150 give "3 -
// 150.00".
QString bottlesText(const CashFigures& c)
{
    return QString::number(std::llround(c.envasesCantidad)) + QStringLiteral(" - ") + amountText(c.envasesImporte);
}

} // namespace

QStringList shiftReportLines(const ShiftReport& r)
{
    const QString& m = kMargin;
    // The fund is shown beside the total and never added to it: a fund of 100 and sales of 500
    // print as two separate amounts.
    return plainHeader(r.empresa, QStringLiteral("___________CIERRE X__________"), r.fecha) + QStringList{
        m + QStringLiteral("Hora inicio: ") + timeText(r.apertura),
        m + QStringLiteral("Hora cierre: ") + timeText(r.cierre),
        m,
        m + QStringLiteral("Nº de CAJA: ") + r.ncaja,
        m + QStringLiteral("Nombre del Operador: ") + r.operador,
        m + QStringLiteral("Cantidad de tickets: ") + QString::number(r.tickets),
        m + QStringLiteral("Fondo de caja: $ ") + amountText(r.fondo),
        m + QStringLiteral("Importe Total: $ ") + amountText(r.total),
        m,
    };
}

QStringList ostrakCashReportLines(const CashReport& r, bool ot4)
{
    const CashFigures& c = r.cifras;
    QStringList lines{
        r.empresa.NOMBRE,
        r.empresa.DOMICILIO,
        r.empresa.CIUDAD,
        QStringLiteral("Tel: ") + r.empresa.TELEFONOS,
        QStringLiteral("CUIT: ") + r.empresa.CUIT,
        QStringLiteral("I.B: ") + r.empresa.INGBRUT,
        QString(),
        QStringLiteral("_______INFORME DE CAJA_____"),
        QStringLiteral("Fecha: ") + dateText(r.fecha),
        QStringLiteral("Hora: ") + timeText(r.hora),
        QString(),
    };
    if (ot4)
        lines << QString();
    lines << QStringLiteral("Nº de CAJA: ") + r.ncaja;
    if (!ot4)
        lines << QStringLiteral("Nombre del Operador:") + r.operador;
    // The index follows the payment means, not the printed order: vouchers (3) come before cheques
    // (2). The last of the five means has no line of its own but is part of the total, while
    // bottles, current accounts and the fund have lines and are not. The lines therefore need not
    // add up to the total.
    lines << QStringLiteral("Cantidad de tickets: ") + QString::number(c.tickets)
          << QStringLiteral("Contado      : ") + amountText(c.medios[0])
          << QStringLiteral("Cant. Envases: ") + bottlesText(c)
          << QStringLiteral("Tarjetas     : ") + amountText(c.medios[1])
          << QStringLiteral("Bonos-Cupones: ") + amountText(c.medios[3])
          << QStringLiteral("Cheques      : ") + amountText(c.medios[2])
          << QStringLiteral("Cuentas Ctes : ") + amountText(c.cuentasCorrientes)
          << QStringLiteral("Fondo de caja: $ ") + amountText(c.fondo)
          << QStringLiteral("Importe Total: ") + amountText(c.total())
          << QString() << QString() << QString();
    return lines;
}

QStringList plainCashReportLines(const CashReport& r)
{
    const CashFigures& c = r.cifras;
    const QString& m = kMargin;
    QStringList lines = plainHeader(r.empresa, QStringLiteral("_______INFORME DE CAJA_____"), r.fecha) + QStringList{
        m + QStringLiteral("Hora: ") + timeText(r.hora),
        m,
        m + QStringLiteral("Nº de CAJA: ") + r.ncaja,
        m + QStringLiteral("Nombre del operador: ") + r.operador,
        m + QStringLiteral("Cantidad de tickets: ") + QString::number(c.tickets),
        m,
        m + QStringLiteral("Contado      : ") + amountText(c.medios[0]),
        m + QStringLiteral("Cant. Envases: ") + bottlesText(c),
        m + QStringLiteral("Tarjetas     : ") + amountText(c.medios[1]),
        m + QStringLiteral("Bonos-Cupones: ") + amountText(c.medios[3]),
        m + QStringLiteral("Cheques      : ") + amountText(c.medios[2]),
        m + QStringLiteral("Cuentas Ctes : ") + amountText(c.cuentasCorrientes),
        m + QStringLiteral("Fondo de caja: $ ") + amountText(c.fondo),
        m + QStringLiteral("__________________"),
        m + QStringLiteral("Detalle por Rubro:"),
        m + QStringLiteral("__________________"),
    };
    // With no categories the heading stays and the total follows it directly.
    for (const CategoryAmount& rubro : r.rubros)
        lines << rubro.rubro + QStringLiteral("  $ ") + amountText(rubro.importe);
    lines << m + QStringLiteral("Importe Total: ") + amountText(c.total());
    // The bound is inclusive, so the setting gives one line more than its number: 3 prints four
    // dots, 0 prints one, and a negative number prints none.
    for (int i = 0; i <= r.renglones; ++i)
        lines << QStringLiteral(".");
    return lines;
}

} // namespace closing
