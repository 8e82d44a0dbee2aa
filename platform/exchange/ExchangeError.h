#pragma once
// A failed export or import; the message is the Spanish text shown to the user.

#include <QString>

#include <stdexcept>

namespace exchange {

class ExchangeError : public std::runtime_error {
public:
    explicit ExchangeError(QString message) : std::runtime_error(message.toStdString()), message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace exchange
