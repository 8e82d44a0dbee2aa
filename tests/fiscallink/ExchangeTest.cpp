// The command exchange on the in-memory line: framing, ACK/NAK, answers, retries, time-outs.
#include "LinkFixture.h"
#include "norquell.h"

#include <algorithm>
#include <thread>

using namespace norquell;
using namespace norquell::test;

namespace {

// The control bytes of one exchange. The library sends its packet, the controller returns ACK and
// then its answer, and the library closes with ACK, or with NAK if the answer arrived damaged. DC2
// and DC4 may turn up in either wait; they reach the keep-alive callbacks as 18 and 20.
constexpr uint8_t kAck = 0x06, kNak = 0x15, kDc2 = 0x12, kDc4 = 0x14;

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class ExchangeTest : public MemoryLinkTest {};

TEST_F(ExchangeTest, StatusRequestGoesOutFramedAndItsAnswerIsKept)
{
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    // STX, sequence, command and ETX, then the sum of those bytes as four hex digits: 02 + 20 + 2A
    // + 03 = 4F, sent as "004f".
    Bytes expected = concat({{0x02, 0x20, 0x2A, 0x03}, bytesOf("004f")});
    ASSERT_EQ(controller.packets.size(), 1u);
    EXPECT_EQ(controller.packets[0].raw, expected);
    // The packet, then the ACK for the answer, and nothing else.
    EXPECT_EQ(line().fromLibrary, concat({expected, {kAck}}));
    // The entry holds the sequence byte for the next packet, two above the one just used.
    EXPECT_EQ(link.entry(0).nroPaq, 0x22);
    // The literal is split because a hex escape takes in as many hex digits as follow: "\x1c0600"
    // would be read as one number.
    EXPECT_EQ(answerText(), "0080\x1c" "0600");
    uint16_t fiscal = 0, printer = 0;
    // The answer has the printer status first and the fiscal status second, while the call takes
    // the fiscal pointer first.
    ASSERT_EQ(link.ultimoStatus(0, &fiscal, &printer), 0);
    EXPECT_EQ(printer, 0x0080);
    EXPECT_EQ(fiscal, 0x0600);
}

TEST_F(ExchangeTest, EscModeCarriesEscAndReadsAnswersOneByteFurther)
{
    link.protocolMode(1);
    controller.onPacket = [](const ReceivedPacket& p) {
        return concat({{kAck}, ControllerModel::answer(p.sequence, '*', "C0A1", "1234", "XY", true)});
    };
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    // The ESC byte stands between sequence and command and counts in the sum: 4F + 1B = 6A.
    EXPECT_EQ(controller.packets[0].raw, concat({{0x02, 0x20, 0x1B, 0x2A, 0x03}, bytesOf("006a")}));
    EXPECT_EQ(answerText(), "C0A1\x1c" "1234\x1cXY");
    uint16_t fiscal = 0, printer = 0;
    ASSERT_EQ(link.ultimoStatus(0, &fiscal, &printer), 0);
    // C0A1 has hex letters and its top bit set, so the digits must be read as an unsigned 16-bit
    // value. Reading from the place used without ESC would be off by one byte and give other
    // numbers.
    EXPECT_EQ(printer, 0xC0A1);
    EXPECT_EQ(fiscal, 0x1234);
}

TEST_F(ExchangeTest, SequenceByteRunsThroughEvenValuesAndWrapsAfter48)
{
    std::vector<uint8_t> seen;
    for (int i = 0; i < 49; ++i)
        ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    for (const auto& p : controller.packets)
        seen.push_back(p.sequence);
    // The last value before the wrap is 0x20 + 2 x 47 = 0x7E. The 49th packet starts again at
    // 0x20, which leaves 0x22 for the next one.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(seen[static_cast<size_t>(i)], 0x20 + 2 * i);
    EXPECT_EQ(seen[48], 0x20);
    EXPECT_EQ(link.entry(0).nroPaq, 0x22);
}

// Answers the controller gives first, before a good one; how the library must treat each.
struct FirstAnswerCase {
    const char* name;
    std::function<Bytes(uint8_t sequence)> first;
    uint8_t libraryReply; // what the library sends back to the first answer
};

class FirstAnswerTest : public ExchangeTest, public ::testing::WithParamInterface<FirstAnswerCase> {};

TEST_P(FirstAnswerTest, IsAnsweredAndTheGoodRepetitionCompletesTheCall)
{
    const auto& c = GetParam();
    // The bad answer and the good one are put on the line together, so the good one is already
    // waiting when the library replies to the first. That is why the call completes without a
    // second packet.
    controller.onPacket = [&](const ReceivedPacket& p) {
        return concat({{kAck}, c.first(p.sequence), ControllerModel::answer(p.sequence, '*', "0000", "0000", "OK")});
    };
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    ASSERT_EQ(controller.packets.size(), 1u); // no resend
    const Bytes& out = line().fromLibrary;
    // Skips the library's own packet at the front, which leaves just the bytes it sent in reply to
    // the two answers.
    Bytes replies(out.begin() + static_cast<long>(controller.packets[0].raw.size()), out.end());
    EXPECT_EQ(replies, (Bytes{c.libraryReply, kAck}));
    EXPECT_EQ(answerText(), "0000\x1c" "0000\x1cOK");
}

// An intact answer with the wrong sequence byte gets ACK and is dropped, while a damaged or too
// long one gets NAK. The case names become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, FirstAnswerTest,
    ::testing::Values(
        FirstAnswerCase{"WrongSequence",
                        [](uint8_t s) { return ControllerModel::answer(static_cast<uint8_t>(s + 2), '*', "1111", "1111", "OLD"); },
                        kAck},
        FirstAnswerCase{"WrongChecksum",
                        [](uint8_t s) { return ControllerModel::answer(s, '*', "1111", "1111", "BAD", false, ChecksumStyle::Wrong); },
                        kNak},
        FirstAnswerCase{"ChecksumWithBadDigit",
                        [](uint8_t s) { return ControllerModel::answer(s, '*', "1111", "1111", "BAD", false, ChecksumStyle::BadDigit); },
                        kNak},
        FirstAnswerCase{"OverLong",
                        [](uint8_t s) {
                            // One sequence byte and 600 more. The frame carries a correct
                            // checksum, so its length is the sole reason for the NAK.
                            std::string body(1, static_cast<char>(s));
                            body += std::string(600, 'x');
                            Bytes b = ControllerModel::frame(body);
                            return b;
                        },
                        kNak}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ChecksumDigitsOfEitherCaseAreAccepted)
{
    for (ChecksumStyle style : {ChecksumStyle::Lower, ChecksumStyle::Upper}) {
        controller.onPacket = [style](const ReceivedPacket& p) {
            return concat({{kAck}, ControllerModel::answer(p.sequence, '*', "0000", "0000", "zzzz", false, style)});
        };
        ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    }
    // The answer's checksum has letters, so the case really differed.
    for (uint8_t sequence : {0x20, 0x22}) {
        // 0x20 and 0x22 are the sequence bytes of the two calls above. The last four bytes of a
        // frame are its checksum digits, and without a letter among them upper and lower case
        // would look the same.
        Bytes a = ControllerModel::answer(sequence, '*', "0000", "0000", "zzzz", false, ChecksumStyle::Upper);
        std::string digits(a.end() - 4, a.end());
        EXPECT_NE(digits.find_first_of("ABCDEF"), std::string::npos) << digits;
    }
    EXPECT_EQ(controller.naks, 0);
}

TEST_F(ExchangeTest, AnswerBeforeTheAckIsAcknowledgedAndDropped)
{
    controller.onPacket = [](const ReceivedPacket& p) {
        // The early answer has the right sequence byte and a good checksum. Its place before the
        // ACK is all that disqualifies it.
        return concat({ControllerModel::answer(p.sequence, '*', "9999", "9999", "EARLY"), {kAck},
                       ControllerModel::answer(p.sequence, '*', "0000", "0000", "REAL")});
    };
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    // The packet is 8 bytes long: STX, sequence, the command, ETX and four checksum digits. The
    // rest is one ACK for the dropped answer and one for the real one.
    Bytes replies(line().fromLibrary.begin() + 8, line().fromLibrary.end());
    EXPECT_EQ(replies, (Bytes{kAck, kAck}));
    EXPECT_EQ(answerText(), "0000\x1c" "0000\x1cREAL");
}

TEST_F(ExchangeTest, LeftoverAnswersAreDrainedBeforeThePacketGoesOut)
{
    // These lie on the line before the call starts, as if left over from earlier exchanges. They
    // have to be cleared first, or they would be met while the library waits for the new packet's
    // ACK.
    for (const auto& b : {ControllerModel::answer(0x40, '*'), ControllerModel::answer(0x42, '*')})
        line().toLibrary.insert(line().toLibrary.end(), b.begin(), b.end());
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    const Bytes& out = line().fromLibrary;
    // Guards the three index reads below.
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0], kAck);
    EXPECT_EQ(out[1], kAck);
    EXPECT_EQ(out[2], 0x02);
    EXPECT_EQ(controller.packets.size(), 1u);
}

// A controller that never speaks: sends per call and time spent depend on the retries.
struct SilenceCase {
    int retries;
    size_t sends;
    uint32_t milliseconds;
};

class SilenceTest : public ExchangeTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(SilenceTest, EndsWithMinusFourAfterItsSends)
{
    controller.onPacket = [](const ReceivedPacket&) { return Bytes{}; };
    link.setCommandRetries(GetParam().retries);
    // Time is read from the fake platform's tick counter, so the waits of up to 6 seconds are
    // counted there.
    const uint32_t start = platform.ticks;
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_NO_ANSWER);
    EXPECT_EQ(controller.packets.size(), GetParam().sends);
    const uint32_t spent = platform.ticks - start;
    EXPECT_GE(spent, GetParam().milliseconds);
    // Allows 100 ms on top for the steps in which the waits advance the counter.
    EXPECT_LT(spent, GetParam().milliseconds + 100);
    // A call without an answer does not use up its sequence byte; the next packet goes out with
    // 0x20 again.
    EXPECT_EQ(link.entry(0).nroPaq, 0x20);
}

// Each send waits 2000 ms for its ACK, so three sends take 6000. With 0 retries nothing is sent
// and no time passes, but the result is the same error.
INSTANTIATE_TEST_SUITE_P(Retries, SilenceTest,
                         ::testing::Values(SilenceCase{1, 1, 2000}, SilenceCase{3, 3, 6000}, SilenceCase{0, 0, 0}));

TEST_F(ExchangeTest, NakToEveryPacketGivesMinusFourWithoutANewCycle)
{
    controller.onPacket = [](const ReceivedPacket&) { return Bytes{kNak}; };
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_NO_ANSWER);
    // Three packets are one full cycle with the retries left as they were. A second cycle would
    // show as more than three.
    EXPECT_EQ(controller.packets.size(), 3u);
}

TEST_F(ExchangeTest, AnswerTimeOutStartsANewCycleWithTheSamePacket)
{
    int calls = 0;
    controller.onPacket = [&](const ReceivedPacket& p) {
        // The first packet gets its ACK but no answer, so the answer wait runs out. The second
        // gets both.
        return ++calls == 1 ? Bytes{kAck} : ControllerModel::acceptAndAnswer(p);
    };
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    ASSERT_EQ(controller.packets.size(), 2u);
    // Equal bytes mean that the sequence did not move on between the cycles.
    EXPECT_EQ(controller.packets[0].raw, controller.packets[1].raw);
}

TEST_F(ExchangeTest, GarbageLimitIs501BytesPerWait)
{
    for (int garbage : {501, 502}) {
        controller.packets.clear();
        // garbage is captured by value because the handler stays installed after the loop variable
        // is gone. The packet is already in the list when the handler runs, so a size of 1 means
        // the first send.
        controller.onPacket = [&, garbage](const ReceivedPacket& p) {
            Bytes out(static_cast<size_t>(garbage), 'g');
            if (garbage == 502 && controller.packets.size() == 1)
                return out; // the 502nd byte ends the ACK wait
            if (garbage == 502)
                return ControllerModel::acceptAndAnswer(p); // the resend is answered
            return concat({out, ControllerModel::acceptAndAnswer(p)});
        };
        // Both rounds succeed. With 501 bytes the ACK is still found in the first wait; with 502
        // that wait is given up and the packet goes out again.
        ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0) << garbage;
        EXPECT_EQ(controller.packets.size(), garbage == 501 ? 1u : 2u) << garbage;
        // Bytes left over from one round must not add to the garbage of the next.
        line().toLibrary.clear();
    }
}

TEST_F(ExchangeTest, LineErrorsCountAsGarbage)
{
    controller.onPacket = [&](const ReceivedPacket& p) {
        // Three failed reads are far below the limit of 501, so the wait goes on and no resend is
        // needed.
        for (int i = 0; i < 3; ++i)
            line().lineErrors.push_back(-5);
        return ControllerModel::acceptAndAnswer(p);
    };
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    EXPECT_EQ(controller.packets.size(), 1u);
}

TEST_F(ExchangeTest, ErrorCommandByteGivesMinusNineAndStillAdvances)
{
    controller.onPacket = [](const ReceivedPacket& p) {
        // Sound in frame and sequence, but with 0xA1 where the command should be repeated. The
        // exchange counts as complete, so unlike a time-out it moves the sequence byte on.
        return concat({{kAck}, ControllerModel::answer(p.sequence, 0xA1, "0000", "0000")});
    };
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_ERROR_ANSWER);
    EXPECT_EQ(link.entry(0).nroPaq, 0x22);
}

TEST_F(ExchangeTest, FailedWritesAreRetriedThenGiveMinusFour)
{
    // No packet reaches the controller, and the caller gets the same result as from a silent one.
    line().failWrites = true;
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_NO_ANSWER);
    EXPECT_TRUE(controller.packets.empty());
}

// Keep-alive callbacks are plain function pointers, so they reach the test through a global.
struct KeepAliveProbe {
    std::vector<std::pair<int, int>> cdeclCalls, stdCalls;
    FiscalLink* link = nullptr;
    bool abortFromCallback = false;
    // This and the next result stay 1 until the callback stores what its own nested calls
    // returned.
    int busyResult = 1;
    int answerResult = 1;
    bool throwFromCdecl = false;
};
// Must point to a live probe whenever a callback can run: SetUp sets it before the handlers are
// installed, and TearDown clears it while the fixture still exists.
KeepAliveProbe* probe = nullptr;

void cdeclKeepAlive(int32_t code, int32_t handler)
{
    // Noted before the throw or the abort, so the call is counted in those cases too.
    probe->cdeclCalls.emplace_back(code, handler);
    if (probe->throwFromCdecl)
        throw 1;
    if (probe->abortFromCallback) {
        // An exchange of the same port from inside the wait is refused, and must not eat the Abort.
        probe->link->abort(handler);
        // The command has 40 characters; the log line checked later shows the first 30 of them.
        probe->busyResult = probe->link->mandaPaqueteFiscal(handler, "0123456789012345678901234567890123456789");
        char buffer[600];
        probe->answerResult = probe->link->ultimaRespuesta(handler, buffer);
    }
}

void stdKeepAlive(int32_t code, int32_t handler)
{
    probe->stdCalls.emplace_back(code, handler);
}

class KeepAliveTest : public ExchangeTest {
protected:
    KeepAliveProbe state;
    void SetUp() override
    {
        ExchangeTest::SetUp();
        state.link = &link;
        probe = &state;
        // The setters return the handler that is now in force, which is the one just passed in.
        EXPECT_EQ(link.setKeepAliveHandler(cdeclKeepAlive), cdeclKeepAlive);
        EXPECT_EQ(link.setKeepAliveHandlerStdCall(stdKeepAlive), stdKeepAlive);
    }
    void TearDown() override { probe = nullptr; }
};

TEST_F(KeepAliveTest, Dc2AndDc4CallBothCallbacksAndTheWaitGoesOn)
{
    controller.onPacket = [](const ReceivedPacket& p) {
        // DC4 comes before the ACK and the two DC2 after it, so both waits are covered. Each byte
        // makes its own call; the repeated DC2 is not merged into one.
        return concat({{kDc4, kAck, kDc2, kDc2}, ControllerModel::answer(p.sequence, '*')});
    };
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    std::vector<std::pair<int, int>> expected{{20, 0}, {18, 0}, {18, 0}};
    EXPECT_EQ(state.cdeclCalls, expected);
    EXPECT_EQ(state.stdCalls, expected);
}

TEST_F(KeepAliveTest, AbortFromACallbackEndsTheCallAtTheNextByte)
{
    TempDir dir;
    // The refused nested call writes its message to this file, so the name has to be set before
    // the exchange runs.
    platform.setEnv("FILELOG", dir.file("fiscal.log"));
    link.busyWaitingMode(2); // busy callers fail at once, waits still spin
    state.abortFromCallback = true;
    controller.onPacket = [](const ReceivedPacket& p) {
        // The DC2 comes ahead of the answer, so the abort is requested while the answer is still
        // unread on the line.
        return concat({{kAck, kDc2}, ControllerModel::answer(p.sequence, '*')});
    };
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_ABORTED);
    EXPECT_EQ(state.busyResult, NORQUELL_BUSY);
    EXPECT_EQ(state.answerResult, NORQUELL_BUSY);
    const auto texts = logTexts(dir.file("fiscal.log"));
    // The log text is in code page 850, where á is the byte 0xA0.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Intento de mandar un paquete mientras se est\xA0 procesando (Handler 0, Buffer "
                        "[012345678901234567890123456789])"),
              texts.end());
    EXPECT_EQ(controller.acks, 0); // the answer was never taken
    // The port is free again and the next call starts clean.
    state.abortFromCallback = false;
    // The aborted call did not read its answer. Those bytes must neither spoil this exchange nor
    // pass for its answer.
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
}

TEST_F(KeepAliveTest, ThrowingCallbackIsCaughtAndSkipsTheOther)
{
    state.throwFromCdecl = true;
    controller.onPacket = [](const ReceivedPacket& p) {
        return concat({{kAck, kDc2}, ControllerModel::answer(p.sequence, '*')});
    };
    // The exception stays inside the library: the exchange still completes, and the second
    // callback misses this one byte.
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    EXPECT_EQ(state.cdeclCalls.size(), 1u);
    EXPECT_TRUE(state.stdCalls.empty());
}

TEST_F(ExchangeTest, AbortDuringThePumpEndsTheWait)
{
    // In this mode the waits call the platform's pump, which is where the abort is triggered. The
    // controller sends an ACK and no answer, so the call cannot end well by itself.
    link.busyWaitingMode(0);
    controller.onPacket = [](const ReceivedPacket&) { return Bytes{kAck}; };
    platform.onPump = [&] { link.abort(0); };
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_ABORTED);
    EXPECT_GT(platform.pumps.load(), 0);
}

TEST_F(ExchangeTest, NullAndOverLongCommandsAreRefusedBeforeAnythingIsSent)
{
    EXPECT_EQ(link.mandaPaqueteFiscal(0, nullptr), NORQUELL_FAILED);
    // One character over the limit of 492. In ESC mode the extra byte takes one place, so 492 is
    // already too long there.
    EXPECT_EQ(link.mandaPaqueteFiscal(0, std::string(493, 'a').c_str()), NORQUELL_FAILED);
    link.protocolMode(1);
    EXPECT_EQ(link.mandaPaqueteFiscal(0, std::string(492, 'a').c_str()), NORQUELL_FAILED);
    EXPECT_TRUE(line().fromLibrary.empty());
    char buffer[600];
    // The port is open, but without a completed exchange there is no answer to hand out, and the
    // same code is returned as for a closed port.
    EXPECT_EQ(link.ultimaRespuesta(0, buffer), NORQUELL_NOT_OPEN); // nothing was sent
}

TEST_F(ExchangeTest, LongestCommandsFitThePacketWhole)
{
    for (int esc : {0, 1}) {
        link.protocolMode(esc);
        std::string command(esc ? 491 : 492, 'b');
        ASSERT_EQ(link.mandaPaqueteFiscal(0, command.c_str()), 0);
        const ReceivedPacket& p = controller.packets.back();
        // Both modes fill the packet to the same size: 492 + 7 bytes of framing, or 491 + 1 for
        // ESC + 7, make 499.
        EXPECT_EQ(p.raw.size(), 499u);
        EXPECT_EQ(p.command, command);
        EXPECT_TRUE(p.checksumOk);
    }
}

TEST_F(ExchangeTest, ClosedOrUnknownHandlerGivesMinusTwo)
{
    EXPECT_EQ(link.mandaPaqueteFiscal(4, "*"), NORQUELL_SEND_NOT_OPEN);
    // A negative handler has to be refused before it is used to look up a port.
    EXPECT_EQ(link.mandaPaqueteFiscal(-1, "*"), NORQUELL_SEND_NOT_OPEN);
    EXPECT_EQ(link.mandaPaqueteFiscal(1, "*"), NORQUELL_SEND_NOT_OPEN);
}

TEST_F(ExchangeTest, AnswerShorterThanItsHeaderIsReadWithinWhatWasStored)
{
    controller.onPacket = [](const ReceivedPacket& p) {
        // The body is just sequence and command, so the places where the status fields would stand
        // lie past its end.
        std::string body(1, static_cast<char>(p.sequence));
        body += "*";
        return concat({{kAck}, ControllerModel::frame(body)});
    };
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    char buffer[8];
    // The filler shows how much was written: one terminator, with the byte after it untouched.
    std::fill(std::begin(buffer), std::end(buffer), 'X');
    ASSERT_EQ(link.ultimaRespuesta(0, buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'X');
    // Starting from 1 makes it visible that the call really wrote the zeros.
    uint16_t fiscal = 1, printer = 1;
    ASSERT_EQ(link.ultimoStatus(0, &fiscal, &printer), 0);
    EXPECT_EQ(printer, 0);
    EXPECT_EQ(fiscal, 0);
}

// COM1 opened in ANSI mode: commands go out in code page 850, answers come back in Windows-1252.
class AnsiPortTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // Closing handler 0 first lets the reopened port get the same number, which the tests go
        // on using.
        link.closeComFiscal(0);
        ASSERT_EQ(link.openComFiscal(1, 1), 0);
    }
};

TEST_F(AnsiPortTest, TextGoesOutInOemAndComesBackInAnsi)
{
    controller.onPacket = [](const ReceivedPacket& p) {
        // The controller speaks code page 850: é is 0x82 and ñ is 0xA4. The caller must see them
        // as 0xE9 and 0xF1.
        return concat({{kAck}, ControllerModel::answer(p.sequence, 'B', "0000", "0000", "Jos\x82 \xA4")});
    };
    // Command code 0xE9 stays; the first 0xF4 stays, the second becomes 0x93; é becomes 0x82.
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "\xE9\x1c\xF4" "Caf\xE9\xF4"), 0);
    EXPECT_EQ(controller.packets[0].command, "\xE9\x1c\xF4" "Caf\x82\x93");
    EXPECT_STREQ(answerText().c_str(), "0000\x1c" "0000\x1cJos\xE9 \xF1");
    // The status digits are read unconverted.
    uint16_t fiscal = 1, printer = 1;
    ASSERT_EQ(link.ultimoStatus(0, &fiscal, &printer), 0);
    EXPECT_EQ(printer, 0);
}

// The one 0xF4 that is kept is counted from the command code on. Here the code itself is that
// first one, so the next byte is already converted to 0x93.
TEST_F(AnsiPortTest, CommandCodeF4IsTheOneKept)
{
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "\xF4\xF4"), 0);
    EXPECT_EQ(controller.packets[0].command, "\xF4\x93");
}

// Two threads drive one link, each on its own port, with 300 exchanges apiece. A shared buffer,
// sequence byte or lock-free mix-up would put one port's letters or numbers into the other's
// answer.
TEST(TwoPortsTest, ExchangesOnTwoThreadsKeepTheirOwnAnswers)
{
    FakePlatform platform;
    MemorySerialLayer serial;
    FiscalLink link(platform, serial);
    ControllerModel controllers[2];
    for (int i = 0; i < 2; ++i) {
        ControllerModel& c = controllers[i];
        wireController(serial, i, c, platform);
        c.onPacket = [i](const ReceivedPacket& p) {
            // The filler letter names the port, and the echoed command, which contains the round
            // number, names the exchange. An answer from the other port or from an earlier round
            // can therefore not match.
            std::string fields = std::string(150, static_cast<char>('a' + i)) + p.command;
            return concat({{kAck}, ControllerModel::answer(p.sequence, '*', "0000", "0000", fields)});
        };
        // The handlers are handed out in order: COM1 becomes 0 and COM2 becomes 1, which the
        // threads rely on.
        ASSERT_EQ(link.openComFiscal(i + 1, 0), i);
    }
    // Each thread writes its own element, and both are read after the joins, so no lock is needed.
    bool mixed[2] = {false, false};
    auto drive = [&](int handler) {
        for (int n = 0; n < 300; ++n) {
            // At most 1 + 3 + 300 = 304 characters, within the limit of 492. The answer text is
            // then 10 + 150 + 304 = 464, which fits the buffer of 600.
            std::string command = "*" + std::to_string(n) + std::string(300, static_cast<char>('A' + handler));
            if (link.mandaPaqueteFiscal(handler, command.c_str()) != 0)
                mixed[handler] = true;
            char buffer[600];
            link.ultimaRespuesta(handler, buffer);
            std::string expected = "0000\x1c" "0000\x1c" + std::string(150, static_cast<char>('a' + handler)) + command;
            if (expected != buffer)
                mixed[handler] = true;
        }
    };
    std::thread a(drive, 0), b(drive, 1);
    a.join();
    b.join();
    EXPECT_FALSE(mixed[0]);
    EXPECT_FALSE(mixed[1]);
}

} // namespace
