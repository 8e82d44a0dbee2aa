#pragma once
// The number a stored sale carries in FACTURAS.NRO: the last ticket or invoice of the Ostrak printer, or
// the pending sale's number on the other kinds. The printer is only asked, never made to print.

#include "store/SaleToStore.h"

#include <QString>

namespace fiscal {
class TOSTRAK;
}

namespace store {

struct DocumentNumber {
    int number = 0;   // 0: none; the sale then takes a number from the database
    QString problem;  // why the printer gave none, for the log (empty when none was expected)
};

// `ostrak` is the sale screen's Ostrak control; it may be null when no Ostrak kind is in use.
DocumentNumber readDocumentNumber(const SaleToStore& venta, fiscal::TOSTRAK* ostrak);

} // namespace store
