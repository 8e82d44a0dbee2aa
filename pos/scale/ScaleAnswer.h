#pragma once
// The scale's answer to a weight request. It may come split over several reads: characters are kept
// until five of the answer are in (the frame characters "|" and backspace do not count), and only then
// cleaned up into the weight text; what follows until the next request is not read.

#include <QByteArray>
#include <QString>

#include <optional>

namespace scale {

class ScaleAnswer {
public:
    static constexpr int kLength = 5;

    // The clean-up of an answer: "|" and backspaces out, then the leading zeros the scale pads with
    // ("01.25" -> "1.25", "0..5" -> "0.5").
    static QString cleanUp(const QString& raw);

    void reset() { buffer_.clear(); done_ = false; } // a new request
    // The characters of one read; the cleaned answer once it is whole, none before and after.
    std::optional<QString> feed(const QByteArray& bytes);
    bool complete() const { return done_; }

private:
    QString buffer_;
    bool done_ = false;
};

} // namespace scale
