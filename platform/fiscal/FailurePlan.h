#pragma once
// Failures a test asks a virtual printer to give: at the k-th call from now, or at the n-th call of a
// given name from now. A due failure is reported instead of running the call.

#include <QString>
#include <optional>
#include <vector>

namespace fiscal {

struct InjectedFailure {
    QString message;  // what the Ostrak and Epson controls raise
    int code = 0;     // what the Bematech library returns
};

class FailurePlan {
public:
    static QString defaultMessage() { return QStringLiteral("La impresora fiscal no responde"); }

    void failAtCall(int k, const QString& message = defaultMessage(), int code = 0);
    void failOn(const QString& name, int occurrence = 1, const QString& message = defaultMessage(), int code = 0);
    void clear() { rules_.clear(); }
    bool isEmpty() const { return rules_.empty(); }

    // Counts one call; the failure that falls due on it, if any.
    std::optional<InjectedFailure> check(const QString& name);

private:
    struct Rule {
        QString name; // empty: any call
        int remaining;
        InjectedFailure failure;
    };
    std::vector<Rule> rules_;
};

} // namespace fiscal
