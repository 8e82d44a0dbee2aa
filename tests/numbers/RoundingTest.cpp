// Rounding of amounts and the texts of numbers with a few decimals.

#include "numbers/Rounding.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundingTest, TwoDecimalsHalvesAwayFromZeroAndLargeAmountsKeepTheirCents)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so the expected values can be written
    // as plain decimals.
    struct Case { double in; int decimals; double out; };
    // 1.005 is the telling case: in binary 1.005 * 100 comes to 100.49999999999999, so simply
    // scaling and rounding would give 1.00 instead of 1.01.
    const Case cases[] = {
        {2.675, 2, 2.68}, {-2.675, 2, -2.68}, {1.005, 2, 1.01}, {0.125, 2, 0.13}, {-0.001, 2, 0.0},
        {123456.785, 2, 123456.79}, {1234567.894, 2, 1234567.89}, {2.5, 0, 3}, {-2.5, 0, -3}, {152.5752, 2, 152.58},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(numbers::roundHalfAway(c.in, c.decimals), c.out) << c.in << " at " << c.decimals;
    // The table cannot catch a negative zero, because -0.0 compares equal to 0.0; the sign bit has
    // to be looked at directly.
    EXPECT_FALSE(std::signbit(numbers::roundHalfAway(-0.001, 2)));
}

TEST(RoundingTest, WholeNumbersHalvesToEvenAndTheWholePartTowardZero)
{
    struct Case { double in; double even; double whole; };
    // 2.5 goes down to 2 and 3.5 up to 4, the even neighbour each time. The whole part of -9.99 is
    // -9, where a floor would give -10.
    const Case cases[] = {
        {9.99, 10, 9}, {2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-9.99, -10, -9}, {0.4, 0, 0}, {7, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(numbers::roundHalfEven(c.in), c.even) << c.in;
        EXPECT_DOUBLE_EQ(numbers::wholePart(c.in), c.whole) << c.in;
    }
}

TEST(RoundingTest, TextsDropNeedlessZerosAndTheMarginHasNoLeadingZero)
{
    struct Case { double in; int max; const char* text; const char* margin; };
    // The max column applies to formatMaxDecimals alone. marginText takes no limit and stops at
    // four decimals, so 9.999 becomes 10 in the first text and stays 9.999 in the second.
    const Case cases[] = {
        {2.5, 2, "2.5", "2.5"}, {3, 2, "3", "3"}, {0.5, 4, "0.5", ".5"}, {0, 4, "0", "0"},
        {12.34567, 4, "12.3457", "12.3457"}, {-0.25, 4, "-0.25", "-.25"}, {30.00001, 4, "30", "30"},
        {0.00004, 4, "0", "0"}, {9.999, 2, "10", "9.999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbers::formatMaxDecimals(c.in, c.max), QString::fromLatin1(c.text)) << c.in;
        EXPECT_EQ(numbers::marginText(c.in), QString::fromLatin1(c.margin)) << c.in;
    }
}

TEST(RoundingTest, PatternsForOneToFourDecimalsOnly)
{
    EXPECT_EQ(numbers::decimalsPattern(1), QStringLiteral("0.#"));
    EXPECT_EQ(numbers::decimalsPattern(4), QStringLiteral("0.####"));
    EXPECT_TRUE(numbers::decimalsPattern(0).isEmpty());
    EXPECT_TRUE(numbers::decimalsPattern(5).isEmpty());
    EXPECT_EQ(numbers::patternDecimals(QStringLiteral("0.###")), 3);
    // patternDecimals counts only optional places written with #, so a pattern with fixed zeros
    // yields -1 and not 2.
    EXPECT_EQ(numbers::patternDecimals(QStringLiteral("0.00")), -1);
}

TEST(RoundingTest, TypedNumbersTakeEitherSeparatorAndRefuseAnythingElse)
{
    EXPECT_EQ(numbers::parseNumber(QStringLiteral(" 12,5 ")), 12.5);
    EXPECT_EQ(numbers::parseNumber(QStringLiteral("-10")), -10);
    EXPECT_EQ(numbers::parseNumber(QStringLiteral(".5")), 0.5);
    // nan and inf are in the list because common text-to-double conversions accept them as
    // numbers.
    for (const char* bad : {"", "  ", "abc", "1.2.3", "10%", "nan", "inf"})
        EXPECT_FALSE(numbers::parseNumber(QString::fromLatin1(bad))) << bad;
}

} // namespace
