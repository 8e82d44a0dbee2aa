/*
 * Opens a serial device as a raw, non-blocking line and reports every outcome as a status or count
 * rather than an exception. The layer turns a handler index into a device path and makes a port;
 * the port's constructor opens, locks and configures the device, in that order, and leaves the
 * result in its status. Reads and writes return at once, so a caller pairs them with the wait
 * methods, which block in poll for a bounded time.
 */
#include "TermiosSerial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace norquell {
namespace {

// Only the listed rates are accepted. Any other, such as 14400, returns false with speed
// untouched, and the open then ends as kPortFailed.
bool speedFor(int32_t baud, speed_t& speed)
{
    static const struct { int32_t baud; speed_t speed; } kSpeeds[] = {
        {110, B110}, {300, B300}, {600, B600}, {1200, B1200}, {2400, B2400}, {4800, B4800},
        {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
        {230400, B230400},
    };
    for (const auto& s : kSpeeds) {
        if (s.baud == baud) {
            speed = s.speed;
            return true;
        }
    }
    return false;
}

// Changes are gathered in tio and applied by the one tcsetattr at the end, so an unsupported rate,
// size, parity or stop count returns false with the line still as it was. For example, 7 data
// bits, 'E' and 2 stop bits give CS7, PARENB and CSTOPB.
bool applySettings(int fd, const LineSettings& settings)
{
    speed_t speed{};
    if (!speedFor(settings.baud, speed))
        return false;
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    // Raw: ETX, NAK, DC2 and DC4 are data here, never terminal controls.
    cfmakeraw(&tio);
    // With INPCK off, parity chosen below is generated on output but not checked on input.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    // CSIZE is a multi-bit field, so it must be cleared before a CS value is ORed in, or two sizes
    // would merge.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line; without CREAD no byte would be received.
    tio.c_cflag |= CLOCAL | CREAD;
    switch (settings.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return false;
    }
    switch (settings.parity) {
    case 'N': case 'n': break;
    case 'E': case 'e': tio.c_cflag |= PARENB; break;
    case 'O': case 'o': tio.c_cflag |= PARENB | PARODD; break;
    default: return false;
    }
    if (settings.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    else if (settings.stopBits != 1)
        return false;
    // With both at zero a read never waits for data; an empty line gives 0 bytes, which read()
    // reports as none waiting.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

class TermiosPort final : public SerialPort {
public:
    TermiosPort(const std::string& path, const LineSettings& settings)
    {
        // O_NONBLOCK also keeps the open from waiting for a carrier. O_CLOEXEC keeps the
        // descriptor, and the lock tied to it, out of programs the host starts.
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            status_ = errno == EBUSY ? kPortInUse : kPortFailed;
            return;
        }
        // Another program (or another handler) holding the line counts as "in use".
        if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            status_ = errno == EWOULDBLOCK ? kPortInUse : kPortFailed;
            return;
        }
        // Settings come after the lock, so a line held by someone else is not reconfigured. On
        // failure the descriptor stays in fd_ until the destructor closes it, which also drops the
        // lock.
        if (!applySettings(fd_, settings)) {
            status_ = kPortFailed;
            return;
        }
        int lines = TIOCM_DTR | TIOCM_RTS;
        ioctl(fd_, TIOCMBIS, &lines); // pseudo-terminals have no modem lines
        status_ = kPortOk;
    }

    ~TermiosPort() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int status() const override { return status_; }

    int read(uint8_t& byte) override
    {
        if (status_ < 0)
            return -2;
        ssize_t n = ::read(fd_, &byte, 1);
        if (n == 1)
            return 1;
        // No data yet and an interrupting signal are both ordinary: the caller just tries again.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return 0;
        if (n == 0)
            return 0;
        return -2;
    }

    void waitReadable(int maxMs) override { waitFor(POLLIN, maxMs); }

    int write(const uint8_t* data, size_t length) override
    {
        if (status_ < 0)
            return -2;
        ssize_t n = ::write(fd_, data, length);
        // The count may be less than length; the caller must send the rest.
        if (n >= 0)
            return static_cast<int>(n);
        return errno == EAGAIN || errno == EINTR ? 0 : -2;
    }

    void waitWritable(int maxMs) override { waitFor(POLLOUT, maxMs); }

    size_t bytesWaiting() override
    {
        int count = 0;
        if (status_ < 0 || ioctl(fd_, FIONREAD, &count) != 0 || count < 0)
            return 0;
        return static_cast<size_t>(count);
    }

private:
    void waitFor(short events, int maxMs)
    {
        // A negative timeout would make poll block without limit, so it returns here.
        if (status_ < 0 || maxMs <= 0)
            return;
        pollfd p{fd_, events, 0};
        if (poll(&p, 1, maxMs) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & events))
            poll(nullptr, 0, maxMs); // a hung-up line would otherwise make the wait spin
    }

    int fd_ = -1;
    int status_ = kPortFailed;
};

} // namespace

TermiosSerialLayer::TermiosSerialLayer(Platform& platform)
    : platform_(platform)
{
}

std::string TermiosSerialLayer::devicePath(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "NORQUELL_COM%d", index + 1);
    // An empty variable counts as unset. Index 0 looks up NORQUELL_COM1 and falls back to
    // /dev/ttyS0.
    if (const char* path = platform_.environment(name); path && *path)
        return path;
    std::snprintf(name, sizeof name, "/dev/ttyS%d", index);
    return name;
}

std::unique_ptr<SerialPort> TermiosSerialLayer::open(int index, const LineSettings& settings)
{
    // The result is never null; a failed open shows only in the port's status.
    return std::make_unique<TermiosPort>(devicePath(index), settings);
}

} // namespace norquell
