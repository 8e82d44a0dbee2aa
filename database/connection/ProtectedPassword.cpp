/*
 * Turns a database password into text fit for the settings and back, using secretbox encryption
 * under a per-user key. protectPassword() and revealPassword() both fetch the key through
 * loadKey() and wipe their copy after use. The stored text is the prefix followed by the Base64 of
 * nonce, authentication tag and ciphertext, in that order. Failures come back as an empty
 * optional, which callers must tell apart from an empty password.
 */
#include "connection/ProtectedPassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace connection {

namespace {

const QLatin1String kPrefix("sbx1:");

// The user's key, created on first use (mode 0600 in a 0700 folder). Empty when unusable.
QByteArray loadKey()
{
    if (sodium_init() < 0)
        return {};
    const QString path = passwordKeyPath();
    const QString dir = QFileInfo(path).absolutePath();
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    const QByteArray name = QFile::encodeName(path);

    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    // O_EXCL lets just one process create the file; when it exists already, this open fails and
    // the code below reads it instead.
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        randombytes_buf(key.data(), static_cast<size_t>(key.size()));
        const bool written = ::write(fd, key.constData(), static_cast<size_t>(key.size())) == key.size();
        ::close(fd);
        // A partly written key is removed, or later calls would find a short file and get no key.
        if (written)
            return key;
        ::unlink(name.constData());
        return {};
    }
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    // Another user's file, or a key others can read, is no protection.
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        return {};
    }
    if ((st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    const ssize_t got = ::read(fd, key.data(), static_cast<size_t>(key.size()));
    ::close(fd);
    if (got != key.size())
        return {};
    return key;
}

} // namespace

QString passwordKeyPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tarvenholm/connection.key");
}

bool isProtected(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

std::optional<QString> protectPassword(const QString& plain)
{
    QByteArray key = loadKey();
    if (key.isEmpty())
        return std::nullopt;
    const QByteArray message = plain.toUtf8();
    // An 8-byte password gives 24 + 16 + 8 = 48 bytes, which is 64 Base64 characters, 69 with the
    // prefix. The nonce is drawn afresh, so protecting the same password twice gives different
    // text.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
        static_cast<unsigned long long>(message.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> revealPassword(const QString& stored)
{
    if (!isProtected(stored))
        return stored;
    const QByteArray box = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    // A box shorter than nonce and tag, 40 bytes, would make the message size below negative.
    // Exactly 40 bytes is an empty password.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    QByteArray key = loadKey();
    if (key.isEmpty())
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const qsizetype cipherSize = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray message(cipherSize - qsizetype(crypto_secretbox_MACBYTES), '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
        nonce + crypto_secretbox_NONCEBYTES, static_cast<unsigned long long>(cipherSize), nonce,
        reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    // The tag check fails for another key or altered data, and also when loadKey() has just
    // created a new key because the file was gone.
    if (rc != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

} // namespace connection
