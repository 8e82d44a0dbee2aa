// The port table: opening, closing, speed changes, printer search, InitFiscal and the read-back calls.
#include "LinkFixture.h"
#include "norquell.h"

using namespace norquell;
using namespace norquell::test;

namespace {

// Wires a controller to each of the four lines but opens no port, so every test chooses its own
// openings and starts from a fresh table.
class PortTableTest : public ::testing::Test {
protected:
    FakePlatform platform;
    MemorySerialLayer serial;
    // Must stay below platform and serial: members are built in declaration order and the link is
    // constructed from both.
    FiscalLink link{platform, serial};
    ControllerModel controllers[4];

    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
            wireController(serial, i, controllers[i], platform);
    }
    // Rates of the recorded openings of one line, oldest first, so a test can compare the whole
    // history of speed changes.
    std::vector<int32_t> bauds(int index)
    {
        std::vector<int32_t> out;
        for (const auto& s : serial.line(index).openings)
            out.push_back(s.baud);
        return out;
    }
};

TEST_F(PortTableTest, OpenChecksTheComNumberAndRefusesASecondOpen)
{
    EXPECT_EQ(link.openComFiscal(0, 1), NORQUELL_FAILED);
    EXPECT_EQ(link.openComFiscal(5, 1), NORQUELL_FAILED);
    // The number is checked before the line is touched, so a refused open leaves no trace on it.
    EXPECT_TRUE(serial.line(0).openings.empty());
    EXPECT_EQ(link.openComFiscal(1, 1), 0);
    EXPECT_EQ(link.openComFiscal(1, 1), NORQUELL_PORT_TAKEN);
    EXPECT_EQ(serial.line(0).openings.size(), 1u);
    const LineSettings& s = serial.line(0).openings[0];
    EXPECT_EQ(s.baud, 9600);
    EXPECT_EQ(s.parity, 'N');
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_EQ(link.entry(0).mode, 1);
    // The entry remembers which process opened the port; 4242 is the process id the fake platform
    // reports here.
    EXPECT_EQ(link.entry(0).processId, 4242u);
}

struct FailedOpenCase {
    const char* name;
    int status;
    bool noObject;
    int32_t result;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FailedOpenTest : public PortTableTest, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(FailedOpenTest, LeavesThePortClosedSoALaterOpenSucceeds)
{
    MemoryLine& l = serial.line(2);
    l.openStatus = GetParam().status;
    l.makeNoObject = GetParam().noObject;
    EXPECT_EQ(link.openComFiscal(3, 0), GetParam().result);
    EXPECT_EQ(link.reOpenComFiscal(3), NORQUELL_NOT_OPEN);
    EXPECT_FALSE(l.isOpen);
    l.openStatus = kPortOk;
    l.makeNoObject = false;
    EXPECT_EQ(link.openComFiscal(3, 0), 2);
    EXPECT_TRUE(l.isOpen);
}

// The last case reports kPortOk and fails only through the missing object, which keeps its result
// apart from those chosen by status.
INSTANTIATE_TEST_SUITE_P(Opens, FailedOpenTest,
                         ::testing::Values(FailedOpenCase{"Failed", kPortFailed, false, NORQUELL_FAILED},
                                           FailedOpenCase{"InUse", kPortInUse, false, NORQUELL_PORT_TAKEN},
                                           FailedOpenCase{"NoObject", kPortOk, true, NORQUELL_NO_PORT_OBJECT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes a COM number, not a handler, and answers the handler: 2 gives 1. Despite the name it opens
// nothing, so the line still shows one opening.
TEST_F(PortTableTest, ReOpenAnswersTheHandlerOfAnOpenPortOnly)
{
    EXPECT_EQ(link.reOpenComFiscal(2), NORQUELL_NOT_OPEN);
    EXPECT_EQ(link.reOpenComFiscal(0), NORQUELL_FAILED);
    EXPECT_EQ(link.openComFiscal(2, 0), 1);
    EXPECT_EQ(link.reOpenComFiscal(2), 1);
    EXPECT_EQ(serial.line(1).openings.size(), 1u);
}

// Walks through the refusals in turn: a closed port or a handler outside the table gives FAILED,
// an open port with no command sent gives NOT_OPEN, and a null pointer gives BAD_POINTER.
TEST_F(PortTableTest, ReadBacksNeedAnOpenPortAndACommandSent)
{
    char buffer[600];
    uint16_t fiscal = 0, printer = 0;
    EXPECT_EQ(link.ultimaRespuesta(0, buffer), NORQUELL_FAILED);
    EXPECT_EQ(link.ultimoStatus(0, &fiscal, &printer), NORQUELL_FAILED);
    EXPECT_EQ(link.ultimaRespuesta(7, buffer), NORQUELL_FAILED);
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.ultimaRespuesta(0, buffer), NORQUELL_NOT_OPEN);
    EXPECT_EQ(link.ultimoStatus(0, &fiscal, &printer), NORQUELL_NOT_OPEN);
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    EXPECT_EQ(link.ultimaRespuesta(0, nullptr), NORQUELL_BAD_POINTER);
    EXPECT_EQ(link.ultimoStatus(0, nullptr, &printer), NORQUELL_BAD_POINTER);
    EXPECT_EQ(link.ultimoStatus(0, &fiscal, nullptr), NORQUELL_BAD_POINTER);
    // -8 released the semaphore: without busy waiting a held one would give -3.
    link.busyWaitingMode(2);
    EXPECT_EQ(link.ultimaRespuesta(0, buffer), 0);
    EXPECT_EQ(link.ultimoStatus(0, &fiscal, &printer), 0);
}

// Closing clears the owner and blocks the read-backs but keeps the stored answer, which is
// readable again after reopening without a new command.
TEST_F(PortTableTest, AnswerSurvivesCloseAndReopen)
{
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    link.closeComFiscal(0);
    EXPECT_FALSE(serial.line(0).isOpen);
    EXPECT_EQ(link.entry(0).processId, 0u);
    char buffer[600];
    EXPECT_EQ(link.ultimaRespuesta(0, buffer), NORQUELL_FAILED);
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.ultimaRespuesta(0, buffer), 0);
    EXPECT_STREQ(buffer, "0080\x1c" "0600");
    // Unlike the answer, the packet number starts over: the send had moved it to 0x22 and the new
    // open puts it back to 0x20.
    EXPECT_EQ(link.entry(0).nroPaq, 0x20);
}

TEST_F(PortTableTest, GlobalSettersAnswerAsTheExportsDo)
{
    // Answers the previous value, so the first call shows the default 3. protocolMode below
    // answers the new value and stores it unchanged, even 7.
    EXPECT_EQ(link.setCommandRetries(5), 3);
    EXPECT_EQ(link.setCommandRetries(5), 5);
    EXPECT_EQ(link.versionDllFiscal(), 301);
    EXPECT_EQ(link.protocolMode(7), 7);
    EXPECT_EQ(link.settings().escFlag.load(), 7);
}

struct BusyModeCase {
    int32_t mode;
    int busyWaiting;
    IdleHook idle;
};

class BusyModeTest : public PortTableTest, public ::testing::WithParamInterface<BusyModeCase> {};

// Opening a port overrides whatever mode was chosen before, so a host that wants another mode must
// set it after the open.
TEST_P(BusyModeTest, SetsWaitingAndIdleHookAndOpeningTurnsBusyWaitingBackOn)
{
    link.busyWaitingMode(GetParam().mode);
    EXPECT_EQ(link.settings().busyWaiting.load(), GetParam().busyWaiting);
    EXPECT_EQ(link.settings().idleHook.load(), GetParam().idle);
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.settings().busyWaiting.load(), 1);
    EXPECT_EQ(link.settings().idleHook.load(), IdleHook::Busy);
}

// Mode 0 is the one that pumps; modes 0 and 2 both turn busy waiting off and differ only in the
// idle hook.
INSTANTIATE_TEST_SUITE_P(Modes, BusyModeTest,
                         ::testing::Values(BusyModeCase{0, 0, IdleHook::Pump}, BusyModeCase{1, 1, IdleHook::Busy},
                                           BusyModeCase{2, 0, IdleHook::Busy}));

TEST_F(PortTableTest, SpeedChangeReopensAtTheNewRateAndKeepsTheSequence)
{
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    EXPECT_EQ(link.cambiarVelocidad(0, 19200), 0);
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    // The second packet carries 0x22, not 0x20: a speed change reopens the line without restarting
    // the numbering, as a close and open would.
    EXPECT_EQ(controllers[0].packets[1].sequence, 0x22);
    EXPECT_EQ(bauds(0), (std::vector<int32_t>{9600, 19200}));
    // The rate holds for later openings of any port.
    ASSERT_EQ(link.openComFiscal(2, 0), 1);
    EXPECT_EQ(bauds(1), (std::vector<int32_t>{19200}));
    EXPECT_EQ(link.cambiarVelocidad(3, 4800), NORQUELL_FAILED);
    EXPECT_EQ(link.cambiarVelocidad(9, 4800), NORQUELL_FAILED);
    // The refused calls asked for 4800; the shared rate must change only when the handler refers
    // to an open port.
    EXPECT_EQ(link.settings().baud.load(), 19200);
}

TEST_F(PortTableTest, FailedSpeedChangeLeavesThePortClosed)
{
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    // Set after the first open so that just the reopening fails. The port is not brought back at
    // the old rate, and the host has to open it again.
    serial.line(0).openStatus = kPortFailed;
    EXPECT_EQ(link.cambiarVelocidad(0, 19200), NORQUELL_FAILED);
    EXPECT_EQ(link.reOpenComFiscal(1), NORQUELL_NOT_OPEN);
}

TEST_F(PortTableTest, SearchOnASilentLineTriesEveryRateAndStaysAt57600)
{
    controllers[0].onPacket = [](const ReceivedPacket&) { return Bytes{}; };
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.searchPrn(0), NORQUELL_FAILED);
    // The first 9600 is the ordinary open; the seven that follow are the search, in ascending
    // order.
    EXPECT_EQ(bauds(0), (std::vector<int32_t>{9600, 1200, 2400, 4800, 9600, 19200, 38400, 57600}));
    EXPECT_EQ(controllers[0].packets.size(), 7u); // one send per rate
    // The search sends once per rate although the retry count is 3, and the setting must read 3
    // again afterwards.
    EXPECT_EQ(link.settings().commandRetries.load(), 3);
    // The last rate tried stays in the shared setting, so another port now opens at 57600.
    ASSERT_EQ(link.openComFiscal(2, 0), 1);
    EXPECT_EQ(bauds(1), (std::vector<int32_t>{57600}));
}

TEST_F(PortTableTest, SearchFindsAControllerThatAnswersOnlyAt19200)
{
    MemoryLine& l = serial.line(0);
    // The latest opening tells the current rate, so the controller stays silent until the search
    // reaches 19200.
    controllers[0].onPacket = [&l](const ReceivedPacket& p) {
        if (l.openings.back().baud != 19200)
            return Bytes{};
        return ControllerModel::acceptAndAnswer(p);
    };
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    // Success returns the rate itself, not a handler or zero, and leaves the port open at that
    // rate.
    EXPECT_EQ(link.searchPrn(0), 19200);
    EXPECT_EQ(link.settings().baud.load(), 19200);
    EXPECT_TRUE(l.isOpen);
    // One step past 0x20: the four silent rates before 19200 leave no advance in the packet
    // number.
    EXPECT_EQ(link.entry(0).nroPaq, 0x22);
}

TEST_F(PortTableTest, SearchCountsAnErrorAnswerAsNoAnswer)
{
    // An acknowledgement (0x06) and a complete answer arrive at every rate, so the failure comes
    // from what the answer says and not from silence.
    controllers[0].onPacket = [](const ReceivedPacket& p) {
        Bytes out{0x06};
        Bytes a = ControllerModel::answer(p.sequence, 0xA1);
        out.insert(out.end(), a.begin(), a.end());
        return out;
    };
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.searchPrn(0), NORQUELL_FAILED);
    EXPECT_EQ(link.searchPrn(3), NORQUELL_FAILED); // not open: every rate fails at once
}

TEST_F(PortTableTest, InitFiscalSendsTwoStatusRequestsSkippingASequenceByte)
{
    EXPECT_EQ(link.initFiscal(4), NORQUELL_FAILED);
    EXPECT_EQ(link.initFiscal(0), NORQUELL_NOT_OPEN);
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    EXPECT_EQ(link.initFiscal(0), 0);
    ASSERT_EQ(controllers[0].packets.size(), 2u);
    EXPECT_EQ(controllers[0].packets[0].sequence, 0x20);
    // The first request uses 0x20 and 0x22 is passed over, so the second carries 0x24 and the next
    // packet would carry 0x26.
    EXPECT_EQ(controllers[0].packets[1].sequence, 0x24);
    EXPECT_EQ(controllers[0].packets[1].command, "*");
    EXPECT_EQ(link.entry(0).nroPaq, 0x26);
}

TEST_F(PortTableTest, DetachClosesOnlyThePortsOfThisProcess)
{
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    // Changing the reported process id makes the second port belong to another process. It is
    // switched back before detaching, which compares each entry's owner with the current process.
    platform.pid = 99;
    ASSERT_EQ(link.openComFiscal(2, 0), 1);
    platform.pid = 4242;
    link.detaching();
    EXPECT_FALSE(serial.line(0).isOpen);
    EXPECT_TRUE(serial.line(1).isOpen);
}

TEST_F(PortTableTest, CloseAndAbortIgnoreHandlersOutsideTheTable)
{
    ASSERT_EQ(link.openComFiscal(1, 0), 0);
    // 4 is the first index past the four entries and -1 lies before them; neither may disturb the
    // port that is open.
    link.closeComFiscal(4);
    link.closeComFiscal(-1);
    link.abort(4);
    EXPECT_TRUE(serial.line(0).isOpen);
    EXPECT_EQ(link.entry(0).processId, 4242u);
}

} // namespace
