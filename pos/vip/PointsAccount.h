#pragma once
// The card's account: the customer found by the card code (CLIENTES.DOCUMEN) and the customer's PUNTOS
// row. Every change is relative in its own statement and runs through the unit runner, so a till never
// writes back a balance it read earlier and two tills meeting on one row retry instead of failing; each
// change is committed at once, keeping the transaction.

#include "db/Database.h"

#include <QString>

#include <functional>

namespace vip {

// What a change came to.
enum class Change {
    Done,
    NotEnoughPoints, // the exchange: the prize costs as many points as the card has, or more
    OutOfRange,      // points or bottles beyond the column's range: nothing changed
};

class PointsAccount {
public:
    explicit PointsAccount(db::Transaction& transaction) : tr_(transaction) {}

    // The purchase's points added (a new row when the customer has none).
    Change credit(qint64 idcli, qint64 puntos);
    // Returned bottles taken off the customer's count, with the purchase's points added beside them.
    // Not committed: the caller commits once the bottle voucher is on the sale, or undoes it.
    Change returnBottles(qint64 idcli, qint64 devueltos, qint64 puntos);
    // The prize's points taken off only where the card still has more than it costs, on exactly one
    // row: two tills never spend the same points.
    Change exchange(qint64 idcli, qint64 costo);

private:
    Change runUnit(const QString& name, const std::function<Change()>& unit, bool commit = true);

    db::Transaction& tr_;
};

} // namespace vip
