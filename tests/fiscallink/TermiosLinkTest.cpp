// The library over a pseudo-terminal against the simulated controller: the termios layer end to end.
#include "LinkFixture.h"
#include "TermiosSerial.h"
#include "sim/PtyController.h"
#include "norquell.h"

#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace norquell;
using namespace norquell::test;

namespace {

constexpr uint8_t kAck = 0x06;

// Real waits, on a clock that runs four times fast: a 2000 ms time-out takes 500 ms, still
// ample for the controller's thread on a loaded machine.
class FastClockPlatform : public LinuxPlatform {
public:
    // The product wraps at 32 bits four times as often as the real count, but unsigned differences
    // between two readings still come out as four times the real time elapsed.
    uint32_t tickCount() override { return LinuxPlatform::tickCount() * 4u; }
    // Looks only in the test's own map, so variables set on the machine running the tests have no
    // effect. The pointer belongs to the map entry and holds until that entry is changed or
    // removed.
    const char* environment(const char* name) override
    {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    }
    std::map<std::string, std::string> env;
};

// Members are built in this order and destroyed in reverse: the link goes first, then the serial
// layer and platform it was given, and last the controller whose terminal they use.
class TermiosLinkTest : public ::testing::Test {
protected:
    PtyController printer;
    FastClockPlatform platform;
    TermiosSerialLayer serial{platform};
    FiscalLink link{platform, serial};

    // Sends COM1 to the pseudo-terminal, so each test can open port 1 without a real serial
    // device.
    void SetUp() override { platform.env["NORQUELL_COM1"] = printer.slavePath(); }
};

TEST_F(TermiosLinkTest, ComNumberMapsToTheEnvironmentOrToTtyS)
{
    // Device paths take a zero-based index: 0 is COM1, found under NORQUELL_COM1. Index 2 has no
    // variable in the map and falls back to ttyS2.
    EXPECT_EQ(serial.devicePath(0), printer.slavePath());
    EXPECT_EQ(serial.devicePath(2), "/dev/ttyS2");
}

TEST_F(TermiosLinkTest, LineIsRawSoControlBytesAreData)
{
    // Start from a cooked line, as a terminal would be.
    termios cooked{};
    ASSERT_EQ(tcgetattr(printer.slaveFd(), &cooked), 0);
    // The flags checked further down are switched on first where possible, so the test can't pass
    // merely because the terminal happened to start out raw.
    cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    cooked.c_iflag |= IXON | ICRNL;
    cooked.c_oflag |= OPOST | ONLCR;
    ASSERT_EQ(tcsetattr(printer.slaveFd(), TCSANOW, &cooked), 0);

    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    termios tio{};
    // Terminal settings belong to the device, not to a descriptor, so the controller's own slave
    // descriptor shows what the library set through its separate open.
    ASSERT_EQ(tcgetattr(printer.slaveFd(), &tio), 0);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(printer.currentBaud(), 9600);

    // Every byte a terminal would act on comes through an answer unchanged.
    const std::string data = "\x11\x13\x15\x12\x14\x7f\r\n\x1a\x04\x1c";
    printer.withModel([&](ControllerModel& m) {
        // The data is captured by value because the model keeps this handler and runs it on the
        // controller's thread.
        m.onPacket = [data](const ReceivedPacket& p) {
            Bytes out{kAck};
            // The data may hold any control byte but 0x03: that is ETX, which marks the end of an
            // answer's body. The 0x1c at the end is the field separator and must survive as well.
            Bytes a = ControllerModel::answer(p.sequence, '*', "0000", "0000", data);
            out.insert(out.end(), a.begin(), a.end());
            return out;
        };
        return 0;
    });
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    char buffer[600];
    ASSERT_EQ(link.ultimaRespuesta(0, buffer), 0);
    // The read-back starts at the first status; sequence and command byte are left out. The
    // literal is split after \x1c because a hex escape would take the following zeros as more of
    // its digits.
    EXPECT_EQ(std::string(buffer), "0000\x1c" "0000\x1c" + data);
}

TEST_F(TermiosLinkTest, ExchangesOverThePseudoTerminal)
{
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.initFiscal(0), 0);
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    // Takes a copy of the packets, since the controller's thread appends to the same vector.
    auto packets = printer.withModel([](ControllerModel& m) { return m.packets; });
    ASSERT_EQ(packets.size(), 3u);
    // The checksum adds every byte from STX through ETX: 0x02 + 0x20 + 0x2A + 0x03 = 0x4F, sent as
    // the four lower-case digits 004f.
    EXPECT_EQ(packets[0].raw, (Bytes{0x02, 0x20, 0x2A, 0x03, '0', '0', '4', 'f'}));
    EXPECT_EQ(packets[1].sequence, 0x24);
    EXPECT_EQ(packets[2].sequence, 0x26);
    uint16_t fiscal = 0, printerStatus = 0;
    // The fiscal status comes out first here, although the answer carries the printer status
    // first: 0080, then 0600.
    ASSERT_EQ(link.ultimoStatus(0, &fiscal, &printerStatus), 0);
    EXPECT_EQ(printerStatus, 0x0080);
    EXPECT_EQ(fiscal, 0x0600);
    // The last ACK may still be on its way to the controller's thread.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (printer.withModel([](ControllerModel& m) { return m.acks; }) < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Checked again after the loop, which also ends on the deadline or on a count above three;
    // exactly one ACK per answer is expected.
    EXPECT_EQ(printer.withModel([](ControllerModel& m) { return m.acks; }), 3);
}

TEST_F(TermiosLinkTest, KeepAlivesAndEarlyAnswersInEscMode)
{
    link.protocolMode(1);
    printer.withModel([](ControllerModel& m) {
        m.onPacket = [](const ReceivedPacket& p) {
            // This answer has the same sequence and command as the real one. Only its place before
            // the ACK sets it apart, and its text must not reach the caller.
            Bytes out = ControllerModel::answer(p.sequence, '*', "1111", "1111", "EARLY", true);
            // The bytes 0x12 and 0x14 between ACK and answer must be passed over without being
            // taken for the start of the answer.
            out.insert(out.end(), {kAck, 0x12, 0x14});
            Bytes a = ControllerModel::answer(p.sequence, '*', "0000", "0001", "OK", true);
            out.insert(out.end(), a.begin(), a.end());
            return out;
        };
        return 0;
    });
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    char buffer[600];
    ASSERT_EQ(link.ultimaRespuesta(0, buffer), 0);
    EXPECT_STREQ(buffer, "0000\x1c" "0001\x1cOK");
    EXPECT_EQ(printer.withModel([](ControllerModel& m) { return m.packets[0].esc; }), true);
}

TEST_F(TermiosLinkTest, SilentControllerTimesOut)
{
    printer.withModel([](ControllerModel& m) {
        // An empty reply means not even an ACK goes back, so the call can end only through its
        // time-out.
        m.onPacket = [](const ReceivedPacket&) { return Bytes{}; };
        return 0;
    });
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    link.setCommandRetries(1);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_NO_ANSWER);
    auto spent = std::chrono::steady_clock::now() - start;
    // One 2000 ms time-out at four times speed is 500 ms. The floor leaves 10 ms for coarse ticks,
    // and the ceiling is three such time-outs.
    EXPECT_GE(spent, std::chrono::milliseconds(490));
    EXPECT_LT(spent, std::chrono::milliseconds(1500));
}

TEST_F(TermiosLinkTest, SearchFindsAControllerThatAnswersOnlyAt19200)
{
    PtyController* p = &printer;
    printer.withModel([p](ControllerModel& m) {
        m.onPacket = [p](const ReceivedPacket& packet) {
            // A pseudo-terminal passes bytes whatever speed is set, so the model has to compare
            // speeds itself. currentBaud takes no lock and can be called from inside a handler.
            return p->currentBaud() == 19200 ? ControllerModel::acceptAndAnswer(packet) : Bytes{};
        };
        return 0;
    });
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.searchPrn(0), 19200);
    EXPECT_EQ(printer.currentBaud(), 19200);
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
}

TEST_F(TermiosLinkTest, PortHeldByAnotherProgramIsInUseUntilReleased)
{
    // A flock belongs to one open of the file, so a separate open here competes with the library's
    // just as another process would. Closing this descriptor drops the lock.
    int holder = ::open(printer.slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(link.openComFiscal(1, 0), NORQUELL_PORT_TAKEN);
    ::close(holder);
    EXPECT_EQ(link.openComFiscal(1, 0), 0);
}

TEST_F(TermiosLinkTest, MissingDeviceFailsAndLeavesThePortClosed)
{
    platform.env["NORQUELL_COM2"] = "/nonexistent/tty";
    EXPECT_EQ(link.openComFiscal(2, 0), NORQUELL_FAILED);
    // The failed open must not leave the port half open: a reopen finds nothing to reopen, and a
    // later open with a valid path succeeds.
    EXPECT_EQ(link.reOpenComFiscal(2), NORQUELL_NOT_OPEN);
    platform.env["NORQUELL_COM2"] = printer.slavePath();
    // Open takes the one-based COM number and returns the zero-based handle the other calls use,
    // so COM2 gives 1.
    EXPECT_EQ(link.openComFiscal(2, 0), 1);
}

TEST_F(TermiosLinkTest, UnsupportedSpeedFailsTheReopen)
{
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    // termios has no constant for 12345 baud. The port ends up closed rather than back at its
    // former speed, as the reopen below shows.
    EXPECT_EQ(link.cambiarVelocidad(0, 12345), NORQUELL_FAILED);
    EXPECT_EQ(link.reOpenComFiscal(1), NORQUELL_NOT_OPEN);
}

} // namespace
