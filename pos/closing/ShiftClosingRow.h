#pragma once
// The row of FACTURAS that records a shift closing ("X"), committed at once.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace closing {

struct ShiftClosingRow {
    int caja = 1;        // IDCA
    QDate fecha;
    QTime hora;          // HORA_TURNO: the closing moment
    QString turno;       // shift name of the closing moment
    QString vendedor;    // ECOV
    double total = 0;    // the shift's takings on the plain ticket printer, else 0
};

// Inserts and commits the row, then starts the next transaction; returns the new FACTURAS.ID. NRO is
// the highest ID before the insert (0 in an empty table). Throws db::DbError with the row undone and
// whatever else the transaction held left as it was.
int writeShiftClosingRow(db::Transaction& transaction, const ShiftClosingRow& row);

} // namespace closing
