#pragma once
// The zip container of .xlsx and .docx files, through libzip: entries read with a size bound (a
// crafted file cannot blow up in memory) and entries collected and written in one go.

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct zip;

namespace exchange {

class ZipArchive {
public:
    static constexpr qint64 kMaxEntryBytes = 512ll << 20;

    // Reading. Throws ExchangeError for a file that is not a zip archive.
    static ZipArchive open(const QString& path);
    ~ZipArchive();
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ZipArchive& operator=(ZipArchive&&) = delete;

    // Empty when the entry does not exist; throws ExchangeError when it is larger than the bound.
    std::optional<QByteArray> read(const QString& name, qint64 maxBytes = kMaxEntryBytes) const;

    // Writing: the entries, deflated, as a new file at path. Throws ExchangeError.
    static void write(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries);

private:
    explicit ZipArchive(::zip* archive, QString path) : zip_(archive), path_(std::move(path)) {}
    ::zip* zip_;
    QString path_;
};

} // namespace exchange
