/*
 * Checks how sections of an ini file are read and written back through the settings store, always
 * against real files in a temporary directory or a path that does not exist. Raw bytes are written
 * and read by two small helpers, so the tests see the file itself and not only what the store
 * reports. The writing test depends on its order: one store creates the file, another writer adds
 * a section, and only then is the first section changed again.
 */
#include "settings/IniFile.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A failed assertion leaves only this helper; the calling test is marked as failed but runs on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(IniSectionTest, HandWrittenFileReadsAsItStandsWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diccio.ini"));
    writeAll(path, "; mensajes propios\r\n[Constraints]\r\nFK_CLIENTES = La zona tiene clientes, no se borra; revise\r\n"
                   "PK_X=\"entre comillas\"\r\n[Otra]\r\nFK_CLIENTES=otra\r\n");
    auto s = settings::SettingsStore::iniSection(path, QStringLiteral("constraints"));
    // The value holds a semicolon and a comma and must come back whole, and the key of the same
    // name under [Otra] must not replace it.
    EXPECT_EQ(s->value(QStringLiteral("fk_clientes")), QStringLiteral("La zona tiene clientes, no se borra; revise"));
    EXPECT_EQ(s->value(QStringLiteral("PK_X")), QStringLiteral("\"entre comillas\""));
    // Names keep the spelling and order of the file although lookups ignore case.
    EXPECT_EQ(s->names(), (QStringList{QStringLiteral("FK_CLIENTES"), QStringLiteral("PK_X")}));
    EXPECT_FALSE(s->value(QStringLiteral("missing")).has_value());

    // A file saved in the Windows code page: the euro sign is 0x80 there, not a control character.
    writeAll(path, "[Constraints]\nPRECIO=Precio en \x80 con a\xf1o\n");
    EXPECT_EQ(settings::SettingsStore::iniSection(path, QStringLiteral("Constraints"))->value(QStringLiteral("PRECIO")),
        QStringLiteral("Precio en € con año"));
}

TEST(IniSectionTest, WritingOneSectionKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    // The subdirectory is not there yet, so the first sync has to create it along with the file.
    const QString path = dir.filePath(QStringLiteral("Tarvenholm/Bajanza.ini"));
    {
        auto s = settings::SettingsStore::iniSection(path, QStringLiteral("ComPort"));
        s->setValue(QStringLiteral("Port"), QStringLiteral("COM4"));
        s->setValue(QStringLiteral("BaudRate"), QStringLiteral("9600"));
        s->sync();
    }
    {
        // Another writer adds a section in the meantime; ours must not wipe it.
        settings::IniFile other(path);
        other.load();
        other.setValue(QStringLiteral("Otro"), QStringLiteral("x"), QStringLiteral("1"));
        ASSERT_TRUE(other.save());
    }
    auto s = settings::SettingsStore::iniSection(path, QStringLiteral("ComPort"));
    // The lower-case name must find the existing Port entry and keep its spelling, not add a
    // second one.
    s->setValue(QStringLiteral("port"), QStringLiteral("COM1"));
    s->remove(QStringLiteral("BaudRate"));
    // An entry is one line in the file, so the line break has to become a space, or the rest would
    // be read as a line of its own.
    s->setValue(QStringLiteral("Parity"), QStringLiteral("line one\nline two"));
    s->sync();
    EXPECT_EQ(readAll(path), QStringLiteral("[ComPort]\nPort=COM1\nParity=line one line two\n[Otro]\nx=1\n"));

    auto reread = settings::SettingsStore::iniSection(path, QStringLiteral("COMPORT"));
    EXPECT_EQ(reread->value(QStringLiteral("Port")), QStringLiteral("COM1"));
}

TEST(IniSectionTest, MissingFileIsAnEmptySection)
{
    // Nothing can be read here, and that must look the same as an empty section instead of
    // failing.
    auto s = settings::SettingsStore::iniSection(QStringLiteral("/nonexistent/dir/grid.ini"), QStringLiteral("GRID"));
    EXPECT_TRUE(s->names().isEmpty());
    EXPECT_FALSE(s->value(QStringLiteral("c1")).has_value());
}

} // namespace
