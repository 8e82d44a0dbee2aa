// The trace log: switches, levels, line format, cutting, rotation and the texts' code pages.
#include "LinkFixture.h"
#include "norquell.h"

#include <sys/stat.h>

using namespace norquell;
using namespace norquell::test;

namespace {

class TraceLogTest : public ::testing::Test {
protected:
    TempDir dir;
    FakePlatform platform;
    TraceLog log{platform};
    std::string path = dir.file("fiscal.log");

    // Logging is on by default in these tests; those that need it off remove the variable again.
    void SetUp() override { platform.setEnv("FILELOG", path); }
};

TEST_F(TraceLogTest, NothingIsTouchedWithoutFilelog)
{
    platform.unsetEnv("FILELOG");
    log.message(1, "hola");
    // Checks the whole folder, so a log or backup created under any other name would show up too.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(TraceLogTest, LineCarriesDayMonthAndTimeAndEndsWithCrLf)
{
    log.message(1, "Cambio velocidad a %ld", 19200L);
    // The fake clock stands at day 5, month index 2, which is written as month 03.
    EXPECT_EQ(readFile(path), "05/03-09:07:03: Cambio velocidad a 19200\r\n");
}

// An empty list means that the log file must not even be created.
struct LevelCase {
    const char* debugLevel; // null: unset
    std::vector<std::string> written;
};

class LevelTest : public TraceLogTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTest, WritesLevelsUpToDebugLevel)
{
    if (GetParam().debugLevel)
        platform.setEnv("DEBUGLEVEL", GetParam().debugLevel);
    for (int level = 1; level <= 3; ++level)
        log.message(level, "nivel %d", level);
    // Kept apart from the comparison below because a suppressed message must leave no empty file
    // behind.
    if (GetParam().written.empty())
        EXPECT_FALSE(std::filesystem::exists(path));
    else
        EXPECT_EQ(logTexts(path), GetParam().written);
}

// Without the variable all three levels are written, while text that is no number and a negative
// value silence the log just as 0 does.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTest,
                         ::testing::Values(LevelCase{nullptr, {"nivel 1", "nivel 2", "nivel 3"}},
                                           LevelCase{"1", {"nivel 1"}}, LevelCase{"2", {"nivel 1", "nivel 2"}},
                                           LevelCase{"0", {}}, LevelCase{"x", {}}, LevelCase{"-5", {}}));

// One log object lives through all three changes, so a value remembered from the first message
// would make the test fail.
TEST_F(TraceLogTest, SwitchesAreReadForEveryMessage)
{
    log.message(3, "uno");
    platform.setEnv("DEBUGLEVEL", "2");
    log.message(3, "dos");
    platform.unsetEnv("FILELOG");
    // Level 1 would pass the limit of 2 still in force; only the missing FILELOG can drop this
    // line.
    log.message(1, "tres");
    EXPECT_EQ(logTexts(path), (std::vector<std::string>{"uno"}));
}

TEST_F(TraceLogTest, LongMessageIsCutToTheLineBuffer)
{
    std::string text(1000, 'm');
    log.message(1, "%s", text.c_str());
    std::string all = readFile(path);
    // The prefix takes 16 bytes and the line end 2, which leaves 482 of the 500 for the message.
    // The cut falls on the text, so the CR LF is kept.
    EXPECT_EQ(all.size(), 500u);
    EXPECT_EQ(all.substr(16, 482), std::string(482, 'm'));
    EXPECT_EQ(all.substr(498), "\r\n");
}

TEST_F(TraceLogTest, FullLogMovesToTheBackupNameAndStartsAnew)
{
    // The inner block closes both streams, so that their buffered bytes are on disk before the log
    // looks at the file size.
    const std::string backup = dir.file("fiscal.l_g");
    {
        std::ofstream old(backup);
        old << "older backup";
        std::ofstream full(path, std::ios::binary);
        full << std::string(499999, 'a');
    }
    // The size is checked before writing, without counting the new line: at 499999 bytes the line
    // still goes in and brings the file to 500032. The next message finds it over the limit and
    // moves it.
    log.message(1, "entra sin rotar");
    const auto firstSize = std::filesystem::file_size(path);
    EXPECT_GT(firstSize, 499999u);
    EXPECT_EQ(readFile(backup), "older backup");
    log.message(1, "primera del nuevo");
    // The whole former log, including the line that took it over the limit, replaces the older
    // backup.
    EXPECT_EQ(std::filesystem::file_size(backup), firstSize);
    EXPECT_EQ(readFile(path), "05/03-09:07:03: primera del nuevo\r\n");
}

TEST_F(TraceLogTest, LogIsKeptWhenItCannotBeMoved)
{
    // A non-empty folder under the backup name: neither deleted nor replaced by a rename.
    std::filesystem::create_directories(dir.file("fiscal.l_g") + "/keep");
    {
        std::ofstream full(path, std::ios::binary);
        full << std::string(500000, 'a');
    }
    log.message(1, "sigue");
    std::string all = readFile(path);
    // The new line adds 16 bytes of prefix, 5 of text and 2 of line end to the 500000 already
    // there.
    EXPECT_EQ(all.size(), 500023u);
    EXPECT_EQ(all.substr(500000), "05/03-09:07:03: sigue\r\n");
}

TEST_F(TraceLogTest, BackupNameReplacesTheSecondToLastCharacter)
{
    // Only the position counts, not the extension: the second character from the end becomes an
    // underscore. A name of one character has no such position and gives an empty string.
    EXPECT_EQ(TraceLog::backupName("C:\\fiscal.log"), "C:\\fiscal.l_g");
    EXPECT_EQ(TraceLog::backupName("ab"), "_b");
    EXPECT_EQ(TraceLog::backupName("a"), "");
}

TEST_F(TraceLogTest, UnwritablePathDropsTheLineQuietly)
{
    platform.setEnv("FILELOG", dir.file("no/such/folder/fiscal.log"));
    log.message(1, "perdida");
    // The log does not create missing folders, and the failure does not reach the caller.
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

// Texts of the library as they land in the log, in their two code pages.
class LinkLogTest : public MemoryLinkTest {
protected:
    TempDir dir;
    std::string path = dir.file("fiscal.log");
    void SetUp() override
    {
        // Set before the base set-up, so that whatever that logs lands in this file as well.
        platform.setEnv("FILELOG", path);
        MemoryLinkTest::SetUp();
    }
    bool logged(const std::string& text)
    {
        // Compares whole message texts, so a text that is only part of a longer line does not
        // count.
        for (const auto& t : logTexts(path))
            if (t == text)
                return true;
        return false;
    }
};

TEST_F(LinkLogTest, AcceptedExchangeTracesItsSteps)
{
    // Drops the lines logged during set-up, leaving only the exchange for the exact comparison.
    std::filesystem::remove(path);
    ASSERT_EQ(link.mandaPaqueteFiscal(0, "*"), 0);
    const std::string packet = "\x02 *\x03" "004f";
    // The packet is traced with its checksum digits, but the answer only up to ETX.
    const std::string answer = "\x02 *\x1c" "0080\x1c" "0600\x03";
    // The whole vector is compared, so an added, missing or reordered trace line fails the test.
    std::vector<std::string> expected{
        "Arma paquete <*>",
        "Buffer a transmitir: <" + packet + ">",
        "Testeando BufferEmpty()... ",
        "Envio el comando: " + packet,
        "Espero el ACK",
        "Recibo ACK",
        "ACK a comando",
        "A esperar la respuesta",
        "Checksum: OK",
        "Vino la respuesta <" + answer + ">; Mando ACK",
    };
    EXPECT_EQ(logTexts(path), expected);
}

TEST_F(LinkLogTest, TextsKeepTheirCodePageBytes)
{
    link.attached();
    char buffer[600];
    uint16_t a = 0, b = 0;
    // Opens a second port and sends nothing on it, so that both read-backs below find no packet
    // and log their refusal.
    ASSERT_EQ(link.openComFiscal(2, 0), 1);
    link.ultimaRespuesta(1, buffer);
    link.ultimoStatus(1, &a, &b);
    // COM 9 is logged as index 8, while initFiscal logs the handle 7 just as given.
    link.openComFiscal(9, 0);
    link.initFiscal(7);
    link.abort(0);
    // Aborts while the command waits for its ACK. The ACK still goes back, yet the call must
    // report the abort.
    controller.onPacket = [this](const ReceivedPacket&) {
        link.abort(0);
        return Bytes{0x06};
    };
    EXPECT_EQ(link.mandaPaqueteFiscal(0, "*"), NORQUELL_ABORTED);

    EXPECT_TRUE(logged("DLL 32 bits Versi\xA2n 301"));
    // The same sentence is expected in both encodings: ú is 0xFA in Windows-1252 and 0xA3 in code
    // page 850. Converting the log to a single code page would break one of the two checks.
    EXPECT_TRUE(logged("A\xFAn no se ha mandado ning\xFAn paquete")); // Windows-1252
    EXPECT_TRUE(logged("A\xA3n no se ha mandado ning\xA3n paquete")); // code page 850
    EXPECT_TRUE(logged("Port err\xA2neo 8"));
    EXPECT_TRUE(logged("Puerto err\xA2neo (7)"));
    EXPECT_TRUE(logged("Aborci\xF3n para GetAck"));
    EXPECT_TRUE(logged("MandaPaquete retorna por aborci\xF3n"));
}

TEST_F(LinkLogTest, RefusedCommandsAreLogged)
{
    link.mandaPaqueteFiscal(0, nullptr);
    // 600 characters exceed the limit of 492 that the logged text names.
    link.mandaPaqueteFiscal(0, std::string(600, 'z').c_str());
    EXPECT_TRUE(logged("Comando nulo. Retorno ERROR"));
    EXPECT_TRUE(logged("Comando demasiado largo (mas de 492 bytes). Retorno ERROR"));
}

} // namespace
