#include "db/UnitRunner.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <thread>

namespace db {

UnitRunner::UnitRunner(Transaction& transaction, RetryPolicy policy)
    : tr_(transaction), policy_(policy)
{
}

void UnitRunner::run(const QString& name, const std::function<void()>& unit)
{
    lastAttempts_ = 0;
    const int attempts = std::max(1, policy_.attempts);
    for (;;) {
        ++lastAttempts_;
        try {
            tr_.start();
            tr_.savepoint(name);
        } catch (...) {
            undo({});
            throw;
        }
        try {
            unit();
            tr_.releaseSavepoint(name);
            return;
        } catch (const DbError& e) {
            undo(name);
            if (!e.isUpdateConflict() || lastAttempts_ >= attempts)
                throw;
        } catch (...) {
            undo(name);
            throw;
        }
        // A random pause, so two tills that met on a row do not meet again on the re-run.
        const int lo = std::max(0, policy_.minPauseMs);
        const int hi = std::max(lo + 1, policy_.maxPauseMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(lo, hi)));
    }
}

void UnitRunner::undo(const QString& name)
{
    if (!name.isEmpty()) {
        try {
            tr_.rollbackToSavepoint(name);
            tr_.releaseSavepoint(name);
            return;
        } catch (const std::exception&) {
            // A lost connection or a broken transaction: nothing of it may be committed later.
        }
    }
    try {
        tr_.rollback();
    } catch (const std::exception&) {
        // The connection is gone; the server drops the transaction with it.
    }
}

} // namespace db
