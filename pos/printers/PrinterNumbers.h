#pragma once
// Number texts for the printers. The Epson control and the Bematech library take amounts times 100 and
// quantities times 1000 as plain integer digits: no exponent, no grouping, rounded to the nearest unit.

#include <QString>

namespace printers {

// "." decimals, no grouping, never an exponent, exactly `decimals` decimals (no "-0.00").
QString fixedText(double value, int decimals);
// Shortest decimal form ("21", "10.5").
QString shortestText(double value);

QString timesHundred(double amount);    // 2.5 -> "250"; amounts and VAT rates
QString timesThousand(double quantity); // 1 -> "1000", 12.345 -> "12345"
// Epson invoice A unit price: the price x100 net of VAT (21 % and 10.5 %; other rates unchanged),
// truncated toward zero. Worked in whole cents so that 1.21 at 21 % gives "100", not "99".
QString epsonNetPriceA(double unitPrice, double vatRate);

} // namespace printers
