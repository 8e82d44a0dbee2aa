// Pricing of one line without window or printer: VAT rate rules, VAT split after the offer discount,
// internal tax once per line, the three offer tiers and the description rules.
#include "sale/SaleLinePricer.h"
#include "sale/SaleSettings.h"

#include <gtest/gtest.h>

using namespace sale;

TEST(PricingTest, VatRateRules)
{
    struct Case {
        std::optional<double> piva;
        double unit;    // sold by unit, default rate "21"
        double weighed; // sold by weight
    } cases[] = {
        {21.0, 21, 21}, {10.5, 10.5, 10.5}, {0.0, 0, 0}, {10.0, 21, 10.5}, {27.0, 21, 27}, {std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(vatRateForUnitSale(c.piva, QStringLiteral("21")), c.unit) << c.piva.value_or(-1);
        EXPECT_DOUBLE_EQ(vatRateForWeighedSale(c.piva), c.weighed) << c.piva.value_or(-1);
    }
    EXPECT_DOUBLE_EQ(vatRateForUnitSale(27.0, QStringLiteral("10.5")), 10.5);
}

TEST(PricingTest, LinesPricedWithOffersVatAndInternalTax)
{
    Articulo tiers; // offers at 3, 6 and 10 units
    tiers.cantMinOferta = 3;
    tiers.descuento = 10;
    tiers.cantMinOferta2 = 6;
    tiers.oferta2 = 20;
    tiers.cantMinOferta3 = 10;
    tiers.oferta3 = 30;
    Articulo plain; // every threshold 0, no percentage
    Articulo always; // first threshold 0: offer 1 from the first unit
    always.descuento = 5;
    Articulo full; // 100 % off: the net unit price stays the price
    full.descuento = 100;
    Articulo taxed;
    taxed.impint = 8.75; // read as 8 %

    struct Case {
        const char* name;
        const Articulo* a;
        double qty, price, rate;
        int tier;
        double discount, netUnit, total, neto, iva, interno;
    } cases[] = {
        {"rate 21", &plain, 1, 12.10, 21, 1, 0, 12.10, 12.10, 10.00, 2.10, 0},
        {"rate 10.5", &plain, 2, 5.525, 10.5, 1, 0, 5.525, 11.05, 10.00, 1.05, 0},
        {"rate 0", &plain, 1, 12.10, 0, 1, 0, 12.10, 12.10, 12.10, 0, 0},
        {"rate 27", &plain, 1, 12.70, 27, 1, 0, 12.70, 12.70, 10.00, 2.70, 0},
        {"below tier 1", &tiers, 2, 10, 21, 0, 0, 10, 20, 16.53, 3.47, 0},
        {"tier 1", &tiers, 4, 10, 21, 1, 4, 9, 36, 29.75, 6.25, 0},
        {"tier 2", &tiers, 6, 10, 21, 2, 12, 8, 48, 39.67, 8.33, 0},
        {"tier 3", &tiers, 12, 10, 21, 3, 36, 7, 84, 69.42, 14.58, 0},
        {"threshold 0", &always, 2, 10, 21, 1, 1, 9.5, 19, 15.70, 3.30, 0},
        {"100 %", &full, 1, 10, 0, 1, 10, 10, 0, 0, 0, 0},
        // 8 % of the net of three units, once: not 8 % x 3 x net.
        {"internal tax", &taxed, 3, 12.10, 21, 1, 0, 12.10, 36.30, 30.00, 6.30, 2.40},
    };
    for (const auto& c : cases) {
        const PricedLine p = priceLine(*c.a, QStringLiteral("X"), c.qty, c.price, c.rate, 0);
        EXPECT_EQ(p.oferta.tier, c.tier) << c.name;
        EXPECT_NEAR(p.oferta.descuento, c.discount, 0.005) << c.name;
        EXPECT_NEAR(p.oferta.precioNeto, c.netUnit, 0.005) << c.name;
        EXPECT_NEAR(p.total, c.total, 0.005) << c.name;
        EXPECT_NEAR(p.iva.neto, c.neto, 0.005) << c.name;
        EXPECT_NEAR(p.iva.iva, c.iva, 0.005) << c.name;
        EXPECT_NEAR(p.interno, c.interno, 0.005) << c.name;
        // The VAT belongs to the amount after the discount.
        EXPECT_NEAR(p.iva.neto + p.iva.iva, p.total, 1e-9) << c.name;
    }
    // Without offers (search pick) the same article keeps its full amount.
    const PricedLine noOffer = priceLine(tiers, QStringLiteral("X"), 6, 10, 21, 0, false);
    EXPECT_EQ(noOffer.oferta.tier, 0);
    EXPECT_DOUBLE_EQ(noOffer.total, 60);
    EXPECT_DOUBLE_EQ(noOffer.oferta.precioNeto, 10);
}

TEST(PricingTest, DescriptionRules)
{
    const QString longText = QString(70, QLatin1Char('a'));
    EXPECT_EQ(lineDescription(longText, QStringLiteral("779"), false, false).size(), 58);
    EXPECT_EQ(lineDescription(QStringLiteral("Yerba"), QStringLiteral("779"), true, false), QStringLiteral("779 Yerba"));
    EXPECT_EQ(lineDescription(longText, QStringLiteral("779"), true, false), QStringLiteral("779 ") + longText.left(58));
    EXPECT_EQ(lineDescription(QStringLiteral("Yerba mate suave de 1 kg"), QStringLiteral("779"), true, true),
        QStringLiteral("779 Yerba mate suav"));
}

TEST(PricingTest, WeighedCostAndPriceLists)
{
    EXPECT_DOUBLE_EQ(weighedCost(10, 0.75), 7.5);
    EXPECT_DOUBLE_EQ(weighedCost(10, 2), 5);
    Articulo a;
    a.prun[0] = 1;
    a.prun[1] = 2;
    a.prun[2] = 3;
    EXPECT_EQ(a.listPrice(1), 2.0);
    EXPECT_EQ(a.listPrice(2), 3.0);
    EXPECT_EQ(a.listPrice(7), 1.0);
    EXPECT_EQ(priceListFromEdlista(QStringLiteral("3")), 2);
    EXPECT_FALSE(priceListFromEdlista(QStringLiteral("4")).has_value());
}
