#include "Platform.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>

namespace norquell {

uint32_t LinuxPlatform::tickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

std::tm LinuxPlatform::localTime()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

uint32_t LinuxPlatform::processId()
{
    return static_cast<uint32_t>(getpid());
}

const char* LinuxPlatform::environment(const char* name)
{
    return std::getenv(name);
}

void LinuxPlatform::pumpMessages()
{
    // No window messages here: a short pause keeps the waiting thread from hogging the CPU.
    poll(nullptr, 0, 1);
}

} // namespace norquell
