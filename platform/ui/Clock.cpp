/*
 * Holds the one clock that callers of Clock::instance share, a system clock until setInstance
 * replaces it.
 */
#include "ui/Clock.h"

namespace ui {

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

std::unique_ptr<Clock>& current()
{
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

} // namespace

Clock& Clock::instance()
{
    return *current();
}

void Clock::setInstance(std::unique_ptr<Clock> clock)
{
    // The replaced clock is destroyed here, so a reference kept from an earlier instance() call
    // must not be used afterwards.
    current() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

} // namespace ui
