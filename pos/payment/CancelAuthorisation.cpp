/*
 * Decides whether a typed name and code may cancel a sale. check() turns the caller away while
 * freeFrom_ lies ahead, without reading the database or counting the try; otherwise CashierCheck
 * compares the code and the answer updates failures_ and freeFrom_. Both live in the object, so
 * one instance has to serve successive tries.
 */
#include "payment/CancelAuthorisation.h"

#include "payment/CashierCheck.h"

#include "db/Database.h"
#include "schema/ValueCodes.h"

#include <algorithm>

namespace payment {

namespace {

// Needs fallos >= kFreeTries, or the shift count would be negative. 3 wrong codes give 5 s, 4 give
// 10, and 9 give 320, cut to 300; the cap of 10 keeps the shift inside int.
int pauseAfter(int fallos)
{
    const int extra = std::min(fallos - CancelAuthorisation::kFreeTries, 10);
    return std::min(CancelAuthorisation::kFirstWait << extra, CancelAuthorisation::kLongestWait);
}

} // namespace

QString CancelAuthorisation::query()
{
    return QStringLiteral("Select Nombre, tipo, codigo from cajeros where Nombre = :Nom");
}

CancelAuthorisation::Result CancelAuthorisation::check(db::Transaction& transaction,
    const QString& nombre, const QString& codigo)
{
    Result r;
    const QDateTime t = now();
    if (freeFrom_.isValid() && t < freeFrom_) {
        r.outcome = Outcome::Wait;
        // Rounded up, so 1200 ms left reads 2 seconds.
        r.seconds = int(std::max<qint64>(1, (t.msecsTo(freeFrom_) + 999) / 1000));
        return r;
    }

    CashierMatch m;
    try {
        m = CashierCheck::check(transaction, query(), nombre, codigo);
    } catch (const db::DbError& e) {
        r.outcome = Outcome::Failed;
        r.error = e.message();
        return r;
    }
    const bool coincide = m.codeMatches;
    if (coincide && m.tipo == QLatin1String(codes::role::Administrator)) {
        failures_ = 0;
        freeFrom_ = QDateTime();
        r.outcome = Outcome::Authorised;
        return r;
    }
    // A right code of a user who may not cancel is no guess: only wrong codes slow the prompt down.
    if (!coincide) {
        ++failures_;
        if (failures_ >= kFreeTries)
            freeFrom_ = t.addSecs(pauseAfter(failures_));
    }
    r.outcome = Outcome::Refused;
    return r;
}

} // namespace payment
