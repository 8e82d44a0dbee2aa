#pragma once

#include <cstdint>
#include <ctime>

namespace norquell {

// The operating-system services the library leans on, so tests can replace the clock,
// the environment and the message pump.
class Platform {
public:
    virtual ~Platform() = default;
    // Milliseconds on a free-running counter that wraps like a 32-bit tick count.
    virtual uint32_t tickCount() = 0;
    virtual std::tm localTime() = 0;
    virtual uint32_t processId() = 0;
    // The variable's value, or null when unset. Valid until the environment changes.
    virtual const char* environment(const char* name) = 0;
    // Lets the host's other work run while a byte is awaited in pumping mode.
    virtual void pumpMessages() = 0;
};

class LinuxPlatform : public Platform {
public:
    uint32_t tickCount() override;
    std::tm localTime() override;
    uint32_t processId() override;
    const char* environment(const char* name) override;
    void pumpMessages() override;
};

} // namespace norquell
