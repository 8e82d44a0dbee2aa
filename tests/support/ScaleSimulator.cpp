/*
 * Plays a scale on a pseudo-terminal, with the test on the master side and the till on the slave.
 * Bytes from the till wake a notifier, each 'W' among them takes the next queued answer, and
 * timers write its pieces back. All of this needs a running Qt event loop.
 */
#include "ScaleSimulator.h"

#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

ScaleSimulator::ScaleSimulator()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return;
    const char* name = (grantpt(master_) == 0 && unlockpt(master_) == 0) ? ptsname(master_) : nullptr;
    if (name)
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Also reached when no name was obtained. Resetting master_ makes ready() false.
    if (slave_ < 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    path_ = QString::fromLocal8Bit(name);
    // Raw both ways: no echo of the request, no line editing of the answer's backspace.
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
    }
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ScaleSimulator::readRequests);
}

ScaleSimulator::~ScaleSimulator()
{
    // The notifier goes before the descriptor it watches is closed.
    delete notifier_;
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void ScaleSimulator::readRequests()
{
    char buf[256];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        // The master is non-blocking, so an emptied terminal ends the loop instead of hanging it.
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            received_ += buf[i];
            if (buf[i] == 'W' && !answers_.empty()) {
                const Answer a = answers_.front();
                answers_.pop_front();
                answer(a);
            }
        }
    }
}

void ScaleSimulator::answer(const Answer& a)
{
    int at = 0;
    for (const Piece& p : a) {
        at += p.afterMs;
        // Pauses add up: 10 and 20 ms fire at 10 and 30. The bytes are copied because the answer
        // is gone by then.
        QTimer::singleShot(at, this, [this, bytes = p.bytes] {
            if (master_ >= 0)
                [[maybe_unused]] const ssize_t w = ::write(master_, bytes.constData(), size_t(bytes.size()));
        });
    }
}

} // namespace testsupport
