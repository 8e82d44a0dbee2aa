#pragma once
// A number typed as text (a till, a customer code): empty is "none", anything but a whole number is
// refused before a query runs.

#include <QString>

#include <optional>

namespace backoffice {

struct WholeNumber {
    bool valid = true;         // false: text that is no whole number
    std::optional<int> value;  // empty when the text was blank

    static WholeNumber parse(const QString& text)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return {};
        bool ok = false;
        const int n = t.toInt(&ok);
        return ok ? WholeNumber{true, n} : WholeNumber{false, std::nullopt};
    }
};

} // namespace backoffice
