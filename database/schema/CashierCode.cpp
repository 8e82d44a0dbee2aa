/*
 * Hashes a code for storage and checks a typed code against the stored text. The stored text may
 * be a password hash from protect() or an old plain code, and check() tells them apart by length
 * through isLegacy(). Hashes are salted, so the same code gives a different text each time and
 * must be compared through check(), not as strings.
 */
#include "CashierCode.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace {

void initSodium()
{
    // Runs once; the result is kept, so after a failure each later call throws too.
    static const int rc = sodium_init();
    if (rc < 0)
        throw std::runtime_error("No se pudo iniciar la biblioteca criptográfica.");
}

} // namespace

QString CashierCode::protect(const QString& code)
{
    if (code.isEmpty())
        throw std::invalid_argument("El código no puede estar vacío.");
    initSodium();
    const QByteArray bytes = code.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("No hay memoria suficiente para proteger el código.");
    return QString::fromLatin1(out);
}

bool CashierCode::isLegacy(const QString& stored)
{
    return !stored.isEmpty() && stored.size() <= LegacyMaxLength;
}

bool CashierCode::check(const QString& stored, const QString& typed)
{
    if (stored.isEmpty() || typed.isEmpty())
        return false;
    initSodium();
    const QByteArray typedBytes = typed.toUtf8();
    if (isLegacy(stored)) {
        const QByteArray storedBytes = stored.toUtf8();
        // Padded to one length so the comparison takes the same time wherever the texts differ.
        const qsizetype len = std::max(storedBytes.size(), typedBytes.size());
        QByteArray a = storedBytes.leftJustified(len, '\0');
        QByteArray b = typedBytes.leftJustified(len, '\0');
        const bool same = sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(len)) == 0;
        // Padding makes "12" and "12" followed by a zero byte look the same, so the lengths must
        // match as well.
        return same && storedBytes.size() == typedBytes.size();
    }
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), typedBytes.constData(),
                                    static_cast<unsigned long long>(typedBytes.size()))
        == 0;
}
