/*
 * Gathers the scale's characters across reads, dropping frame characters as they come, and cleans
 * the text up once the fifth has arrived.
 */
#include "scale/ScaleAnswer.h"

namespace scale {

namespace {
bool isFrame(QChar c) { return c == QLatin1Char('|') || c == QChar(8); }
} // namespace

QString ScaleAnswer::cleanUp(const QString& raw)
{
    QString s = raw;
    s.removeIf(isFrame);
    // Doubled dots are reduced first, then the padding zero goes: "00..5" becomes "00.5" here and
    // "0.5" in the last loop.
    s.replace(QStringLiteral("0.."), QStringLiteral("0."));
    for (int d = 1; d <= 9; ++d)
        s.replace(QStringLiteral("0%1..").arg(d), QStringLiteral("%1.").arg(d));
    for (int d = 0; d <= 9; ++d)
        s.replace(QStringLiteral("0%1.").arg(d), QStringLiteral("%1.").arg(d));
    return s;
}

std::optional<QString> ScaleAnswer::feed(const QByteArray& bytes)
{
    if (done_)
        return std::nullopt;
    for (const char c : bytes) {
        const QChar ch = QChar::fromLatin1(c);
        if (isFrame(ch))
            continue;
        buffer_ += ch;
        if (buffer_.size() == kLength) {
            done_ = true;
            return cleanUp(buffer_);
        }
    }
    return std::nullopt;
}

} // namespace scale
