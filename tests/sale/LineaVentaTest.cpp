// Number texts of the sale grid and the readers every later writer and the storing rely on.
#include "sale/LineaVenta.h"
#include "sale/SaleLinesModel.h"
#include "sale/SaleState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sale;

TEST(LineaVentaText, AmountsKeepEveryCentWithoutGroupingOrExponent)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.5, 2, "12.50"},
        {0.005, 2, "0.01"},
        {-0.001, 2, "0.00"}, // never "-0.00"
        {-25, 2, "-25.00"},
        {1234567.891, 2, "1234567.89"}, // beyond 7 significant digits, no cent lost
        {123456789.5, 2, "123456789.50"},
        {0.25, 3, "0.250"},
        {12.1, 3, "12.100"},
    };
    for (const auto& c : cases) {
        const QString t = amountText(c.value, c.decimals);
        EXPECT_EQ(t, QString::fromLatin1(c.text)) << c.value;
        EXPECT_NEAR(cellValue(t), c.value, 0.5 * std::pow(10.0, -c.decimals)) << c.text;
    }
    EXPECT_EQ(quantityText(3), QStringLiteral("3.000"));
    EXPECT_EQ(shortText(10.5), QStringLiteral("10.5"));
    EXPECT_EQ(shortText(21), QStringLiteral("21"));
}

TEST(LineaVentaText, CellsReadWithDotDecimalsAndGroupedTotals)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"", 0.0},
        {"  ", 0.0},
        {"19.75", 19.75},
        {"12.5", 12.5}, // a cell edited by hand with one decimal
        {"1.234.50", 1234.50}, // "." as thousands separator too
        {"-1.234.567.89", -1234567.89},
        {"7", 7.0},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = readCell(QString::fromLatin1(c.text));
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
}

TEST(LineaVentaText, RowRoundTripThroughTheGridAndItsColumnSums)
{
    SaleState state;
    SaleLinesModel& model = state.lines();

    LineaVenta a, b;
    for (int col = 0; col < LineaVenta::kColumnas; ++col)
        a[col] = QStringLiteral("c%1").arg(col);
    a[LineaVenta::Total] = amountText(12.5);
    b[LineaVenta::Descripcion] = QStringLiteral("B");
    b[LineaVenta::Total] = amountText(7.25);
    state.insertLine(a, {QStringLiteral("A"), a[LineaVenta::Total]});
    state.insertLine(b, {QStringLiteral("B"), b[LineaVenta::Total]});

    ASSERT_EQ(model.rowCount(), 2);
    // The newest line comes first, in both grids.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("B"));
    EXPECT_EQ(model.index(0, SaleLinesModel::kMiniDescripcion).data().toString(), QStringLiteral("B"));
    for (int col = 0; col < LineaVenta::kColumnas; ++col)
        EXPECT_EQ(model.index(1, col).data().toString(), a[col]) << col;
    EXPECT_EQ(model.index(1, SaleLinesModel::kMiniTotal).data().toString(), QStringLiteral("12.50"));
    EXPECT_DOUBLE_EQ(state.linesTotal(), 19.75);

    // A total cell rewritten with grouping and an empty row count as the sale's rule says.
    ASSERT_TRUE(model.setData(model.index(1, LineaVenta::Total), QStringLiteral("1.012.50")));
    state.Grid1.push_back(LineaVenta{});
    state.linesReplaced();
    EXPECT_DOUBLE_EQ(state.linesTotal(), 1019.75);
    EXPECT_EQ(state.LabTOTAL, QStringLiteral("1019.75")); // the edit through the model recomputed the total
}
