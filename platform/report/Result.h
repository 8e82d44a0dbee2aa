#pragma once
// Outcome of a file or printer operation: failures carry a Spanish message for the user.

#include <QString>

namespace report {

struct Result {
    bool ok = true;
    QString error;

    static Result success() { return {}; }
    static Result failure(QString message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

} // namespace report
