#pragma once
// GuardarVenta: a finished sale stored as one FACTURAS row and one DETALLE row per line, all or nothing.
// The header and its lines go in as one unit of the db layer's runner (re-run on an update conflict) and
// are committed together; any other failure undoes the whole sale and comes back as an error the cashier
// can retry on. The header's key comes back from its own insert, so lines never land under another till's
// sale.

#include "store/SaleRows.h"
#include "store/DocumentNumber.h"
#include "store/SaleToStore.h"

#include "document/SaleServices.h"

#include "db/Database.h"
#include "ui/Clock.h"

#include <QLoggingCategory>
#include <QString>

namespace fiscal {
class TOSTRAK;
}

namespace store {

// Where storing notes what the cashier does not see: a document number the printer did not give, a
// failed sale, trailer lines the printer refused.
Q_DECLARE_LOGGING_CATEGORY(lcStore)

class SaleRowWriter {
public:
    // `transaction` is the till's one transaction; storing commits it. `ostrak` is the sale screen's Ostrak
    // control (null when none is fitted): its counters give the document number and it gets the trailer
    // lines after the sale.
    SaleRowWriter(db::Transaction& transaction, fiscal::TOSTRAK* ostrak, ui::Clock& clock = ui::Clock::instance());

    // With CHKPRES unticked nothing is stored (NotStored); a sale without a described line neither.
    document::StoreResult GuardarVenta(const SaleToStore& toStore);

private:
    void write(const SaleRows& rows, const DocumentNumber& number, document::StoreResult& r);
    void insert(const SaleRows& rows, const DocumentNumber& number, int& id, QString& nro, bool& fromDatabase);
    void trailerLines(const SaleToStore& toStore, const FacturasRow& header);

    db::Transaction& tr_;
    fiscal::TOSTRAK* ostrak_;
    ui::Clock& clock_;
};

} // namespace store
