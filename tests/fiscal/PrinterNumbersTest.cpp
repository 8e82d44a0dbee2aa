// Number texts for the printers: plain integer digits, rounded, and the net price of Epson invoice A.

#include "FiscalTestUtil.h"
#include "printers/PrinterNumbers.h"

#include <gtest/gtest.h>

using namespace printers;

// Halves round away from zero: 12.345 gives 1234.5 hundredths and so "1235", and 0.0005 gives half
// a thousandth and so "1". Large values must show neither an exponent nor separators.
TEST(PrinterNumbers, TimesHundredAndThousandArePlainRoundedDigits)
{
    const struct {
        double value;
        const char* hundred;
        const char* thousand;
    } cases[] = {
        {1, "100", "1000"},
        {2.5, "250", "2500"},
        {0.29, "29", "290"}, // 28.999... in binary
        {12.345, "1235", "12345"},
        {1.2344, "123", "1234"},
        {0.0005, "0", "1"},
        {1234567.89, "123456789", "1234567890"},
        {-1.5, "-150", "-1500"},
        {0, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timesHundred(c.value), c.hundred) << c.value;
        EXPECT_EQ(timesThousand(c.value), c.thousand) << c.value;
    }
}

// The price in hundredths is divided by 1 + rate / 100 and cut, so 10 at 21 % is 1000 / 1.21 =
// 826.4 and gives "826". An exact quotient must survive binary error: 1.21 has to give 100.
TEST(PrinterNumbers, EpsonInvoiceANetPriceIsTruncated)
{
    const struct {
        double price, rate;
        const char* text;
    } cases[] = {
        {0.99, 21, "81"},    // 99 / 1.21 = 81.8
        {1.21, 21, "100"},   // exactly 100, not 99.999...
        {2.21, 10.5, "200"}, // 221 / 1.105
        {10, 21, "826"},
        {5, 27, "500"}, // other rates unchanged
        {0, 21, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epsonNetPriceA(c.price, c.rate), c.text) << c.price << " " << c.rate;
}
