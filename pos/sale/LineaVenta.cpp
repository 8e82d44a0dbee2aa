#include "sale/LineaVenta.h"

#include "printers/PrinterNumbers.h"

#include <QRegularExpression>

#include <cmath>

namespace sale {

QString amountText(double value, int decimals) { return printers::fixedText(value, decimals); }

QString quantityText(double value) { return amountText(value, 3); }

QString shortText(double value) { return printers::shortestText(value); }

std::optional<double> readCell(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // A plain number first: a grouped amount has two dots at least, which no number read here has.
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    // Both separators of the sale screen are ".": a grouped amount keeps two decimals after its last dot.
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+\\.\\d{2}$"));
    if (grouped.match(t).hasMatch())
        return QString(t).remove(QLatin1Char('.')).toLongLong() / 100.0;
    return std::nullopt;
}

double cellValue(const QString& text) { return readCell(text).value_or(0.0); }

long long toCents(double value) { return std::llround(value * 100); }

} // namespace sale
