#include "sale/LineaVenta.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace sale {

QString amountText(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0.00"
    return QString::number(rounded, 'f', decimals);
}

QString quantityText(double value) { return amountText(value, 3); }

QString shortText(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> readCell(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // Both separators of the sale screen are ".": a grouped amount keeps two decimals after its last dot.
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+\\.\\d{2}$"));
    if (grouped.match(t).hasMatch())
        return QString(t).remove(QLatin1Char('.')).toLongLong() / 100.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double cellValue(const QString& text) { return readCell(text).value_or(0.0); }

long long toCents(double value) { return std::llround(value * 100); }

} // namespace sale
