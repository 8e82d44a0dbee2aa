/*
 * Takes one password through protecting and revealing, then checks the key file's permissions, the
 * pass-through of unprotected text and two refusals. Removing the key file comes last, since the
 * stored value cannot be opened afterwards.
 */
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
    // The 0777 mask drops the file-type bits that st_mode also carries, leaving only the
    // permission bits to compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(connection::passwordKeyPath()).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A plain value from an earlier version is read as it stands.
    EXPECT_EQ(connection::revealPassword(QStringLiteral("vieja")), QStringLiteral("vieja"));

    // Tampered or under another key: refused, never returned as garbage.
    const qsizetype prefix = stored->indexOf(QLatin1Char(':')) + 1;
    QByteArray box = QByteArray::fromBase64(stored->mid(prefix).toLatin1());
    // One bit is flipped in the decoded bytes and the result encoded again, so the text stays
    // well-formed base64 of the same length and only its content can cause the refusal.
    box[box.size() - 2] = char(box[box.size() - 2] ^ 0x01);
    const QString tampered = stored->left(prefix) + QString::fromLatin1(box.toBase64());
    EXPECT_FALSE(connection::revealPassword(tampered).has_value());
    ASSERT_TRUE(QFile::remove(connection::passwordKeyPath()));
    EXPECT_FALSE(connection::revealPassword(*stored).has_value());
}

} // namespace
