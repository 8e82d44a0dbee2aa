#pragma once
// How amounts are rounded and written: money to two decimals with halves away from zero, whole prices
// with halves to even or cut toward zero, texts with at most a few decimals and no needless zeros.

#include <QString>

#include <optional>

namespace numbers {

// Halves away from zero at the given decimals (2.675 gives 2.68, -2.5 at 0 decimals gives -3).
double roundHalfAway(double value, int decimals = 2);
// To the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double value);
// The whole part, toward zero (9.99 gives 9, -9.99 gives -9).
double wholePart(double value);

// The value with at most maxDecimals decimals, rounded halves away from zero, trailing zeros and a
// trailing separator dropped ("0.##": 2.50 gives "2.5", 3 gives "3").
QString formatMaxDecimals(double value, int maxDecimals);
// The display pattern "0.#" to "0.####" for 1 to 4 decimals; empty for any other count.
QString decimalsPattern(int decimals);
// The decimals a pattern "0.#" to "0.####" allows, or -1 for any other text.
int patternDecimals(const QString& pattern);

// A margin as its box shows it: at most four decimals, no zero before the separator or after the
// last significant decimal (0.5 gives ".5"); zero is "0".
QString marginText(double value);

// A typed number, "," or "." as the separator, surrounding blanks ignored; nothing for any other text.
std::optional<double> parseNumber(const QString& text);

} // namespace numbers
