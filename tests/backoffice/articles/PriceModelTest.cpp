// The card's price calculation and the price from cost and margin, as a table of cases.

#include "PriceModel.h"

#include <gtest/gtest.h>

namespace {

using backoffice::PriceInputs;
using backoffice::PriceModel;
using backoffice::PriceTexts;

// Checks the order of the calculation with cases in which a different order would give another
// result. A fixed tax of 10 and then 10 % on 100 gives 121, where the reverse would give 120.
// Gross income of 10 is taken on the cost, giving 131 and not 133.1. Lists 2 and 3 start from the
// same base as list 1, but stay at 0 unless their margin is above 0, while list 1 then equals the
// base.
TEST(PriceModelTest, EachTaxDiscountAndMarginInTheirOrder)
{
    struct Case {
        const char* name;
        PriceInputs in;
        double costWithVat, priceWithVat, price2, price3;
    };
    // Fills PriceInputs by position. Most values are doubles, so reordering its fields would shift
    // the numbers without a compile error.
    auto inputs = [](double k, double vat, bool incl, double i, double f, double p, double d2, double d3,
                     double m1, double m2, double m3) {
        return PriceInputs{k, vat, incl, i, f, p, d2, d3, m1, m2, m3};
    };
    const Case cases[] = {
        {"every rate 0", inputs(100, 21, false, 0, 0, 0, 0, 0, 0, 0, 0), 121, 121, 0, 0},
        {"worked example", inputs(100, 21, false, 3, 0, 8, -5, 0, 30, 20, 0), 121, 165.29, 152.58, 0},
        {"vat 10.5", inputs(200, 10.5, false, 0, 0, 0, 0, 0, 25, 0, 0), 221, 276.25, 0, 0},
        {"vat ticked: not added again", inputs(121, 21, true, 0, 0, 0, 0, 0, 10, 0, 0), 121, 133.1, 0, 0},
        {"gross income on the cost, not on the cost with vat", inputs(100, 21, false, 10, 0, 0, 0, 0, 0, 0, 0), 121, 131, 0, 0},
        {"fixed tax before the percentage", inputs(100, 0, false, 0, 10, 10, 0, 0, 0, 0, 0), 100, 121, 0, 0},
        {"surcharge then discount", inputs(100, 0, false, 0, 0, 0, 10, -10, 0, 0, 0), 100, 99, 0, 0},
        {"lists 2 and 3 from the base price", inputs(50, 0, false, 0, 0, 0, 0, 0, 100, 50, 10), 50, 100, 75, 55},
        {"negative margins leave lists at 0", inputs(50, 0, false, 0, 0, 0, 0, 0, 0, -5, -1), 50, 50, 0, 0},
        {"cents kept on large amounts", inputs(123456.78, 21, false, 0, 0, 0, 0, 0, 1, 0, 0), 149382.70, 150876.53, 0, 0},
    };
    for (const Case& c : cases) {
        const backoffice::PriceResult r = PriceModel::calculate(c.in);
        EXPECT_DOUBLE_EQ(r.costWithVat, c.costWithVat) << c.name;
        EXPECT_DOUBLE_EQ(r.priceWithVat, c.priceWithVat) << c.name;
        EXPECT_DOUBLE_EQ(r.price2, c.price2) << c.name;
        EXPECT_DOUBLE_EQ(r.price3, c.price3) << c.name;
    }
}

// Taxes and margins are treated differently: an unreadable tax such as x counts as 0, while an
// unreadable margin yields no inputs and reports its box. An empty margin is valid and counts as
// 0, and a decimal comma is accepted.
TEST(PriceModelTest, BoxesReadTaxesAsZeroWhenUnreadableAndRefuseABadMarginByName)
{
    PriceTexts t;
    t.cost = QStringLiteral("100");
    t.vat = QStringLiteral("21");
    t.grossIncome = QStringLiteral("x");
    t.adjust1 = QStringLiteral("-5");
    t.margin1 = QStringLiteral("30,5");
    QString bad;
    const auto in = PriceModel::read(t, false, &bad);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->grossIncome, 0);
    EXPECT_EQ(in->adjust1, -5);
    EXPECT_EQ(in->margin1, 30.5);
    EXPECT_EQ(in->margin2, 0); // empty
    EXPECT_TRUE(bad.isEmpty());

    // Spoils one margin at a time in a copy of the good texts, so the reported name can only come
    // from that box. 12a must be refused as a whole, not read as 12.
    for (auto [field, box] : {std::pair{&PriceTexts::margin1, "Margen LISTA 1"}, std::pair{&PriceTexts::margin2, "Margen LISTA 2"},
                              std::pair{&PriceTexts::margin3, "Margen LISTA 3"}}) {
        PriceTexts b = t;
        b.*field = QStringLiteral("12a");
        QString named;
        EXPECT_FALSE(PriceModel::read(b, false, &named)) << box;
        EXPECT_EQ(named, QString::fromUtf8(box));
    }
    EXPECT_TRUE(PriceModel::notANumber(QStringLiteral("Margen LISTA 2"), QStringLiteral("12a")).contains(QStringLiteral("Margen LISTA 2")));
}

// Results are rounded to cents: 10.01 + 33.3 % is 13.34333 and gives 13.34. A margin of 0 returns
// the cost itself, and -100 % gives exactly 0.
TEST(PriceModelTest, PriceFromCostAndMargin)
{
    EXPECT_DOUBLE_EQ(PriceModel::priceFromMargin(80, 25), 100);
    EXPECT_DOUBLE_EQ(PriceModel::priceFromMargin(10.01, 33.3), 13.34);
    EXPECT_DOUBLE_EQ(PriceModel::priceFromMargin(80, 0), 80);
    EXPECT_DOUBLE_EQ(PriceModel::applyPercent(99.99, -100), 0);
}

} // namespace
