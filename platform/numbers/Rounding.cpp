/*
 * Rounds amounts and converts them to and from text. marginText builds on formatMaxDecimals and
 * that on roundHalfAway, so a change to the rounding shows in all three. Infinities and NaN pass
 * through the rounding unchanged but become empty text.
 */
#include "numbers/Rounding.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace numbers {

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, 10);
    // With 2 decimals, 1.005 * 100 lands just under 100.5; the relative nudge lifts it over the
    // half and the result is 1.01. Negative values are pushed away from zero the same way.
    const double scale = std::pow(10.0, decimals);
    // The nudge undoes the binary error of values such as 2.675 that sit just below the half.
    const double scaled = std::round(value * scale * (1 + 4 * DBL_EPSILON));
    const double result = scaled / scale;
    return result == 0 ? 0.0 : result; // no -0
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // remainder() takes the nearest multiple, the even one on a tie: 2.5 leaves 0.5 and gives 2,
    // 3.5 leaves -0.5 and gives 4.
    const double result = value - std::remainder(value, 1.0);
    return result == 0 ? 0.0 : result;
}

double wholePart(double value)
{
    const double result = std::trunc(value);
    return result == 0 ? 0.0 : result;
}

QString formatMaxDecimals(double value, int maxDecimals)
{
    if (!std::isfinite(value))
        return {};
    maxDecimals = std::clamp(maxDecimals, 0, 10);
    QString text = QString::number(roundHalfAway(value, maxDecimals), 'f', maxDecimals);
    // Without this test a whole number would lose its own zeros and 100 would become "1".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString decimalsPattern(int decimals)
{
    if (decimals < 1 || decimals > 4)
        return {};
    return QStringLiteral("0.") + QString(decimals, u'#');
}

int patternDecimals(const QString& pattern)
{
    for (int d = 1; d <= 4; ++d)
        if (pattern == decimalsPattern(d))
            return d;
    return -1;
}

QString marginText(double value)
{
    QString text = formatMaxDecimals(value, 4);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

std::optional<double> parseNumber(const QString& text)
{
    // No thousands separators: "1,234" reads as 1.234, and "1.234,5" turns into "1.234.5" and is
    // refused.
    const QString t = text.trimmed().replace(u',', u'.');
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace numbers
