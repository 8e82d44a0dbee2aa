#pragma once

#include <cstddef>
#include <cstdint>

namespace norquell::framing {

constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t NAK = 0x15;
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t DC2 = 0x12;
constexpr uint8_t DC4 = 0x14;
constexpr uint8_t kErrorCommand = 0xA1;

constexpr size_t kPacketSize = 500;      // framed packet with its NUL
constexpr size_t kAnswerSize = 500;      // stored answer with its NUL
constexpr size_t kEarlyAnswerSize = 499; // answers that arrive before the ACK
constexpr uint8_t kFirstPacketNumber = 0x20;

// Longest command that fits the packet: STX, sequence, [ESC], ETX, four digits and the NUL.
constexpr size_t maxCommandLength(bool esc) { return kPacketSize - 8 - (esc ? 1 : 0); }

uint16_t checksum(const uint8_t* bytes, size_t length);

// STX, sequence, ESC when asked, the command, ETX and four lower-case checksum digits, then a NUL.
// The caller makes sure the command fits (maxCommandLength). Returns the length without the NUL.
size_t buildPacket(uint8_t sequence, bool esc, const uint8_t* command, size_t length, uint8_t* out);

// Four characters to a number: digits by value, anything else by its upper-case code minus 55.
// Only the first `count` characters (at most four) are taken; nothing is validated.
uint16_t hexField4(const uint8_t* chars, size_t count);

// The even sequence bytes 0x20..0x7E, wrapping to 0x20.
uint8_t nextPacketNumber(uint8_t current);

// Offsets into a stored answer (STX is offset 0).
constexpr size_t commandOffset(bool esc) { return esc ? 3 : 2; }
constexpr size_t fieldsOffset(bool esc) { return esc ? 5 : 4; }

// Copies the answer's fields (from the printer status up to the ETX) to out, NUL-terminated,
// reading no further than the `stored` bytes of the answer. Returns the length copied.
size_t answerFields(const uint8_t* answer, size_t stored, bool esc, char* out);

struct StatusWords {
    uint16_t printer = 0;
    uint16_t fiscal = 0;
};
// The two status fields, each taken from what was stored of it.
StatusWords answerStatus(const uint8_t* answer, size_t stored, bool esc);

} // namespace norquell::framing
