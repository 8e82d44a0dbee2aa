// Printer kind 2: the plain text printer's device, the drawer port `pcom` and the drawer kick bytes.

#include "FiscalTestUtil.h"
#include "printers/PlainTextPrinter.h"
#include "settings/WinPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using printers::DeviceTarget;

namespace {

// Points TARVENHOLM_DRIVES at a temporary folder in which the subfolder c stands for drive C:, so
// that C:\Tarvenholm\caja1.txt becomes c/Tarvenholm/caja1.txt below it. GoogleTest builds a new
// fixture object per test, so a file written by one test is never there for the next.
class DrivesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Has to come before the first printer call, because the expected paths are resolved under
        // this folder. The variable belongs to the whole process and keeps its value until the
        // next SetUp replaces it.
        qputenv("TARVENHOLM_DRIVES", dir.path().toUtf8());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("c/Tarvenholm")));
    }
    QByteArray read(const QString& path) const
    {
        // A file that cannot be opened reads as "<missing>", which keeps it apart from one that
        // exists but is empty.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString install() const { return QDir(dir.path()).filePath("c/Tarvenholm"); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DrivesFolder, LineDeviceSettingNamesAFileADeviceOrAQueue)
{
    // An empty setting means the default ticket file, not an error; the drawer port treats an
    // empty text differently.
    EXPECT_EQ(printers::lineDeviceTarget(""), (DeviceTarget{DeviceTarget::Kind::File, install() + "/ticket-no-fiscal.txt"}));
    EXPECT_EQ(printers::lineDeviceTarget("lp"), (DeviceTarget{DeviceTarget::Kind::Queue, ""}));
    EXPECT_EQ(printers::lineDeviceTarget("lp:TICKETS"), (DeviceTarget{DeviceTarget::Kind::Queue, "TICKETS"}));
    EXPECT_EQ(printers::lineDeviceTarget("/dev/usb/lp0"), (DeviceTarget{DeviceTarget::Kind::Device, "/dev/usb/lp0"}));
    EXPECT_EQ(printers::lineDeviceTarget("C:\\Tarvenholm\\caja1.txt"),
        (DeviceTarget{DeviceTarget::Kind::File, install() + "/caja1.txt"}));
    EXPECT_EQ(printers::lineDeviceTarget("salida.txt"), (DeviceTarget{DeviceTarget::Kind::File, install() + "/salida.txt"}));
}

TEST_F(DrivesFolder, PlainPrintoutsAreLinesInTheWindowsCodePage)
{
    printers::PlainTextPrinter printer; // the default file
    ASSERT_TRUE(printer.print({"  ", "   *** COMPROBANTE CANCELADO *** ", QString::fromUtf8("Nº 12")}).ok);
    ASSERT_TRUE(printer.print({"."}).ok);
    // Both print calls are in the file, so the second one added to it. º takes the single byte
    // 0xBA of Windows-1252, where UTF-8 would give two, and blank or padded lines keep their
    // spaces.
    EXPECT_EQ(read(printer.target().path),
        QByteArray("  \r\n   *** COMPROBANTE CANCELADO *** \r\nN\xBA 12\r\n.\r\n"));

    // Nothing can be created under /proc, not even by root, so opening the file is certain to
    // fail.
    printers::PlainTextPrinter nowhere("/proc/no-existe/ticket.txt");
    const auto r = nowhere.print({"x"});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(DrivesFolder, DrawerKickOnAFileDevice)
{
    const QString file = install() + "/cajon.txt";
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Old content that must be gone after the kick: a drawer file is replaced, while printouts add
    // to theirs.
    old.write("anterior\r\n");
    old.close();

    ASSERT_TRUE(printers::kickDrawer("C:\\Tarvenholm\\cajon.txt").ok);
    EXPECT_EQ(read(file), QByteArray::fromHex("1b70306400") + "\r\n");
    EXPECT_EQ(printers::drawerKickBytes().toHex(), "1b703064000d0a");
}

TEST_F(DrivesFolder, DrawerPortIsHeldToDevicesAndTheDrivesFolder)
{
    // Outside files, paths climbing out and links leading out are refused and left untouched.
    QTemporaryDir outside;
    const QString victim = outside.filePath("importante.txt");
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("datos");
    v.close();
    ASSERT_TRUE(QFile::link(victim, install() + "/enlace.txt"));
    // Linking a folder as well as a file means that looking at the last part of the path alone is
    // not enough to catch the way out.
    ASSERT_TRUE(QFile::link(outside.path(), install() + "/carpeta"));

    // "/dev/../" followed by the outside path starts like a device but resolves to the victim, so
    // the prefix alone must not decide. The last three are an empty text, the folder itself and a
    // device that does not exist.
    for (const QString& pcom : {victim, QString("C:\\Tarvenholm\\enlace.txt"),
             QString("C:\\Tarvenholm\\carpeta\\importante.txt"), QString("/dev/../") + victim, QString(""),
             QString("C:\\Tarvenholm"), QString("/dev/no-existe")}) {
        QString error;
        EXPECT_FALSE(printers::drawerDeviceTarget(pcom, &error)) << pcom.toStdString();
        EXPECT_TRUE(error.startsWith(QString::fromUtf8("El dispositivo del cajón de dinero no es válido"))) << error.toStdString();
        const auto r = printers::kickDrawer(pcom);
        EXPECT_FALSE(r.ok);
    }
    // A drive path that climbs stops at the drive's folder, as on Windows.
    const auto climbed = printers::drawerDeviceTarget(QString("C:\\Tarvenholm\\..\\..\\..") + victim);
    ASSERT_TRUE(climbed);
    EXPECT_TRUE(climbed->path.startsWith(QFileInfo(dir.path()).canonicalFilePath() + "/c/")) << climbed->path.toStdString();
    EXPECT_EQ(read(victim), "datos");

    // Port names stand for their devices; a character device is taken.
    QString error;
    const auto com = printers::drawerDeviceTarget("COM1", &error);
    // Not every machine has a first serial port. Without one the port name is still translated,
    // and the refusal names the device.
    if (QFile::exists("/dev/ttyS0"))
        EXPECT_EQ(com, (DeviceTarget{DeviceTarget::Kind::Device, "/dev/ttyS0"}));
    else
        EXPECT_TRUE(error.contains("/dev/ttyS0")) << error.toStdString();
    EXPECT_EQ(printers::drawerDeviceTarget("/dev/null"), (DeviceTarget{DeviceTarget::Kind::Device, "/dev/null"}));
    EXPECT_TRUE(printers::kickDrawer("/dev/null").ok);
    // No cajon.txt exists in this test's folder, so a file that is still to be created is
    // accepted. The path comes back canonical, hence the canonical form of the folder here.
    EXPECT_EQ(printers::drawerDeviceTarget("cajon.txt"),
        (DeviceTarget{DeviceTarget::Kind::File, QFileInfo(install()).canonicalFilePath() + "/cajon.txt"}));
}
