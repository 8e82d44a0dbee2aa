#include "connection/ProtectedPassword.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

TEST(ProtectedPasswordTest, StoredFormOpensOnlyWithThisUsersKey)
{
    const QString secret = QStringLiteral("clave-Ñandú-2013");
    const auto stored = connection::protectPassword(secret);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(connection::isProtected(*stored));
    EXPECT_FALSE(stored->contains(secret));
    EXPECT_NE(connection::protectPassword(secret), stored); // a fresh nonce each time
    EXPECT_EQ(connection::revealPassword(*stored), secret);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(connection::passwordKeyPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(connection::passwordKeyPath()).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A plain value from an earlier version is read as it stands.
    EXPECT_EQ(connection::revealPassword(QStringLiteral("vieja")), QStringLiteral("vieja"));

    // Tampered or under another key: refused, never returned as garbage.
    QString tampered = *stored;
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(connection::revealPassword(tampered).has_value());
    ASSERT_TRUE(QFile::remove(connection::passwordKeyPath()));
    EXPECT_FALSE(connection::revealPassword(*stored).has_value());
}

} // namespace
