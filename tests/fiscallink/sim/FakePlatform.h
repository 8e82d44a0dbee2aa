/*
 * Stands in for the operating system's services with values the test sets. Time does not pass by
 * itself: code waiting on the tick count moves on only when advance is called, for instance from
 * the onPump hook that runs on every message pump.
 */
#pragma once

#include "Platform.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace norquell::test {

// Platform services a test controls: a clock that moves only when told, a private environment.
class FakePlatform : public Platform {
public:
    std::atomic<uint32_t> ticks{100000};
    std::tm now{};
    uint32_t pid = 4242;
    std::function<void()> onPump;
    std::atomic<int> pumps{0};

    FakePlatform()
    {
        // 5 March, 09:07:03; tm_mon counts from 0.
        now.tm_mday = 5;
        now.tm_mon = 2;
        now.tm_hour = 9;
        now.tm_min = 7;
        now.tm_sec = 3;
    }

    void setEnv(const std::string& name, const std::string& value)
    {
        std::lock_guard lock(mutex_);
        env_[name] = value;
    }
    void unsetEnv(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        env_.erase(name);
    }
    void advance(int ms) { ticks += static_cast<uint32_t>(ms); }

    uint32_t tickCount() override { return ticks.load(); }
    std::tm localTime() override { return now; }
    uint32_t processId() override { return pid; }
    const char* environment(const char* name) override
    {
        std::lock_guard lock(mutex_);
        auto it = env_.find(name);
        // The lock covers only the lookup. The returned pointer stays good until the same name is
        // set again or removed.
        return it == env_.end() ? nullptr : it->second.c_str();
    }
    void pumpMessages() override
    {
        // Counted before the hook runs, so the hook sees its own call in the total.
        ++pumps;
        if (onPump)
            onPump();
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> env_;
};

} // namespace norquell::test
