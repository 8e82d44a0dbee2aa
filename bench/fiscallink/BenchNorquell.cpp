// Commands per second over a pseudo-terminal against the simulated controller, beside what the
// line itself would allow for the same bytes at 10 bits a byte. A pseudo-terminal does not pace
// bytes to the baud rate, so the measured time per exchange is the library's own overhead
// (with the controller thread's turn-around); the line time is what a real wire would add.
#include "FiscalLink.h"
#include "TermiosSerial.h"
#include "sim/PtyController.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

using namespace norquell;
using norquell::test::Bytes;

namespace {

class BenchPlatform : public LinuxPlatform {
public:
    std::map<std::string, std::string> env;
    const char* environment(const char* name) override
    {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    }
};

struct Figures {
    double perSecond = 0;
    double bytesPerExchange = 0;
    double rawPerSecond = 0;
};

// The same bytes without the library: write the packet, read ACK and answer, write the ACK.
double rawRoundTrips(test::PtyController& printer, const Bytes& packet, size_t replyBytes, int exchanges)
{
    int fd = ::open(printer.slavePath().c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    uint8_t reply[600];
    const uint8_t ack = 0x06;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < exchanges; ++i) {
        if (::write(fd, packet.data(), packet.size()) != static_cast<ssize_t>(packet.size()))
            std::exit(1);
        size_t got = 0;
        while (got < replyBytes) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 1000);
            ssize_t n = ::read(fd, reply, sizeof reply);
            if (n <= 0)
                std::exit(1);
            got += static_cast<size_t>(n);
        }
        if (::write(fd, &ack, 1) != 1)
            std::exit(1);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fd);
    return exchanges / seconds;
}

Figures run(int32_t baud, const std::string& command, int exchanges, const char* logPath)
{
    test::PtyController printer;
    BenchPlatform platform;
    platform.env["NORQUELL_COM1"] = printer.slavePath();
    if (logPath)
        platform.env["FILELOG"] = logPath;
    TermiosSerialLayer serial(platform);
    FiscalLink link(platform, serial);
    if (link.openComFiscal(1, 0) != 0 || link.cambiarVelocidad(0, baud) != 0) {
        std::fprintf(stderr, "cannot open the pseudo-terminal\n");
        std::exit(1);
    }
    link.mandaPaqueteFiscal(0, command.c_str()); // warm-up
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < exchanges; ++i) {
        if (link.mandaPaqueteFiscal(0, command.c_str()) != 0) {
            std::fprintf(stderr, "exchange %d failed\n", i);
            std::exit(1);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Packet, its ACK, the answer (checksum included) and the library's ACK.
    auto packets = printer.withModel([](test::ControllerModel& m) { return m.packets; });
    double packetBytes = static_cast<double>(packets.back().raw.size());
    const size_t answerBytes = 17; // STX seq cmd FS status FS status ETX and four digits
    Figures f{exchanges / seconds, packetBytes + 1 + answerBytes + 1, 0};
    link.closeComFiscal(0);
    // The controller sees the same packet (same sequence byte) each time; it answers every one.
    f.rawPerSecond = rawRoundTrips(printer, packets.back().raw, 1 + answerBytes, exchanges);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 3000;
    char logPath[] = "/tmp/norquell-bench-XXXXXX";
    int fd = mkstemp(logPath);
    if (fd >= 0)
        close(fd);
    std::printf("%-34s %7s %12s %12s %10s %12s %12s %10s\n", "case", "baud", "exchanges/s", "raw pty/s",
                "lib/raw", "line limit/s", "lib us/exch", "% of line");
    struct Case {
        const char* name;
        int32_t baud;
        std::string command;
        const char* log;
    } cases[] = {
        {"status request", 9600, "*", nullptr},
        {"status request", 115200, "*", nullptr},
        {"100-byte text line", 9600, "B" + std::string(99, 't'), nullptr},
        {"100-byte text line", 115200, "B" + std::string(99, 't'), nullptr},
        {"status request, trace log level 3", 115200, "*", logPath},
    };
    for (const auto& c : cases) {
        Figures f = run(c.baud, c.command, exchanges, c.log);
        double lineLimit = c.baud / 10.0 / f.bytesPerExchange;
        std::printf("%-34s %7d %12.0f %12.0f %10.2f %12.1f %12.1f %9.2f%%\n", c.name, c.baud, f.perSecond,
                    f.rawPerSecond, f.rawPerSecond / f.perSecond, lineLimit, 1e6 / f.perSecond,
                    100.0 * lineLimit / f.perSecond);
    }
    std::printf("lib/raw: time per exchange through the library over the same bytes written and read directly;\n"
                "%% of line: the library's time per exchange against the line's own time for its bytes.\n");
    unlink(logPath);
    std::string backup = std::string(logPath);
    backup[backup.size() - 2] = '_';
    unlink(backup.c_str());
    return 0;
}
