/*
 * Collects encoded bytes in a buffer and passes them to a QSaveFile, which replaces the target
 * only when commit() succeeds. A sink destroyed before that leaves an existing target as it was.
 * Without a file, the buffer simply grows and the caller takes it from buffer().
 */
#include "exchange/TextSink.h"

#include "db/Database.h"
#include "exchange/ExchangeError.h"

namespace exchange {

namespace {
constexpr qsizetype kFlushAt = 1 << 20;
}

TextSink::TextSink(const QString& path, Encoding encoding) : file_(std::make_unique<QSaveFile>(path)), encoding_(encoding)
{
    if (!file_->open(QIODevice::WriteOnly))
        throw ExchangeError(QStringLiteral("No se puede crear el archivo %1: %2").arg(path, file_->errorString()));
    if (encoding_ == Encoding::Utf8WithBom)
        buffer_.append("\xEF\xBB\xBF");
}

TextSink::TextSink() = default;

TextSink& TextSink::operator<<(const QString& text)
{
    buffer_.append(encoding_ == Encoding::Cp1252 ? db::toCp1252(text) : text.toUtf8());
    flushIfFull();
    return *this;
}

// Copies the bytes unconverted, so the literal must be ASCII to be right in each encoding. The
// size is not tested here; the next QString does that.
TextSink& TextSink::operator<<(QLatin1StringView text)
{
    buffer_.append(text.data(), text.size());
    return *this;
}

TextSink& TextSink::operator<<(char c)
{
    buffer_.append(c);
    return *this;
}

void TextSink::flushIfFull()
{
    if (file_ && buffer_.size() >= kFlushAt) {
        if (file_->write(buffer_) != buffer_.size())
            throw ExchangeError(QStringLiteral("No se puede escribir el archivo %1: %2").arg(file_->fileName(), file_->errorString()));
        buffer_.clear();
    }
}

void TextSink::commit()
{
    if (!file_)
        return;
    // The tail still in the buffer has to reach the file before the rename.
    if (file_->write(buffer_) != buffer_.size() || !file_->commit())
        throw ExchangeError(QStringLiteral("No se puede escribir el archivo %1: %2").arg(file_->fileName(), file_->errorString()));
    buffer_.clear();
}

} // namespace exchange
