/*
 * Completes a pending sale from the grid. Rows, grid keys and document number are prepared first;
 * completeRows then claims the header, reconciles the DETALLE rows with the grid and optionally
 * books quantities, all inside commitUnit. If the claim finds the sale no longer pending, an
 * exception leaves the unit and the sale is handed to SaleRowWriter as a new one.
 */
#include "store/PendingSaleWriter.h"

#include "store/DetalleStatement.h"
#include "store/StoredUnit.h"

#include "schema/ValueCodes.h"
#include "ui/ErrorText.h"

#include <set>

namespace store {

namespace {

const QString kPunto = QStringLiteral("COMPLETAR_PENDIENTE");

// Only a row still pending is claimed: a second till completing it changes nothing.
const QString kClaim = QStringLiteral(
    "update Facturas set IDCLI = :idc, IDCA = :idcaj, NRO = :nr, NCUPON = :ncupon, TOTAL = :TOT, NETO = :Net, "
    "IVA = :IV, DESCUENTO = :DES, NTALON = :TA, PENDIENTE = :PE, VENDEDOR = :VE, COMPRADOR = :COMP, CUIT = :CUI "
    "where ID = :I and PENDIENTE = :PEND");

const QString kRows = QStringLiteral("select ID from Detalle where idFac = :LAF");
const QString kDelete = QStringLiteral("delete from Detalle where ID = :ID and idFac = :LAF");
// Without coalesce an article whose CANTV is null would stay null, as null plus a quantity is null
// in SQL.
const QString kBook = QStringLiteral("update Articulos set CANTV = coalesce(CANTV, 0) + :S where ID = :I");

// The sale was no longer pending when this till claimed it.
struct CompletedElsewhere : std::exception {
    const char* what() const noexcept override { return "completed elsewhere"; }
};

} // namespace

PendingSaleWriter::PendingSaleWriter(db::Transaction& transaccion, fiscal::TOSTRAK* ostrak, ui::Clock& reloj)
    : tr_(transaccion), ostrak_(ostrak), reloj_(reloj)
{
}

QString PendingSaleWriter::completedElsewhereText(int id)
{
    return QStringLiteral("La venta pendiente %1 ya fue cobrada en otra caja: no se modificó. "
                          "El comprobante impreso se guardó como una venta nueva de esta caja.")
        .arg(id);
}

document::StoreResult PendingSaleWriter::ActualizarVentaPendiente(const SaleToStore& venta, bool reservarCantidades)
{
    // Completed whether or not new sales are stored: a sale left pending would be sold again.
    bool ok = false;
    // LNFAC holds the key of the loaded sale here, so a text that is not a positive whole number
    // means there is no row to complete.
    const int id = venta.LNFAC.trimmed().toInt(&ok);
    if (!ok || id <= 0)
        return document::StoreResult::failed(QStringLiteral("No hay una venta pendiente cargada (\"%1\").").arg(venta.LNFAC));
    const SaleRows filas = buildSaleRows(venta, reloj_.now());
    if (!filas.error.isEmpty())
        return document::StoreResult::failed(filas.error + QStringLiteral(" No se guardó nada de esta venta."));
    if (filas.lines.empty())
        return document::StoreResult::notStored();
    // buildSaleRows skips rows by the same isLine() test, so entry i here belongs to
    // filas.lines[i]. With a line, a blank row and a line in the grid, both lists hold two
    // entries. The two filters must change together.
    std::vector<qint64> renglones; // in the order of filas.lines: the lines of the grid
    for (const sale::LineaVenta& l : venta.Grid1)
        if (l.isLine())
            renglones.push_back(l.detalle);

    const DocumentNumber numero = readDocumentNumber(venta, ostrak_);
    // CompletedElsewhere derives from std::exception, so its handler has to stand first; in the
    // other order a lost claim would be reported as a failure and the printed document would not
    // be stored.
    try {
        commitUnit(tr_, kPunto, [&] { completeRows(id, filas, renglones, numero, reservarCantidades); });
    } catch (const CompletedElsewhere&) {
        qCWarning(lcStore).noquote() << "Venta pendiente" << id << "ya completada en otra caja; se guarda como nueva";
        // This starts a unit of its own and builds the rows again. GuardarVenta stores nothing
        // while CHKPRES is unticked, which is why the notice depends on isStored().
        document::StoreResult nueva = SaleRowWriter(tr_, ostrak_, reloj_).GuardarVenta(venta);
        if (nueva.isStored())
            nueva.notice = completedElsewhereText(id);
        return nueva;
    } catch (const std::exception& e) {
        const document::StoreResult r = document::StoreResult::failed(notStoredText(e));
        qCWarning(lcStore).noquote() << "Venta pendiente" << id << "no completada, deshecha entera:" << r.error;
        return r;
    }
    document::StoreResult r = document::StoreResult::stored(id);
    r.number = numero.number > 0 ? QString::number(numero.number) : QString::number(id);
    r.numberFromDatabase = numero.number <= 0;
    r.lines = int(filas.lines.size());
    return r;
}

// The claim comes first, so that no line is touched unless this till owns the completion. May run
// more than once for one sale, so it keeps its working state in locals.
void PendingSaleWriter::completeRows(int id, const SaleRows& filas, const std::vector<qint64>& renglones,
    const DocumentNumber& numero, bool reservar)
{
    const FacturasRow& f = filas.header;
    db::Query cab(tr_, kClaim);
    cab.setParam("idc", f.IDCLI);
    cab.setParam("idcaj", f.IDCA);
    cab.setParam("nr", QString::number(numero.number > 0 ? numero.number : id));
    cab.setParam("ncupon", f.NCUPON);
    cab.setParam("TOT", f.TOTAL);
    cab.setParam("Net", f.NETO);
    cab.setParam("IV", f.IVA);
    cab.setParam("DES", f.DESCUENTO);
    // NTALON keeps the pending sale's key, since NRO may now hold the printer's number; the value
    // in the built header is not used.
    cab.setParam("TA", QString::number(id));
    cab.setParam("PE", codes::pending::Completed);
    cab.setParam("VE", f.VENDEDOR);
    cab.setParam("COMP", f.COMPRADOR);
    cab.setParam("CUI", f.CUIT);
    cab.setParam("I", id);
    cab.setParam("PEND", codes::pending::Pending);
    cab.exec();
    // Zero rows means the sale is no longer pending or its key does not exist; both take the same
    // way out.
    if (cab.rowsAffected() != 1)
        throw CompletedElsewhere();

    std::set<qint64> antes; // the sale's rows before this completion
    {
        db::Query q(tr_, kRows);
        q.setParam("LAF", id);
        q.exec();
        while (q.next())
            antes.insert(q.value(0).toLongLong());
    }
    db::Query upd(tr_, kUpdateDetalle);
    db::Query ins(tr_, kInsertDetalle);
    for (std::size_t i = 0; i < filas.lines.size(); ++i) {
        const DetalleRow& d = filas.lines[i];
        // erase does two jobs: it tells whether the row belongs to this sale and marks it as kept.
        // With stored rows 10, 11, 12 and grid keys 10, 12, 0, the first two are updated, the
        // third line is inserted and 11 stays in the set to be deleted. A key repeated in the grid
        // is updated once and then inserted.
        if (renglones[i] > 0 && antes.erase(renglones[i])) {
            bindDetalle(upd, id, d);
            upd.setParam("ID", renglones[i]);
            upd.exec();
            continue;
        }
        // Added at the till (or its row is gone): a new row of the sale.
        bindDetalle(ins, id, d);
        ins.exec();
    }
    // What is left was removed from the grid at the till.
    if (!antes.empty()) {
        db::Query del(tr_, kDelete);
        for (qint64 r : antes) {
            del.setParam("ID", r);
            del.setParam("LAF", id);
            del.exec();
        }
    }

    if (reservar) {
        db::Query book(tr_, kBook);
        for (const DetalleRow& d : filas.lines) {
            if (d.IDART <= 0)
                continue;
            // A return has a negative CANTIDAD, so it lowers CANTV: 2 units at price -100 add -2.
            book.setParam("S", d.CANTIDAD);
            book.setParam("I", d.IDART);
            book.exec();
        }
    }
}

} // namespace store
