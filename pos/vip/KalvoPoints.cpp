#include "vip/KalvoPoints.h"

#include <cmath>

namespace vip {

namespace {

// Amounts and point values carry at most six decimals here (the options edit shows four).
constexpr double kScale = 1e6;

std::optional<qint64> scaled(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 9e12)
        return std::nullopt;
    return qint64(std::llround(v * kScale));
}

} // namespace

std::optional<qint64> purchasePoints(double monto, double valorPunto)
{
    const std::optional<qint64> a = scaled(monto);
    const std::optional<qint64> v = scaled(valorPunto);
    if (!a || !v || *v <= 0)
        return std::nullopt;
    return *a / *v; // integer division truncates toward zero
}

std::optional<double> pointsValue(qint64 puntos, double valorPunto)
{
    const std::optional<qint64> v = scaled(valorPunto);
    if (!v || *v <= 0)
        return std::nullopt;
    return double(puntos) * kScale / double(*v) / 100.0;
}

std::optional<qint64> readCount(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace vip
