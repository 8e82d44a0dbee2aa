#pragma once

#include "Platform.h"
#include "PortEntry.h"
#include "TraceLog.h"

#include <cstddef>
#include <cstdint>

namespace norquell {

// One command's trip over the line: framing, draining stray answers, sends with ACK waits,
// answer waits with checksum and sequence checks, retries and cycles.
// The caller holds the port's semaphore for the whole run.
class CommandExchange {
public:
    static constexpr uint32_t kByteTimeoutMs = 2000;
    static constexpr int kGarbageLimit = 501;
    static constexpr int kIdleSliceMs = 10;

    CommandExchange(PortEntry& entry, int handler, LinkSettings& settings, TraceLog& log, Platform& platform);

    // Steps from the command copy on. `sendsPerCycle` and `esc` are fixed by the caller for this call,
    // so a concurrent ProtocolMode cannot make a checked command outgrow the packet.
    int run(const char* command, size_t length, int sendsPerCycle, bool esc);

private:
    void armaPaquete(const uint8_t* command, size_t length);
    int readByte();
    int sendByte(uint8_t byte);
    int sendBytes(const uint8_t* data, size_t length);
    int sendPacket();
    bool bufferEmpty();
    int getAck();
    int getAnswer(uint8_t* buffer, size_t size, size_t* stored);
    int waitAnswer(uint8_t* buffer, size_t size, size_t* stored);
    int verifyChecksum(uint16_t sum);
    void keepAlive(uint8_t byte);
    bool aborted() const { return entry_.abortFlag.load() != 0; }
    void idle();

    PortEntry& entry_;
    int handler_;
    LinkSettings& settings_;
    TraceLog& log_;
    Platform& platform_;
    bool esc_ = false;
};

} // namespace norquell
