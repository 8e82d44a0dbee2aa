#pragma once
// The Ostrak header lines (1-4, the options' texts) and trailer lines (10-19) the till writes around
// each sale. A line is emptied by writing the one-character text U+007F.

#include <QString>
#include <utility>
#include <vector>

namespace fiscal {
class TOSTRAK;
}

namespace printers {

using PrinterLine = std::pair<int, QString>; // line number, text

QString emptyLineText(); // U+007F

struct OstrakLines {
    static constexpr int kPaymentText = 10;  // payment text after a sale paid other than in cash
    static constexpr int kPaymentMeans = 11; // means and amount from the payment-means dialog
    static constexpr int kCollected = 12;    // "*** FACTURA COBRADA ***" or "*** FACTURA A COBRAR ***"
    static constexpr int kOnAccount = 12;    // "A CUENTA CORRIENTE", in place of the collected mark

    // Lines 1 to 4 with the options' `c1` to `c4`.
    static std::vector<PrinterLine> header(const QString& c1, const QString& c2, const QString& c3, const QString& c4);
    // Lines from..to emptied, in that order.
    static std::vector<PrinterLine> emptied(int from, int to);
    static std::vector<PrinterLine> atOpening() { return emptied(10, 11); }      // ticket or invoice opened
    static std::vector<PrinterLine> afterSale() { return emptied(11, 19); }      // after each stored sale
    static std::vector<PrinterLine> beforeDayClosing() { return emptied(12, 14); }
    static PrinterLine collected(bool paid);

    // Writes the lines in order; a printer exception ends it there.
    static void send(fiscal::TOSTRAK& printer, const std::vector<PrinterLine>& lines);
};

} // namespace printers
