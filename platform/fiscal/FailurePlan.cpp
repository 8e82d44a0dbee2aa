/*
 * Keeps a list of countdown rules and lowers the matching ones on each checked call; a rule that
 * runs out is removed, so it fires once.
 */
#include "fiscal/FailurePlan.h"

namespace fiscal {

void FailurePlan::failAtCall(int k, const QString& message, int code)
{
    rules_.push_back({QString(), k, {message, code}});
}

void FailurePlan::failOn(const QString& name, int occurrence, const QString& message, int code)
{
    rules_.push_back({name, occurrence, {message, code}});
}

std::optional<InjectedFailure> FailurePlan::check(const QString& name)
{
    std::optional<InjectedFailure> due;
    for (auto it = rules_.begin(); it != rules_.end();) {
        if (it->name.isEmpty() || it->name == name) {
            if (--it->remaining <= 0) {
                // When several rules fall due together, the earliest added is reported and the
                // others are used up too.
                if (!due)
                    due = it->failure;
                it = rules_.erase(it);
                continue;
            }
        }
        ++it;
    }
    return due;
}

} // namespace fiscal
