#pragma once
// The two writes of the summary window: a line returned (its voucher re-totalled from the lines
// left, as the till stores a sale) and every sale deleted. Each is one unit: on an error nothing of
// it stays, and the caller commits it at once.

#include "db/Database.h"

namespace backoffice {

class SaleCorrections {
public:
    // Deletes the line and sets its voucher's TOTAL, IVA and NETO from the remaining lines (0 when
    // none is left). False when the line is no longer there.
    static bool returnLine(db::Transaction& transaction, qint64 lineId);
    // Empties DETALLE and FACTURAS.
    static void deleteAllSales(db::Transaction& transaction);
};

} // namespace backoffice
