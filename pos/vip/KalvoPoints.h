#pragma once
// The card's arithmetic on exact decimals: a binary quotient truncated loses a point when the amount is
// an exact multiple of the point value (0.6 / 0.2 gives 2.9999...). A point value not above 0 has no
// quotient: those come back empty.

#include <QString>

#include <optional>

namespace vip {

// The points a purchase earns: one per `valorPunto` of amount, truncated toward zero.
std::optional<qint64> purchasePoints(double monto, double valorPunto);
// What accumulated points are worth in the exchange window: points / point value / 100.
std::optional<double> pointsValue(qint64 puntos, double valorPunto);

// A field typed as a whole count; none when it is not one.
std::optional<qint64> readCount(const QString& text);

} // namespace vip
