#pragma once
// Edits whose text is kept in upper case as it is typed (names, buyers, descriptions).

#include <QValidator>

namespace ui {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace ui
