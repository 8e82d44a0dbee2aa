/*
 * Splits the library's byte stream into packets, ACKs, NAKs and stray bytes, records them and
 * returns what the handlers want sent back. The state of an unfinished packet is kept between
 * calls to feed, so a packet may arrive in pieces of any size. Answers are built in layers: the
 * default handler calls answer for the body, and answer calls frame for STX, ETX and checksum.
 * Nothing here locks, so a caller with several threads must guard the model itself.
 */
#include "ControllerModel.h"

#include <cstdio>

namespace norquell::test {

namespace {
constexpr uint8_t STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15, ESC = 0x1B, FS = 0x1C;

ReceivedPacket parse(const Bytes& raw)
{
    ReceivedPacket p;
    p.raw = raw;
    // The shortest full packet is STX, sequence, one command byte, ETX and four digits. Anything
    // shorter keeps only its raw bytes, with sequence 0 and a failed checksum.
    if (raw.size() < 8)
        return p;
    p.sequence = raw[1];
    size_t start = 2;
    if (raw[2] == ESC) {
        p.esc = true;
        start = 3;
    }
    // ETX sits just before the four digits: in 8 bytes at index 3. With at least 8 bytes it never
    // lies before start, even after an ESC.
    size_t etx = raw.size() - 5;
    p.command.assign(raw.begin() + static_cast<long>(start), raw.begin() + static_cast<long>(etx));
    unsigned sum = 0;
    for (size_t i = 0; i <= etx; ++i)
        sum = (sum + raw[i]) & 0xFFFF;
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04x", sum);
    // The comparison is with lower-case digits, so a packet with the right sum in upper case
    // counts as wrong.
    p.checksumOk = std::string(raw.end() - 4, raw.end()) == digits;
    return p;
}
} // namespace

ControllerModel::ControllerModel()
    : onPacket(&ControllerModel::acceptAndAnswer)
{
}

Bytes ControllerModel::feed(const uint8_t* data, size_t length)
{
    Bytes out;
    auto append = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    for (size_t i = 0; i < length; ++i) {
        uint8_t b = data[i];
        // Inside a packet, ACK, NAK and STX codes are plain content and neither counted nor taken
        // as a new start.
        if (inPacket_) {
            current_.push_back(b);
            // Tested before ETX, so the four bytes after it are taken as the trailer whatever
            // their values.
            if (checksumLeft_ > 0) {
                if (--checksumLeft_ == 0) {
                    // The state is reset and the packet stored before the handler runs, so the
                    // handler already sees it in packets.
                    inPacket_ = false;
                    checksumLeft_ = -1;
                    packets.push_back(parse(current_));
                    if (onPacket)
                        append(onPacket(packets.back()));
                }
            } else if (b == ETX) {
                checksumLeft_ = 4;
            }
            continue;
        }
        if (b == STX) {
            inPacket_ = true;
            current_.assign(1, b);
        } else if (b == ACK) {
            ++acks;
            if (onAck)
                append(onAck());
        } else if (b == NAK) {
            ++naks;
            if (onNak)
                append(onNak());
        } else {
            stray.push_back(b);
        }
    }
    return out;
}

Bytes ControllerModel::acceptAndAnswer(const ReceivedPacket& packet)
{
    Bytes out{ACK};
    uint8_t command = packet.command.empty() ? 0 : static_cast<uint8_t>(packet.command[0]);
    Bytes a = answer(packet.sequence, command, "0080", "0600", "", packet.esc);
    out.insert(out.end(), a.begin(), a.end());
    return out;
}

Bytes ControllerModel::answer(uint8_t sequence, uint8_t command, const std::string& printerStatus,
                              const std::string& fiscalStatus, const std::string& fields, bool esc,
                              ChecksumStyle style)
{
    std::string body;
    body += static_cast<char>(sequence);
    if (esc)
        body += static_cast<char>(ESC);
    body += static_cast<char>(command);
    body += static_cast<char>(FS);
    body += printerStatus;
    body += static_cast<char>(FS);
    body += fiscalStatus;
    // Without fields the body ends at the fiscal status, with no trailing separator.
    if (!fields.empty()) {
        body += static_cast<char>(FS);
        body += fields;
    }
    return frame(body, style);
}

Bytes ControllerModel::frame(const std::string& body, ChecksumStyle style)
{
    Bytes out;
    out.reserve(body.size() + 6);
    out.push_back(STX);
    for (char c : body)
        out.push_back(static_cast<uint8_t>(c));
    out.push_back(ETX);
    unsigned sum = 0;
    for (uint8_t b : out)
        sum = (sum + b) & 0xFFFF;
    // One too high but still four valid digits, so only a comparison of the sum can reject it.
    if (style == ChecksumStyle::Wrong)
        sum = (sum + 1) & 0xFFFF;
    char digits[5];
    std::snprintf(digits, sizeof digits, style == ChecksumStyle::Upper ? "%04X" : "%04x", sum);
    // Spoils the third digit, turning 004f into 00Gf, which is no hex number at all.
    if (style == ChecksumStyle::BadDigit)
        digits[2] = 'G';
    out.insert(out.end(), digits, digits + 4);
    return out;
}

} // namespace norquell::test
