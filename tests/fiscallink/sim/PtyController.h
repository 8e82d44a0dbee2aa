#pragma once

#include "ControllerModel.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace norquell::test {

// A simulated fiscal controller on the master side of a pseudo-terminal pair; the library
// opens the slave path as its COM port. The controller runs on its own thread.
class PtyController {
public:
    PtyController();
    ~PtyController();
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    const std::string& slavePath() const { return slavePath_; }
    // The speed the library set on the line; 0 when unknown.
    int32_t currentBaud() const;
    // A descriptor on the slave side, for checks of the line settings.
    int slaveFd() const { return slaveFd_; }

    // Runs f on the model while the controller thread is kept out.
    template <class F>
    auto withModel(F f)
    {
        std::lock_guard lock(mutex_);
        return f(model_);
    }
    void send(const Bytes& bytes);

private:
    void run();

    int masterFd_ = -1;
    int slaveFd_ = -1;
    std::string slavePath_;
    std::mutex mutex_;
    ControllerModel model_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace norquell::test
