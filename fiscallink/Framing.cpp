/*
 * Builds command packets and takes answers apart, working on buffers the caller supplies and
 * keeping no state. The checksum is computed over the bytes already written and appended as text.
 * Answer fields are found by fixed offsets that move by one when ESC is in use.
 */
#include "Framing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace norquell::framing {

uint16_t checksum(const uint8_t* bytes, size_t length)
{
    uint16_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum = static_cast<uint16_t>(sum + bytes[i]);
    return sum;
}

size_t buildPacket(uint8_t sequence, bool esc, const uint8_t* command, size_t length, uint8_t* out)
{
    size_t n = 0;
    out[n++] = STX;
    out[n++] = sequence;
    if (esc)
        out[n++] = ESC;
    std::copy(command, command + length, out + n);
    n += length;
    out[n++] = ETX;
    char digits[5];
    // The sum runs from STX through ETX. For sequence 0x20 and command "*" without ESC it is
    // 02+20+2A+03 = 4F, written as 004f.
    std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(checksum(out, n)));
    std::copy(digits, digits + 4, out + n);
    n += 4;
    out[n] = 0;
    return n;
}

uint16_t hexField4(const uint8_t* chars, size_t count)
{
    unsigned value = 0;
    for (size_t i = 0; i < std::min<size_t>(count, 4); ++i) {
        int c = chars[i];
        int digit = std::isdigit(c) ? c - '0' : std::toupper(c) - 55;
        value = (value << 4) + static_cast<unsigned>(digit);
    }
    return static_cast<uint16_t>(value);
}

uint8_t nextPacketNumber(uint8_t current)
{
    // 0x7E plus 2 is 0x80, which wraps to 0x20.
    auto next = static_cast<uint8_t>(current + 2);
    return next > 0x7F ? kFirstPacketNumber : next;
}

size_t answerFields(const uint8_t* answer, size_t stored, bool esc, char* out)
{
    size_t n = 0;
    for (size_t i = fieldsOffset(esc); i < stored && answer[i] != ETX && answer[i] != 0; ++i)
        out[n++] = static_cast<char>(answer[i]);
    out[n] = 0;
    return n;
}

StatusWords answerStatus(const uint8_t* answer, size_t stored, bool esc)
{
    auto field = [&](size_t from) -> uint16_t {
        // A cut-off field is read from what is there: a stored "C0" gives 0x00C0, and nothing
        // gives 0.
        size_t available = stored > from ? std::min<size_t>(stored - from, 4) : 0;
        return hexField4(answer + from, available);
    };
    size_t first = fieldsOffset(esc);
    // The second field starts five bytes on: four digits and one byte between the fields.
    return StatusWords{field(first), field(first + 5)};
}

} // namespace norquell::framing
