/*
 * Checks how a cashier's code is turned into stored text and compared with what is typed. protect
 * gives a salted text, and check accepts it only for the same code. isLegacy tells a short plain
 * code from such a text, and check compares the plain one exactly. A stored text that fits neither
 * form matches nothing.
 */
#include "schema/CashierCode.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(CashierCode, ProtectedCodeChecksOnlyTheSameCode)
{
    const QString stored = CashierCode::protect("4821");
    // A protected text has to be longer than any plain code, or it could be taken for one.
    EXPECT_GT(stored.size(), CashierCode::LegacyMaxLength);
    EXPECT_LE(stored.size(), 100); // CAJEROS.CODIGO
    EXPECT_FALSE(stored.contains("4821"));
    EXPECT_FALSE(CashierCode::isLegacy(stored));

    EXPECT_TRUE(CashierCode::check(stored, "4821"));
    for (const char* wrong : {"4822", "482", "48210", " 4821", ""})
        EXPECT_FALSE(CashierCode::check(stored, wrong)) << wrong;

    // A fresh salt each time: the same code never gives the same text twice.
    const QString again = CashierCode::protect("4821");
    EXPECT_NE(again, stored);
    EXPECT_TRUE(CashierCode::check(again, "4821"));

    // Letters outside ASCII count as typed: n does not stand for ñ.
    const QString accented = CashierCode::protect(QStringLiteral("Año-ñandú"));
    EXPECT_TRUE(CashierCode::check(accented, QStringLiteral("Año-ñandú")));
    EXPECT_FALSE(CashierCode::check(accented, QStringLiteral("Ano-nandu")));
}

TEST(CashierCode, LegacyPlainCodeMatchesExactly)
{
    const struct {
        const char* stored;
        const char* typed;
        bool matches;
    } cases[] = {
        {"1234", "1234", true},
        {"Clave", "Clave", true},
        {"Clave", "clave", false},  // case-sensitive
        {"1234", "12345", false},
        {"12345", "1234", false},
        {"1234", "1234 ", false},
        {"123456789012345", "123456789012345", true}, // 15 characters: still plain
        {"1234", "", false},
        {"", "", false},
        {"", "1234", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CashierCode::check(c.stored, c.typed), c.matches) << c.stored << " / " << c.typed;
    EXPECT_TRUE(CashierCode::isLegacy("1234"));
    // An empty stored code is no plain code, so not even an empty input matches it.
    EXPECT_FALSE(CashierCode::isLegacy(""));
}

TEST(CashierCode, LongValueThatIsNoHashNeverMatches)
{
    // More than 15 characters is never compared as plain text, even when typed the same.
    EXPECT_FALSE(CashierCode::check("1234567890123456", "1234567890123456"));
    EXPECT_FALSE(CashierCode::check("$argon2id$v=19$garbage", "$argon2id$v=19$garbage"));
}

TEST(CashierCode, EmptyCodeCannotBeProtected)
{
    EXPECT_THROW(CashierCode::protect(""), std::invalid_argument);
}
