#pragma once
// The lines of a pending sale as rows of the sale grid (CargarPendiente): each row keeps the DETALLE
// row it came from and carries what storing a sale reads (VAT rate, cost, till), so that completing it
// writes the same columns as a sale entered at the till.

#include "sale/LineaVenta.h"

#include "db/Database.h"

#include <QString>

#include <vector>

namespace pending {

struct LoadOptions {
    bool ponercodfab = false;        // descriptions start with the article code
    QString caja = QStringLiteral("1"); // till number
};

// The sale's lines in the order they were taken. Throws db::DbError.
std::vector<sale::LineaVenta> pendingLines(db::Transaction& transaction, int saleId, const LoadOptions& options);

} // namespace pending
