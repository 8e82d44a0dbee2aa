/*
 * Accepts a card code only as exactly 13 ASCII digits and compares typed text with the kept
 * protected form.
 */
#include "discounts/AdminCard.h"

#include "payment/CashierCheck.h"
#include "schema/CashierCode.h"

namespace discounts {

bool AdminCard::isSet() const { return !kept_.isEmpty() && !CashierCode::isLegacy(kept_); }

bool AdminCard::matches(const QString& typed) const
{
    // The length is tested first, so shorter or longer text never reaches the check against the
    // protected form.
    return typed.size() == kDigits && isSet() && payment::CashierCheck::matchesProtected(kept_, typed);
}

std::optional<QString> AdminCard::protect(const QString& code, QString& error)
{
    const QString c = code.trimmed();
    bool digits = c.size() == kDigits;
    // Compares with '0' to '9' because QChar::isDigit() would also accept digits of other scripts.
    for (const QChar ch : c)
        digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!digits) {
        error = QStringLiteral("El código de la tarjeta del administrador debe tener %1 dígitos.").arg(kDigits);
        return std::nullopt;
    }
    return payment::CashierCheck::protect(c);
}

} // namespace discounts
