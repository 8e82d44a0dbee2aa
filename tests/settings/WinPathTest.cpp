/*
 * Checks how Windows drive paths are mapped onto a host folder with one subfolder per drive
 * letter. The fixture points TARVENHOLM_DRIVES at a temporary folder, and the settings functions,
 * which take no root argument, pick it up from there.
 */
#include "settings/WinPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class WinPathTest : public ::testing::Test {
protected:
    QTemporaryDir drives;
    // Read while the fixture is constructed, before SetUp overwrites the variable, so TearDown has
    // the earlier value to put back.
    QByteArray savedEnv = qgetenv("TARVENHOLM_DRIVES");
    void SetUp() override
    {
        qputenv("TARVENHOLM_DRIVES", drives.path().toLocal8Bit());
        QDir().mkpath(drives.filePath(QStringLiteral("c/Tarvenholm/Solmarin")));
        // Opening for writing creates the file; its upper-case extension differs from every case
        // below, so a match proves the spelling on disk wins.
        QFile(drives.filePath(QStringLiteral("c/Tarvenholm/Fac.GDB"))).open(QIODevice::WriteOnly);
    }
    void TearDown() override { qputenv("TARVENHOLM_DRIVES", savedEnv); }
};

TEST_F(WinPathTest, DrivePathsMapOntoExistingNamesWithoutRegardToCase)
{
    // Names not found on disk, such as nuevo, keep the spelling given, and surplus ".." steps stop
    // at the drive's folder.
    const struct {
        const char* windows;
        const char* mapped; // relative to the drives folder; null: comes back unchanged
    } cases[] = {
        {"C:\\Tarvenholm\\Fac.gdb", "c/Tarvenholm/Fac.GDB"},
        {"c:\\tarvenholm\\fac.gdb", "c/Tarvenholm/Fac.GDB"},
        {"C:/TARVENHOLM/SOLMARIN/logo.bmp", "c/Tarvenholm/Solmarin/logo.bmp"},
        {"C:\\Tarvenholm\\\\nuevo\\.\\Base.ini", "c/Tarvenholm/nuevo/Base.ini"},
        {"C:\\Tarvenholm\\..\\..\\..\\etc\\passwd", "c/etc/passwd"},
        {"c:\\Brenwick\\resumen.ini", "c/Brenwick/resumen.ini"},
        {"D:\\datos", "d/datos"},
        {"C:\\", "c"},
        {"/var/lib/firebird/fac.gdb", nullptr},
        {"servidor:C:\\Tarvenholm\\Fac.gdb", nullptr},
        {"diccio.ini", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf8(c.windows);
        const QString expected = c.mapped ? drives.path() + QLatin1Char('/') + QString::fromUtf8(c.mapped) : in;
        EXPECT_EQ(settings::mapWindowsPath(in), expected) << c.windows;
        EXPECT_EQ(settings::isDrivePath(in), c.mapped != nullptr) << c.windows;
    }
    EXPECT_EQ(settings::installFolder(), drives.filePath(QStringLiteral("c/Tarvenholm")));
}

TEST_F(WinPathTest, DefaultFolderIsUnderTheUserDataDirectory)
{
    qunsetenv("TARVENHOLM_DRIVES");
    EXPECT_EQ(settings::drivesRoot(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tarvenholm-drives"));
}

} // namespace
