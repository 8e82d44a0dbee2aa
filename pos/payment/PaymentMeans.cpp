/*
 * Reads the payment means from FORMADEPAGO and does the arithmetic on them: whether a surcharge
 * applies to the sale, how much it comes to, and whether a typed amount is acceptable. Surcharges
 * and accepted amounts are brought to whole cents before they are returned. A surcharge line is
 * known by its description alone, so the text built here and the test for it share one prefix.
 */
#include "payment/PaymentMeans.h"

#include "db/Database.h"

#include <cmath>

namespace payment {

namespace {
const QString kRecargo = QStringLiteral("RECARGO % ");
}

std::vector<PaymentMeansRow> readPaymentMeans(db::Transaction& transaccion)
{
    std::vector<PaymentMeansRow> out;
    db::Query q(transaccion, QStringLiteral("select ID, NOMBRE, RECARGO, POR_RECARGO, IMAGEN from FORMADEPAGO"));
    q.exec();
    while (q.next()) {
        PaymentMeansRow m;
        m.ID = int(q.asInt(QStringLiteral("ID")));
        m.NOMBRE = q.asString(QStringLiteral("NOMBRE"));
        m.RECARGO = int(q.asInt(QStringLiteral("RECARGO")));
        m.POR_RECARGO = q.asDouble(QStringLiteral("POR_RECARGO"));
        m.IMAGEN = q.value(QStringLiteral("IMAGEN")).toByteArray();
        out.push_back(std::move(m));
    }
    return out;
}

QString surchargeDescription(double porcentaje) { return kRecargo + sale::amountText(porcentaje); }

bool isSurchargeLine(const sale::LineaVenta& row)
{
    // The percentage is not compared, so a surcharge line left by another means counts as well.
    return row[sale::LineaVenta::Descripcion].startsWith(kRecargo);
}

bool surchargeApplies(const sale::SaleState& s, const document::DocumentOptions& o)
{
    if (!o.impresora.ostrakInUse())
        return false;
    if (s.LLetra != QLatin1String("C") && s.LLetra != QLatin1String("A") && s.LLetra != QLatin1String("B"))
        return false;
    for (const sale::LineaVenta& row : s.Grid1)
        if (isSurchargeLine(row))
            return false; // already charged on this sale
    return true;
}

double surchargeAmount(const PaymentMeansRow& medio, double total)
{
    if (!medio.hasSurcharge())
        return 0;
    // Example: 99.99 at 10 percent is 9.999, which becomes 1000 cents and is returned as 10.00.
    return double(sale::toCents(total * medio.POR_RECARGO / 100.0)) / 100.0;
}

double totalWithSurcharge(const PaymentMeansRow& medio, double total, bool seAplica)
{
    return seAplica ? total + surchargeAmount(medio, total) : total;
}

QString amountMessage(double adeudado)
{
    return QStringLiteral("El importe a crédito debe ser un número entre 0.00 y %1.").arg(sale::amountText(adeudado));
}

std::optional<double> readAmount(const QString& texto, double adeudado, QString* mensaje)
{
    const QString t = texto.trimmed();
    // An empty field reads as 0.00, the whole sale in cash; text that is not a number gives no
    // value and is refused below.
    const std::optional<double> v = t.isEmpty() ? std::optional<double>(0.0) : sale::readCell(t);
    // Compared in cents, so a stray binary fraction cannot refuse an amount equal to the one due.
    if (!v || *v < 0 || sale::toCents(*v) > sale::toCents(adeudado)) {
        if (mensaje)
            *mensaje = amountMessage(adeudado);
        return std::nullopt;
    }
    return double(sale::toCents(*v)) / 100.0;
}

} // namespace payment
