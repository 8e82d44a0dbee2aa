#pragma once
// The DETALLE row of a stored line as one set of parameters, so that a sale's new lines and a completed
// pending sale's rewritten lines carry the same columns.

#include "store/SaleRows.h"

#include "db/Database.h"

#include <QString>

namespace store {

// Insert of one line under the sale :IdF; the key comes from the database.
extern const QString kInsertDetalle;
// The same columns written over the row :ID of the sale :IdF.
extern const QString kUpdateDetalle;

// Sets the line's parameters of either statement.
void bindDetalle(db::Query& query, int idFac, const DetalleRow& d);

} // namespace store
