#pragma once
// ActualizarVentaPendiente: the pending sale loaded on the till completed from the grid, all or nothing.
// The FACTURAS row is claimed by an update that only changes it while it is still pending; each grid
// line loaded from a DETALLE row rewrites that row, lines added at the till are inserted, rows removed
// at the till are deleted, and a completed quote books its quantities on the articles. All of it is one
// unit of the db layer's runner, committed once. When another till completed the sale first, nothing of
// it is touched: the document this till printed is stored as a sale of its own.

#include "store/SaleRowWriter.h"

namespace store {

class PendingSaleWriter {
public:
    PendingSaleWriter(db::Transaction& transaccion, fiscal::TOSTRAK* ostrak, ui::Clock& reloj = ui::Clock::instance());

    // `venta.LNFAC` is the pending sale's key. `reservarCantidades`: add each line's quantity to its
    // article's CANTV (a quote completed while stock is not checked on quotes).
    document::StoreResult ActualizarVentaPendiente(const SaleToStore& venta, bool reservarCantidades);

    static QString completedElsewhereText(int id);

private:
    void completeRows(int id, const SaleRows& filas, const std::vector<qint64>& renglones,
        const DocumentNumber& numero, bool reservar);

    db::Transaction& tr_;
    fiscal::TOSTRAK* ostrak_;
    ui::Clock& reloj_;
};

} // namespace store
