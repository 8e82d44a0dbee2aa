// The return line: amounts split by the article's own rate, its own internal tax, the mirror of a
// cancelled item, and which lines the printer holds as items.
#include "returns/ReturnLine.h"
#include "sale/SaleState.h"

#include <gtest/gtest.h>

namespace {

using L = sale::LineaVenta;
using returns::ReturnLine;

// Checks how a return becomes a sale row with a negative amount. The input comes either from an
// article with quantity and price or from mirroring a sold row; build() turns it into a row, and
// add() puts that row in the sale, which updates the total, the VAT and what the cashier can use
// next. Quantity and net stay positive while price, total and VAT change sign. Cells are compared
// as text, so their number of decimals matters too.
sale::Articulo article(double piva, double impint = 0)
{
    sale::Articulo a;
    a.id = 3;
    a.piva = piva;
    a.impint = impint;
    return a;
}

TEST(ReturnLineTest, SplitByTheArticlesOwnRate)
{
    // Each case splits 2 x 12.10 = 24.20 with VAT included. At 21 the net is 24.20 / 1.21 = 20.00,
    // leaving 4.20; at 27 it is 19.06, leaving 5.14.
    const struct {
        double piva;
        const char* iva;
        const char* neto;
    } cases[] = {
        {21, "-4.20", "20.00"},
        {10.5, "-2.30", "21.90"},
        {0, "0.00", "24.20"},
        {27, "-5.14", "19.06"}, // any rate, as a sale line's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piva);
        returns::ReturnLineInput in = ReturnLine::forArticle(article(c.piva, 5.7), 2, 12.10);
        in.descripcion = QStringLiteral("DEVOLUCION DE: 3003");
        const L row = ReturnLine::build(in);
        EXPECT_EQ(row[L::Cantidad], QStringLiteral("2.00"));
        // The unit price column carries the amount of the whole line here, not the 12.10 of one
        // unit.
        EXPECT_EQ(row[L::PrecioUnitario], QStringLiteral("-24.20"));
        EXPECT_EQ(row[L::Total], QStringLiteral("-24.20"));
        EXPECT_EQ(row[L::TotalLinea], QStringLiteral("-24.20"));
        EXPECT_EQ(row[L::Iva], QLatin1String(c.iva));
        EXPECT_EQ(row[L::Neto], QLatin1String(c.neto));
        EXPECT_EQ(row[L::IdArticulo], QStringLiteral("3"));
        // The article's 5.7 becomes 5: the fraction is dropped, not rounded.
        EXPECT_EQ(row[L::PorcentajeInterno], QStringLiteral("5"));
        EXPECT_EQ(row[L::TasaIva], sale::amountText(c.piva));
    }
}

TEST(ReturnLineTest, CancelledItemMirroredAndTheSaleUpdated)
{
    sale::SaleState st;
    L sold;
    sold[L::Descripcion] = QStringLiteral("Bonif. QUESO");
    sold[L::Cantidad] = QStringLiteral("1.500");
    sold[L::Total] = QStringLiteral("13.50"); // after its offer
    sold[L::Iva] = QStringLiteral("2.34");
    sold[L::Neto] = QStringLiteral("11.16");
    sold[L::IdArticulo] = QStringLiteral("7");
    sold[L::TasaIva] = QStringLiteral("21");
    // Only the total differs in the copy. Its VAT stays 2.34, which the VAT check after the return
    // depends on.
    L other = sold;
    other[L::Total] = QStringLiteral("5.00");
    st.insertLine(sold, {});
    st.insertLine(other, {}); // newer lines go in above
    st.setTotal(st.linesTotal());

    EXPECT_EQ(ReturnLine::itemRows(st), (std::vector<int>{1, 0})); // oldest first

    returns::ReturnLineInput in = ReturnLine::mirroring(sold);
    in.descripcion = QStringLiteral("Devolucion: QUESO");
    ReturnLine::add(st, ReturnLine::build(in));
    // A return is appended at the bottom, whereas insertLine() puts sold lines on top, so the sold
    // lines keep their row numbers.
    const L& back = st.Grid1.back();
    EXPECT_EQ(back[L::Cantidad], QStringLiteral("1.500"));
    EXPECT_EQ(back[L::Total], QStringLiteral("-13.50"));
    EXPECT_EQ(back[L::Iva], QStringLiteral("-2.34"));
    EXPECT_EQ(back[L::Neto], QStringLiteral("11.16"));
    EXPECT_EQ(back[L::IdArticulo], QStringLiteral("7"));
    // 18.50 less 13.50 leaves 5.00, and the VAT of the three rows is 2.34 + 2.34 - 2.34.
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("5.00"));
    EXPECT_EQ(st.eiva, QStringLiteral("2.34"));
    EXPECT_TRUE(st.BTotalEnabled);
    // With a return in the sale, neither a code nor a quantity can be typed.
    EXPECT_FALSE(st.EcodEnabled);
    EXPECT_FALSE(st.EdCantEnabled);
    EXPECT_EQ(ReturnLine::itemRows(st), (std::vector<int>{1, 0})); // the return is no item

    returns::ReturnLineInput rest = ReturnLine::mirroring(other);
    ReturnLine::add(st, ReturnLine::build(rest));
    // The second return brings the total to exactly zero, and both buttons go off with it.
    EXPECT_EQ(st.LabTOTAL, QStringLiteral("0.00"));
    EXPECT_FALSE(st.BTotalEnabled);
    EXPECT_FALSE(st.BTN_KalvoEnabled);
}

} // namespace
