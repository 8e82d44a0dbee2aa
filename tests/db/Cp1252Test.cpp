/*
 * Checks toCp1252 and fromCp1252 against each other and against known codes: chosen characters in
 * both directions, then all 256 byte values, then characters that the code page lacks.
 */
#include "db/Database.h"

#include <gtest/gtest.h>

using db::fromCp1252;
using db::toCp1252;

TEST(Cp1252, MapsTheRangeWhereItDiffersFromLatin1)
{
    struct Case {
        char16_t unicode;
        unsigned char byte;
    };
    const Case cases[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x2026, 0x85}, {0x0160, 0x8A}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
        {0x2122, 0x99}, {0x0161, 0x9A}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
        {0x00D1, 0xD1}, {0x00B0, 0xB0}, {0x00FF, 0xFF}, {u'A', 0x41},
    };
    for (const Case& c : cases) {
        const QString text(QChar(c.unicode));
        EXPECT_EQ(toCp1252(text), QByteArray(1, char(c.byte))) << int(c.unicode);
        EXPECT_EQ(fromCp1252(QByteArray(1, char(c.byte))), text) << int(c.byte);
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    // This includes bytes to which Windows-1252 assigns no character, such as 0x81. They too need
    // distinct counterparts, or stored data would change.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}

TEST(Cp1252, UnrepresentableCharactersBecomeOneQuestionMark)
{
    // U+1F600 takes two QChars, yet must give one question mark.
    EXPECT_EQ(toCp1252(QString::fromUtf8("a\u4e2db\U0001F600c")), QByteArray("a?b?c"));
    EXPECT_EQ(toCp1252(QStringLiteral("MAÑANA")).size(), 6);
}
