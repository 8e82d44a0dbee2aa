#pragma once
// A file the libraries write under a temporary name beside the target; it replaces the target only
// when complete, and is removed when the export fails.

#include <QString>

namespace exchange {

class StagedFile {
public:
    // The temporary name ends in `suffix` (some libraries add their own extension otherwise).
    explicit StagedFile(QString target, const QString& suffix = QStringLiteral("tmp"));
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& path() const { return temp_; }
    QByteArray nativePath() const;
    void commit(); // throws ExchangeError

private:
    QString target_;
    QString temp_;
    bool done_ = false;
};

} // namespace exchange
