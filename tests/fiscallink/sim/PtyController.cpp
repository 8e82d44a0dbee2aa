/*
 * Connects the controller model to a real terminal device. A background thread reads the library's
 * bytes from the master side, feeds them to the model and writes its reply back, while the test
 * opens the slave path as if it were a serial port.
 */
#include "PtyController.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace norquell::test {

PtyController::PtyController()
{
    masterFd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (masterFd_ < 0 || grantpt(masterFd_) != 0 || unlockpt(masterFd_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    slavePath_ = ptsname(masterFd_);
    // Holding the slave open keeps the line up while the library closes and reopens it.
    slaveFd_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveFd_ < 0)
        throw std::runtime_error("no pseudo-terminal slave");
    int flags = fcntl(masterFd_, F_GETFL);
    fcntl(masterFd_, F_SETFL, flags | O_NONBLOCK);
    // Started last, because the thread uses the master descriptor at once.
    thread_ = std::thread([this] { run(); });
}

PtyController::~PtyController()
{
    // The thread looks at the flag between polls of at most 5 ms. It is joined before the
    // descriptors it uses are closed.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    ::close(slaveFd_);
    ::close(masterFd_);
}

int32_t PtyController::currentBaud() const
{
    termios tio{};
    if (tcgetattr(slaveFd_, &tio) != 0)
        return 0;
    switch (cfgetospeed(&tio)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    // A speed not listed here reads as 0, the same as a failed query.
    default: return 0;
    }
}

void PtyController::send(const Bytes& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(masterFd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else {
            // The master is non-blocking, so a full buffer makes write fail; wait up to 10 ms for
            // room and try again.
            pollfd p{masterFd_, POLLOUT, 0};
            poll(&p, 1, 10);
        }
    }
}

void PtyController::run()
{
    uint8_t chunk[512];
    while (!stop_) {
        pollfd p{masterFd_, POLLIN, 0};
        if (poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
            continue;
        ssize_t n = ::read(masterFd_, chunk, sizeof chunk);
        if (n <= 0)
            continue;
        Bytes reply;
        {
            // Held only while the model works, and released before sending, so a slow write does
            // not keep a test from reading the model.
            std::lock_guard lock(mutex_);
            reply = model_.feed(chunk, static_cast<size_t>(n));
        }
        send(reply);
    }
}

} // namespace norquell::test
