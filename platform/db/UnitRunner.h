#pragma once
// Runs a unit of work that writes rows other connections may write at the same moment (stock counters,
// balances, points, pending sales). The unit runs under a savepoint; when Firebird refuses one of its
// updates because another transaction changed or holds the row (SQLSTATE 40001), the unit is undone to the
// savepoint and run again after a short random pause, a bounded number of times. Committing stays with
// the caller, so a unit joins whatever the transaction already holds.

#include "db/Database.h"

#include <QString>

#include <functional>

namespace db {

struct RetryPolicy {
    int attempts = 8;      // runs of the unit before the conflict reaches the caller
    int minPauseMs = 5;    // the pause before each re-run is drawn from this range
    int maxPauseMs = 60;
};

class UnitRunner {
public:
    explicit UnitRunner(Transaction& transaction, RetryPolicy policy = {});

    // Runs `unit` under the savepoint `name` (a plain identifier) and releases it. Any failure undoes
    // the unit back to the savepoint (or, when the savepoint cannot be set or rolled back to, the whole
    // transaction, so that no part of the unit can be committed later) and is thrown on; an update conflict is thrown only once the
    // attempts are spent.
    void run(const QString& name, const std::function<void()>& unit);

    // Runs of the unit in the last run(): 1 when it went through at once.
    int lastAttempts() const { return lastAttempts_; }

private:
    void undo(const QString& name); // empty: no savepoint to go back to

    Transaction& tr_;
    RetryPolicy policy_;
    int lastAttempts_ = 0;
};

} // namespace db
