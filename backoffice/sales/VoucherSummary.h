#pragma once
// The stored vouchers of a date range, optionally of one till and one cashier, by kind of voucher or
// payment means: the list's statement and its totals, both under the same conditions. Totals leave
// out only the shift-closing rows ("X"); a row without a letter counts.

#include "db/Database.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace backoffice {

// The items of "Tipo de comprobantes", in their order.
enum class VoucherKind { All, InvoiceA, Quotes, Cards, Cheques, Vouchers, DeliveryNotes, OtherMeans };

struct VoucherFilter {
    QDate from;
    QDate to;
    std::optional<int> till;
    std::optional<int> cashier; // CAJEROS.ID; none: every cashier
    VoucherKind kind = VoucherKind::All;
};

struct VoucherTotals {
    qint64 count = 0;
    double total = 0;
    double vat = 0;
    double net = 0;
};

class VoucherSummary {
public:
    static QStringList listSql(const VoucherFilter& filter);
    static QVariantMap params(const VoucherFilter& filter);
    static VoucherTotals totals(db::Transaction& transaction, const VoucherFilter& filter);

private:
    static QStringList conditions(const VoucherFilter& filter);
};

} // namespace backoffice
