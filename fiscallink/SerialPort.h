#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace norquell {

struct LineSettings {
    int32_t baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

// Status of an opened port object.
constexpr int kPortOk = 0;
constexpr int kPortFailed = -1;
constexpr int kPortInUse = -3;

// One serial line as the exchange sees it; the timing lives with the caller.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    // 0 or above when the line is usable; kPortInUse or another negative value when opening failed.
    virtual int status() const = 0;
    // 1 with a byte taken, 0 when none waits, negative on a line error (never -1).
    virtual int read(uint8_t& byte) = 0;
    // Returns when a byte may be waiting or after at most maxMs milliseconds.
    virtual void waitReadable(int maxMs) = 0;
    // Bytes accepted now (possibly 0), or negative on failure.
    virtual int write(const uint8_t* data, size_t length) = 0;
    virtual void waitWritable(int maxMs) = 0;
    virtual size_t bytesWaiting() = 0;
};

class SerialLayer {
public:
    virtual ~SerialLayer() = default;
    // Null when no object could be made; otherwise an object whose status tells how the open went.
    virtual std::unique_ptr<SerialPort> open(int index, const LineSettings& settings) = 0;
};

} // namespace norquell
