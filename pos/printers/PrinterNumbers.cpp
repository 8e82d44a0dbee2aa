/*
 * Formats numbers as plain digit texts for printers, rounding to whole units before any text is
 * made.
 */
#include "printers/PrinterNumbers.h"

#include <QLocale>

#include <cmath>

namespace printers {

QString fixedText(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // -0.001 with two decimals rounds to negative zero, which equals 0 and is replaced here.
    if (rounded == 0)
        rounded = 0; // no "-0.00"
    return QString::number(rounded, 'f', decimals);
}

QString shortestText(double value) { return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest); }

QString timesHundred(double amount) { return QString::number(std::llround(amount * 100)); }

QString timesThousand(double quantity) { return QString::number(std::llround(quantity * 1000)); }

QString epsonNetPriceA(double unitPrice, double vatRate)
{
    // Rates are compared in tenths to avoid inexact doubles: 10.5 becomes 105, and a price of
    // 11.05 gives 1105 * 1000 / 1105 = 1000.
    const long long cents = std::llround(unitPrice * 100);
    const long long rateTenths = std::llround(vatRate * 10);
    // Integer division truncates toward zero.
    if (rateTenths == 210)
        return QString::number(cents * 100 / 121);
    if (rateTenths == 105)
        return QString::number(cents * 1000 / 1105);
    return QString::number(cents);
}

} // namespace printers
