// Packet framing, checksums, status fields and code pages as pure functions.
#include "CodePage.h"
#include "Framing.h"

#include <gtest/gtest.h>

#include <string>

using namespace norquell;
using namespace norquell::framing;

namespace {

// Neither string may hold a zero byte: both are built from plain literals, which end at the first
// one.
struct PacketCase {
    uint8_t sequence;
    bool esc;
    std::string command;
    std::string expected;
};

class PacketTest : public ::testing::TestWithParam<PacketCase> {};

TEST_P(PacketTest, FramesWithLowerCaseChecksum)
{
    const auto& c = GetParam();
    uint8_t out[kPacketSize];
    size_t n = buildPacket(c.sequence, c.esc, reinterpret_cast<const uint8_t*>(c.command.data()), c.command.size(), out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.expected);
    // The byte after the counted length is a zero terminator, so the buffer needs room for one
    // byte more than the returned n.
    EXPECT_EQ(out[n], 0);
}

// The four trailing hex digits are the sum of the bytes before them, STX and ETX included: 0x02 +
// 0x20 + 0x2A + 0x03 = 0x4F gives 004f, and the extra ESC (0x1B) raises it to 006a. The literals
// are split after \x03 because a hex escape would swallow the digits that follow.
INSTANTIATE_TEST_SUITE_P(Packets, PacketTest,
    ::testing::Values(
        PacketCase{0x20, false, "*", "\x02\x20\x2A\x03" "004f"},
        PacketCase{0x20, true, "*", "\x02\x20\x1B\x2A\x03" "006a"},
        PacketCase{0x7E, false, "", "\x02\x7E\x03" "0083"},
        // 0xFF bytes are summed unsigned; checksum letters come out lower case.
        PacketCase{0x22, false, "\xFF\xFF", "\x02\x22\xFF\xFF\x03" "0225"},
        PacketCase{0x20, false, "B\x1c" "Caf\xE9\xE9", "\x02\x20" "B\x1c" "Caf\xE9\xE9\x03" "035f"}));

TEST(ChecksumTest, WrapsAt16Bits)
{
    std::string big(300, '\xFF'); // 300 * 255 = 76500 = 0x12AD4
    // Only the low 16 bits remain: 76500 - 65536 = 10964 = 0x2AD4.
    EXPECT_EQ(checksum(reinterpret_cast<const uint8_t*>(big.data()), big.size()), 0x2AD4);
}

TEST(HexFieldTest, DigitsAndLettersOfEitherCaseAndNoValidation)
{
    auto hex = [](const char* s, size_t n = 4) { return hexField4(reinterpret_cast<const uint8_t*>(s), n); };
    EXPECT_EQ(hex("0600"), 0x0600);
    EXPECT_EQ(hex("C0a1"), 0xC0A1);
    EXPECT_EQ(hex("ffff"), 0xFFFF);
    EXPECT_EQ(hex("G001"), 0x0001); // 'G' counts 16 and is carried out of the word
    // A short field counts just the digits it has and is not padded on the right: 0x12, not
    // 0x1200.
    EXPECT_EQ(hex("12", 2), 0x12);
    EXPECT_EQ(hex("", 0), 0);
}

TEST(SequenceTest, EvenValuesWrapFrom7ETo20)
{
    EXPECT_EQ(nextPacketNumber(0x20), 0x22);
    EXPECT_EQ(nextPacketNumber(0x7C), 0x7E);
    EXPECT_EQ(nextPacketNumber(0x7E), 0x20);
}

TEST(AnswerFieldsTest, StopAtEtxAndAtTheEndOfWhatWasStored)
{
    const std::string answer = "\x02 *\x1c" "0080\x1c" "0600\x1cXY\x03";
    const auto* a = reinterpret_cast<const uint8_t*>(answer.data());
    char out[600];
    // The fields start at index 4, after STX, sequence, command and separator, and stop before the
    // ETX at index 16: 12 bytes, then a terminator.
    EXPECT_EQ(answerFields(a, answer.size(), false, out), 12u);
    EXPECT_STREQ(out, "0080\x1c" "0600\x1cXY");
    // Cut answers: nothing read past what was stored.
    EXPECT_EQ(answerFields(a, 6, false, out), 2u);
    EXPECT_STREQ(out, "00");
    EXPECT_EQ(answerFields(a, 3, false, out), 0u);
    StatusWords w = answerStatus(a, answer.size(), false);
    EXPECT_EQ(w.printer, 0x0080);
    EXPECT_EQ(w.fiscal, 0x0600);
    // Eleven stored bytes end at index 10, two digits into the field that starts at index 9.
    w = answerStatus(a, 11, false); // fiscal field holds only "06"
    EXPECT_EQ(w.printer, 0x0080);
    EXPECT_EQ(w.fiscal, 0x06);
    w = answerStatus(a, 2, false);
    EXPECT_EQ(w.printer, 0);
    EXPECT_EQ(w.fiscal, 0);
}

struct CodePageCase {
    uint8_t ansi;
    uint8_t oem;
};

class CodePageTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageTest, MapsBothWays)
{
    EXPECT_EQ(codepage::ansiToOem(GetParam().ansi), GetParam().oem);
    EXPECT_EQ(codepage::oemToAnsi(GetParam().oem), GetParam().ansi);
}

// é á í ó ú ñ Ñ ü ô, and plain ASCII untouched.
INSTANTIATE_TEST_SUITE_P(Letters, CodePageTest,
    ::testing::Values(CodePageCase{0xE9, 0x82}, CodePageCase{0xE1, 0xA0}, CodePageCase{0xED, 0xA1},
                      CodePageCase{0xF3, 0xA2}, CodePageCase{0xFA, 0xA3}, CodePageCase{0xF1, 0xA4},
                      CodePageCase{0xD1, 0xA5}, CodePageCase{0xFC, 0x81}, CodePageCase{0xF4, 0x93},
                      CodePageCase{'A', 'A'}, CodePageCase{0x1C, 0x1C}));

// Shares its name with the parameterized suite but runs apart from it, because gtest prefixes the
// instantiated one with "Letters/".
TEST(CodePageTest, LettersMissingInTheOtherPageGetAStandIn)
{
    EXPECT_EQ(codepage::ansiToOem(0x80), 'E');      // euro sign
    EXPECT_EQ(codepage::ansiToOem(0x93), '"');      // curly quote
    EXPECT_EQ(codepage::oemToAnsi(0xC4), '-');      // box drawing
}

} // namespace
