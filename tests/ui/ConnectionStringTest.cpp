/*
 * Checks the text work behind a connection: building a string from the local or remote choice,
 * splitting one into transport, server and path, and combining it with parameter lines into
 * ConnectParams. The last test edits such parameter lines directly. No database is opened, so the
 * paths need not exist. The tables print the failing case's text, because the checks share the
 * same lines.
 */
#include "connection/ConnectionString.h"
#include "settings/WinPath.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using connection::Transport;

// The server S is passed in the local cases too and must be left out of the string. Reading back
// has to find the separator without being misled by the colon and backslashes of the path:
// \\S\C:\Tarvenholm\Fac.gdb gives server S and the whole Windows path.
TEST(ConnectionStringTest, EachFormBuildsItsStringAndReadsBack)
{
    const struct {
        bool local;
        int protocol;
        const char* expected; // null: no string, the previous name stays
        Transport transport;
    } cases[] = {
        {true, -1, "C:\\Tarvenholm\\Fac.gdb", Transport::Local},
        {true, 0, "C:\\Tarvenholm\\Fac.gdb", Transport::Local}, // the protocol does not matter when local
        {false, 0, "S:C:\\Tarvenholm\\Fac.gdb", Transport::Tcp},
        {false, 1, "\\\\S\\C:\\Tarvenholm\\Fac.gdb", Transport::NamedPipe},
        {false, 2, "S@C:\\Tarvenholm\\Fac.gdb", Transport::Spx},
        {false, -1, nullptr, Transport::Local},
    };
    for (const auto& c : cases) {
        const auto built = connection::buildConnectionString(c.local, QStringLiteral("C:\\Tarvenholm\\Fac.gdb"),
            QStringLiteral("S"), c.protocol);
        // Remote without a protocol yields an empty optional, so there is nothing to read back for
        // that case.
        if (!c.expected) {
            EXPECT_FALSE(built.has_value());
            continue;
        }
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(*built, QString::fromLatin1(c.expected));
        const auto target = connection::parseConnectionString(*built);
        EXPECT_EQ(target.transport, c.transport) << c.expected;
        EXPECT_EQ(target.path, QStringLiteral("C:\\Tarvenholm\\Fac.gdb")) << c.expected;
        EXPECT_EQ(target.server, c.local ? QString() : QStringLiteral("S")) << c.expected;
    }
}

// Separators can also occur inside a server or a path. The colons in [::1] belong to the server,
// and the @ in /home/caja@local/fac.gdb belongs to a local path. A single letter before a colon is
// a drive in c:/Tarvenholm/fac.gdb, yet a server in S:C:\Tarvenholm\Fac.gdb above, where a drive
// path follows it.
TEST(ConnectionStringTest, ServerFormsFromStoredStrings)
{
    const struct {
        const char* text;
        Transport transport;
        const char* server;
        const char* path;
    } cases[] = {
        {"192.168.0.10:C:\\Tarvenholm\\Fac.gdb", Transport::Tcp, "192.168.0.10", "C:\\Tarvenholm\\Fac.gdb"},
        {"caja1/3050:/srv/fac.gdb", Transport::Tcp, "caja1/3050", "/srv/fac.gdb"},
        {"[::1]:/srv/fac.gdb", Transport::Tcp, "[::1]", "/srv/fac.gdb"},
        {"/home/caja@local/fac.gdb", Transport::Local, "", "/home/caja@local/fac.gdb"},
        {"c:/Tarvenholm/fac.gdb", Transport::Local, "", "c:/Tarvenholm/fac.gdb"},
    };
    for (const auto& c : cases) {
        const auto t = connection::parseConnectionString(QString::fromLatin1(c.text));
        EXPECT_EQ(t.transport, c.transport) << c.text;
        EXPECT_EQ(t.server, QString::fromLatin1(c.server)) << c.text;
        EXPECT_EQ(t.path, QString::fromLatin1(c.path)) << c.text;
    }
}

TEST(ConnectionStringTest, ConnectParamsMapDrivesAndRefuseFormsWithoutTransport)
{
    QTemporaryDir drives;
    // The variable belongs to the whole process, so its value is kept here and put back at the
    // end.
    const QByteArray saved = qgetenv("TARVENHOLM_DRIVES");
    qputenv("TARVENHOLM_DRIVES", drives.path().toLocal8Bit());
    const QStringList lines{QStringLiteral("user_name=CAJA"), QStringLiteral("password= con espacio"),
        QStringLiteral("lc_ctype=WIN1252"), QStringLiteral("sql_role_name=VENTAS")};

    const db::ConnectParams local = connection::connectParams(QStringLiteral("c:\\Tarvenholm\\Fac.gdb"), lines);
    // The drive letter becomes a folder and the backslashes become slashes: c:\Tarvenholm\Fac.gdb
    // ends as /c/Tarvenholm/Fac.gdb below the drives folder.
    EXPECT_EQ(local.database, drives.path() + QStringLiteral("/c/Tarvenholm/Fac.gdb"));
    EXPECT_EQ(local.user, QStringLiteral("CAJA"));
    // The blank after the equals sign is part of the password and must not be trimmed.
    EXPECT_EQ(local.password, QStringLiteral(" con espacio"));
    EXPECT_EQ(local.role, QStringLiteral("VENTAS"));

    // The path on a server belongs to the server: never mapped here.
    EXPECT_EQ(connection::connectParams(QStringLiteral("srv:C:\\Tarvenholm\\Fac.gdb"), lines).database,
        QStringLiteral("srv:C:\\Tarvenholm\\Fac.gdb"));

    // The first two can be parsed but not connected to, and the blank one names no database.
    const struct {
        const char* text;
        const char* says;
    } refused[] = {{"\\\\S\\C:\\Fac.gdb", "NamedPipe"}, {"S@C:\\Fac.gdb", "SPX"}, {"  ", "base de datos"}};
    for (const auto& r : refused) {
        try {
            connection::connectParams(QString::fromLatin1(r.text), lines);
            // Records the failure without leaving the loop, so the remaining forms are still
            // tried.
            ADD_FAILURE() << r.text << " was accepted";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(r.says))) << e.message().toStdString();
        }
    }
    qputenv("TARVENHOLM_DRIVES", saved);
}

// A line matches when it begins with the name, whatever the case, and the first match wins:
// user_name changes user_name_extra=x to user_name_extra=CAJA and leaves the later line alone. The
// line keeps its own spelling of the name. A blank value removes the line, or adds nothing if
// there is none.
TEST(DatabaseParamTest, SetAndRemoveWorkOnTheFirstLineWhoseNameBegins)
{
    const QStringList memo{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=vieja")};
    const struct {
        QStringList before;
        const char* name;
        const char* value;
        QStringList after;
    } cases[] = {
        {memo, "password", "nueva", {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=nueva")}},
        {memo, "lc_ctype", "WIN1252",
            {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=vieja"), QStringLiteral("lc_ctype=WIN1252")}},
        {memo, "password", "   ", {QStringLiteral("user_name=SYSDBA")}},
        {memo, "sql_role_name", "", memo},
        {{QStringLiteral("user_name_extra=x"), QStringLiteral("user_name=SYSDBA")}, "user_name", "CAJA",
            {QStringLiteral("user_name_extra=CAJA"), QStringLiteral("user_name=SYSDBA")}},
        {{QStringLiteral("User_Name=SYSDBA")}, "user_name", "CAJA", {QStringLiteral("User_Name=CAJA")}},
    };
    for (const auto& c : cases) {
        QStringList lines = c.before;
        connection::setDatabaseParam(lines, QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        EXPECT_EQ(lines, c.after) << c.name << "=" << c.value;
    }
    // Removing a name that is not there leaves the lines as they were.
    QStringList lines = memo;
    connection::removeDatabaseParam(lines, QStringLiteral("lc_ctype"));
    EXPECT_EQ(lines, memo);
}

} // namespace
