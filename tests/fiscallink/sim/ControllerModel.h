#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace norquell::test {

using Bytes = std::vector<uint8_t>;

struct ReceivedPacket {
    Bytes raw;           // STX to the last checksum digit
    uint8_t sequence = 0;
    bool esc = false;
    std::string command; // bytes between the sequence (or ESC) and ETX
    bool checksumOk = false;
};

enum class ChecksumStyle { Lower, Upper, Wrong, BadDigit };

// The controller's side of the line, fed with the library's bytes; it answers through the
// behaviours a test sets. Used over the in-memory pipe and over a pseudo-terminal.
class ControllerModel {
public:
    ControllerModel();

    // What goes back after a complete packet, after an ACK and after a NAK from the library.
    std::function<Bytes(const ReceivedPacket&)> onPacket;
    std::function<Bytes()> onAck;
    std::function<Bytes()> onNak;

    Bytes feed(const uint8_t* data, size_t length);

    std::vector<ReceivedPacket> packets;
    int acks = 0;
    int naks = 0;
    Bytes stray; // bytes outside packets other than ACK and NAK

    // The usual ACK plus an answer echoing the command byte, with status 0080 / 0600.
    static Bytes acceptAndAnswer(const ReceivedPacket& packet);
    static Bytes answer(uint8_t sequence, uint8_t command, const std::string& printerStatus = "0080",
                        const std::string& fiscalStatus = "0600", const std::string& fields = "", bool esc = false,
                        ChecksumStyle style = ChecksumStyle::Lower);
    // An answer frame from raw text between STX and ETX.
    static Bytes frame(const std::string& body, ChecksumStyle style = ChecksumStyle::Lower);

private:
    Bytes current_;
    int checksumLeft_ = -1; // digits still to come after ETX; -1 outside the trailer
    bool inPacket_ = false;
};

} // namespace norquell::test
