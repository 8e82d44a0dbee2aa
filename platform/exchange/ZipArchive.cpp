/*
 * Wraps libzip for two separate jobs: reading named entries from an archive that an object keeps
 * open, and writing a whole archive in one static call. open() returns the object that owns the
 * handle, read() can be called on it repeatedly, and the destructor lets the handle go.
 */
#include "exchange/ZipArchive.h"

#include "exchange/ExchangeError.h"

#include <QFile>

#include <zip.h>

namespace exchange {

ZipArchive ZipArchive::open(const QString& path)
{
    int error = 0;
    ::zip* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        throw ExchangeError(QStringLiteral("El archivo %1 no es un libro de Excel válido (no es un archivo zip).").arg(path));
    return ZipArchive(z, path);
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept : zip_(other.zip_), path_(std::move(other.path_))
{
    // The moved-from object gives up the handle, so that only one destructor discards it.
    other.zip_ = nullptr;
}

ZipArchive::~ZipArchive()
{
    // Discarding closes the archive without writing, which is enough since it was opened for
    // reading only.
    if (zip_)
        zip_discard(zip_);
}

std::optional<QByteArray> ZipArchive::read(const QString& name, qint64 maxBytes) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray entry = name.toUtf8();
    if (zip_stat(zip_, entry.constData(), 0, &st) != 0)
        return std::nullopt;
    const auto tooLarge = [&] {
        return ExchangeError(QStringLiteral("El archivo %1 tiene una parte (%2) mayor que la admitida.").arg(path_, name));
    };
    // Refuses an entry by its declared size before anything is inflated. The flag tells whether
    // libzip filled in the size at all.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > quint64(maxBytes))
        throw tooLarge();
    zip_file_t* f = zip_fopen(zip_, entry.constData(), 0);
    if (!f)
        throw ExchangeError(QStringLiteral("No se puede leer %2 en el archivo %1.").arg(path_, name));
    QByteArray out;
    char buffer[65536];
    zip_int64_t got = 0;
    // The declared size is not trusted: the bound holds for what is really inflated.
    while ((got = zip_fread(f, buffer, sizeof buffer)) > 0) {
        // Tested before the append, so out never grows beyond maxBytes; an entry of exactly that
        // size is accepted.
        if (out.size() + got > maxBytes) {
            zip_fclose(f);
            throw tooLarge();
        }
        out.append(buffer, qsizetype(got));
    }
    zip_fclose(f);
    // The loop ends on 0 at the end of the entry and on a negative number for an error, which must
    // not pass as a shorter entry.
    if (got < 0)
        throw ExchangeError(QStringLiteral("No se puede leer %2 en el archivo %1.").arg(path_, name));
    return out;
}

void ZipArchive::write(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int error = 0;
    ::zip* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        throw ExchangeError(QStringLiteral("No se puede crear el archivo %1.").arg(path));
    for (const auto& [name, bytes] : entries) {
        // The buffers outlive zip_close, which is when libzip reads them.
        zip_source_t* src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // The archive takes over the source only when the add succeeds; after a failure it still
        // belongs to this function and has to be freed here.
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            zip_discard(z);
            throw ExchangeError(QStringLiteral("No se puede escribir el archivo %1.").arg(path));
        }
    }
    // The file is really written here. A failed close leaves the archive open, so it must still be
    // discarded.
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw ExchangeError(QStringLiteral("No se puede escribir el archivo %1.").arg(path));
    }
}

} // namespace exchange
