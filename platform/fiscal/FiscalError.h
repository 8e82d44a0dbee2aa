#pragma once
// What the Ostrak and Epson controls raise when a call fails; the message is the printer's Spanish text.

#include <QString>
#include <stdexcept>

namespace fiscal {

class FiscalError : public std::runtime_error {
public:
    FiscalError(const QString& call, const QString& message)
        : std::runtime_error(message.toStdString()), call_(call), message_(message) {}
    const QString& call() const { return call_; }
    const QString& message() const { return message_; }

private:
    QString call_;
    QString message_;
};

} // namespace fiscal
