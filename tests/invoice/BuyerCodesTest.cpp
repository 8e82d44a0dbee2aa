// The items a typed or stored buyer text stands for, and the Epson codes of each item.
#include "printers/BuyerCodes.h"

#include <gtest/gtest.h>

using namespace printers;

// Only the digit decides: " 1 inscripto" gives item 1 despite the blank and the odd wording. A
// digit followed by another digit is no match, so "12  Doce" does not become item 1.
TEST(BuyerCodesTest, TheLeadingDigitChoosesTheItem)
{
    EXPECT_EQ(itemByDigit(vatItems(), QStringLiteral("7")), QStringLiteral("7  Resp. Monotributo"));
    EXPECT_EQ(itemByDigit(vatItems(), QStringLiteral(" 1 inscripto")), QStringLiteral("1  Resp. Inscripto"));
    EXPECT_EQ(itemByDigit(documentItems(), QStringLiteral("4  D. N. I")), QStringLiteral("4  D. N. I"));
    for (const QString& t : {QString(), QStringLiteral("Resp. Inscripto"), QStringLiteral("0  Nada"),
             QStringLiteral("9  Otro"), QStringLiteral("12  Doce")})
        EXPECT_FALSE(itemByDigit(vatItems(), t)) << t.toStdString();
    // The same text names item 8 in the VAT list, but the document list ends at 7.
    EXPECT_FALSE(itemByDigit(documentItems(), QStringLiteral("8  No categorizado")));
}

TEST(BuyerCodesTest, EpsonVatCodeComesFromTheItemNumber)
{
    // The index counts from 0 and the item's digit from 1, so index 6 is item 7 and gives "M".
    // Items 6 and 8 come back as their own full text.
    const std::pair<int, QString> cases[] = {
        {0, QStringLiteral("I")}, {1, QStringLiteral("R")}, {2, QStringLiteral("E")}, {3, QStringLiteral("N")},
        {4, QStringLiteral("F")}, {5, QStringLiteral("6  Resp. No I. v.b.u.")}, {6, QStringLiteral("M")},
        {7, QStringLiteral("8  No categorizado")},
    };
    ASSERT_EQ(vatItems().size(), 8);
    for (const auto& [index, code] : cases)
        EXPECT_EQ(epsonVatCode(vatItems().at(index)), code) << vatItems().at(index).toStdString();
}

TEST(BuyerCodesTest, EpsonDocumentKindComesFromTheItemNumberOnInvoiceA)
{
    const QString cases[] = {
        QStringLiteral("CUIT"), QStringLiteral("L.E."), QStringLiteral("3  Libreta Cívica"), QStringLiteral("D.N.I"),
        QStringLiteral("5  Pasaporte"), QStringLiteral("6  Cédula de Id."), QStringLiteral("7  Sin calificador"),
    };
    ASSERT_EQ(documentItems().size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(epsonDocumentKind(documentItems().at(i), QLatin1Char('A')), cases[i]);
        // Invoice B gives "C" for every item, so the list matters on A alone.
        EXPECT_EQ(epsonDocumentKind(documentItems().at(i), QLatin1Char('B')), QStringLiteral("C"));
    }
}
