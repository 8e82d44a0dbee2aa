#pragma once

#include "SerialPort.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace norquell {

// An in-memory byte pipe standing for one serial line. The peer (a scripted controller)
// reacts synchronously to what the library writes; waits on an empty pipe pass at once
// by advancing the test's clock.
struct MemoryLine {
    std::deque<uint8_t> toLibrary;
    std::vector<uint8_t> fromLibrary;
    std::function<void(const uint8_t* data, size_t length)> onWrite;
    // Called when the library waits on an empty pipe; the peer may deliver late bytes here.
    std::function<void()> onIdle;
    // Called with the milliseconds a wait on an empty pipe would take.
    std::function<void(int ms)> advanceClock;
    int openStatus = kPortOk;
    bool makeNoObject = false;
    bool failWrites = false;
    std::deque<int> lineErrors; // negative results handed out before the next byte
    std::vector<LineSettings> openings; // settings of every open, in order
    bool isOpen = false;
};

class MemorySerialLayer final : public SerialLayer {
public:
    MemorySerialLayer();
    std::unique_ptr<SerialPort> open(int index, const LineSettings& settings) override;
    MemoryLine& line(int index) { return *lines_.at(static_cast<size_t>(index)); }

private:
    std::array<std::shared_ptr<MemoryLine>, 4> lines_;
};

} // namespace norquell
