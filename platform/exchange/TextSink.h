#pragma once
// Buffered text output of the hand-written formats: the file appears only once it is complete.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace exchange {

class TextSink {
public:
    enum class Encoding { Utf8, Utf8WithBom, Cp1252 };
    TextSink(const QString& path, Encoding encoding); // throws ExchangeError
    // Text written to memory only (the clipboard).
    TextSink();

    TextSink& operator<<(const QString& text);
    TextSink& operator<<(QLatin1StringView text);
    TextSink& operator<<(char c);
    void commit(); // throws ExchangeError
    const QByteArray& buffer() const { return buffer_; }

private:
    void flushIfFull();
    std::unique_ptr<QSaveFile> file_;
    Encoding encoding_ = Encoding::Utf8;
    QByteArray buffer_;
};

} // namespace exchange
