/*
 * Supplies the reasons, the amount format and the fiscal slip's lines. The functions keep no state
 * beyond the fixed list of reasons, and both printing routes format the amount through
 * numberFormat().
 */
#include "cashfund/WithdrawalSlip.h"

#include "report/Format.h"


namespace cashfund {

const QStringList& withdrawalReasons()
{
    static const QStringList r = {QStringLiteral("ADELANTO DE SUELDO"), QStringLiteral("RETIRO DE CAJA "),
        QStringLiteral("PAGO A PROVEEDOR"), QStringLiteral("PAGO DE SERVICIOS"), QStringLiteral("PAGO OTROS")};
    return r;
}

QString numberFormat(double value)
{
    QString text = report::formatNumber(value, 2);
    // The sign is set aside while grouping; otherwise "-500.00" would become "-.500.00".
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > 0; at -= 3)
        text.insert(at, u'.');
    return negative ? QStringLiteral("-") + text : text;
}

QStringList slipLines(const Withdrawal& w)
{
    // With no company row the values are empty, but the captions and the line count stay the same.
    const closing::Company& e = w.empresa;
    return {
        e.NOMBRE,
        e.DOMICILIO,
        e.CIUDAD,
        QStringLiteral("Tel: ") + e.TELEFONOS,
        QStringLiteral("CUIT: ") + e.CUIT,
        QStringLiteral("I.B: ") + e.INGBRUT,
        QString(),
        QStringLiteral("_______INFORME DE CAJA_____"),
        QStringLiteral("Fecha: ") + w.momento.date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Hora: ") + w.momento.time().toString(QStringLiteral("HH:mm")),
        QString(),
        QString(),
        QStringLiteral("Nº de CAJA: ") + w.ncaja,
        w.motivo,
        numberFormat(w.importe),
        QStringLiteral("________________________"),
        QStringLiteral("FIRMA"),
        QString(),
        QStringLiteral("________________________"),
        QStringLiteral("ACLARACION"),
        QStringLiteral("************************"),
        QString(),
        QString(),
    };
}

} // namespace cashfund
