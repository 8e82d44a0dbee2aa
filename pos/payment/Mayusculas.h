#pragma once
// Edits whose text is kept in upper case as it is typed (`En`, `edes`).

#include <QValidator>

namespace payment {

class Mayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace payment
