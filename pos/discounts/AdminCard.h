#pragma once
// The administrator's card code that the discount prompt asks for: 13 digits, kept in the till's
// settings only in protected form (the cashier codes' hashing). There is no default: with none kept, no
// card opens the discounts.

#include <QString>

#include <optional>

namespace discounts {

class AdminCard {
public:
    static constexpr int kDigits = 13;
    static QString valueName() { return QStringLiteral("TarjetaAdmin"); } // in the till's options

    explicit AdminCard(QString kept) : kept_(std::move(kept)) {}

    // A protected code is kept (a plain one left there by hand counts as none).
    bool isSet() const;
    // The typed text is the card: checked only once it holds 13 characters.
    bool matches(const QString& typed) const;

    // The protected form of a new card code; none, with `error` set, when it is not 13 digits.
    static std::optional<QString> protect(const QString& code, QString& error);

private:
    QString kept_;
};

} // namespace discounts
