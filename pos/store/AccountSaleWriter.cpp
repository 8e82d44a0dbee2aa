/*
 * Stores a sale on a customer's current account. The grid is first turned into rows in memory and
 * the document number is read; only then does commitUnit run insertRows, which writes the header,
 * then the lines under the key it returned, then the customer's balance. An exception from that
 * unit comes back as a failed result, so the caller gets a StoreResult instead of a throw.
 */
#include "store/AccountSaleWriter.h"

#include "accounts/CustomerBalance.h"
#include "store/StoredUnit.h"
#include "schema/ValueCodes.h"
#include "ui/ErrorText.h"

namespace store {

namespace {

const QString kPunto = QStringLiteral("VENTA_CTA_CTE");

const QString kInsertFactura = QStringLiteral(
    "insert into Facturas_CC(id, Idcli, Idca, nro, Cliente, fecha, ncupon, cuit, ncuotas, TOTAL, NETO, IVA, "
    "NTALON, PENDIENTE, VENDEDOR, DESCUENTO, RECARGO) values(0, :idc, :idcaj, :nr, :cli, :fech, :ncupon, :cuit, "
    ":ncuotas, :TOT, :Net, :IV, :TA, :PE, :VE, :DES, :REC) returning id");

// Private to this file and different from the extern of the same name in DetalleStatement.h: it
// writes fewer columns and goes to DETALLE_CC. Including that header here would make the name
// ambiguous.
const QString kInsertDetalle = QStringLiteral(
    "insert into Detalle_CC(id, idFac, idArt, cantidad, prun, descuen, recargo, iva, interno, FECHA, CODFAB, "
    "NOMBREPRO, PRUN_REDONDEADO, ARTZIP) values(0, :IdF, :IdAr, :Cant, :Pru, :descuen, :rec, :Iva, :Imp, :FEC, "
    ":COD, :PROV, :PRUR, :ART)");

} // namespace

AccountSaleWriter::AccountSaleWriter(db::Transaction& transaccion, fiscal::TOSTRAK* ostrak, ui::Clock& reloj)
    : tr_(transaccion), ostrak_(ostrak), reloj_(reloj)
{
}

document::StoreResult AccountSaleWriter::GuardarVentaCtaCte(const SaleToStore& venta, const AccountCustomer& cliente)
{
    // The copy carries the account customer's key as buyer number, because buildSaleRows refuses a
    // sale whose buyer number is no whole number. The caller's sale keeps its own value.
    SaleToStore v = venta;
    v.id = QString::number(cliente.id);
    const SaleRows filas = buildSaleRows(v, reloj_.now());
    if (!filas.error.isEmpty())
        return document::StoreResult::failed(filas.error + QStringLiteral(" No se guardó nada de esta venta."));
    if (filas.lines.empty())
        return document::StoreResult::notStored();
    // Read before the unit starts, since the runner may execute the lambda more than once and the
    // printer need not be asked again each time.
    const DocumentNumber numero = readDocumentNumber(v, ostrak_);
    int id = 0;
    try {
        // `id` is captured by reference and overwritten by each run, so after the commit it holds
        // the key of the run that was kept.
        commitUnit(tr_, kPunto, [&] { insertRows(filas, cliente, numero, v.LNFAC, id); });
    } catch (const std::exception& e) {
        const document::StoreResult r = document::StoreResult::failed(notStoredText(e));
        qCWarning(lcStore).noquote() << "Venta a cuenta corriente no guardada, deshecha entera:" << r.error;
        return r;
    }
    document::StoreResult r = document::StoreResult::stored(id);
    r.number = QString::number(numero.number);
    r.lines = int(filas.lines.size());
    return r;
}

void AccountSaleWriter::insertRows(const SaleRows& filas, const AccountCustomer& c, const DocumentNumber& numero,
    const QString& talon, int& id)
{
    const FacturasRow& f = filas.header;
    db::Query cab(tr_, kInsertFactura);
    cab.setParam("idc", c.id);
    cab.setParam("idcaj", f.IDCA);
    cab.setParam("nr", double(numero.number));
    // The name comes from the customer and not from the built header, so the cut that
    // buildSaleRows makes on COMPRADOR does not cover it.
    cab.setParam("cli", c.nombre.left(60));
    cab.setParam("fech", f.FECHA);
    cab.setParam("ncupon", QStringLiteral("CC"));
    cab.setParam("cuit", c.documento);
    cab.setParam("ncuotas", QVariant());
    cab.setParam("TOT", f.TOTAL);
    cab.setParam("Net", f.NETO);
    cab.setParam("IV", f.IVA);
    cab.setParam("TA", talon.left(10));
    // The built header always says Completed; a sale on account is written as pending instead, so
    // the header's PENDIENTE is not used here.
    cab.setParam("PE", codes::pending::Pending);
    cab.setParam("VE", f.VENDEDOR);
    cab.setParam("DES", 0);
    cab.setParam("REC", 0);
    cab.exec();
    // The returning clause hands back the new key, which every line needs as IdF; the header
    // therefore has to go in first.
    id = cab.value(0).toInt();

    // One statement serves all lines. Each pass sets every parameter again, so no value of the
    // previous line carries over.
    db::Query det(tr_, kInsertDetalle);
    for (const DetalleRow& d : filas.lines) {
        det.setParam("IdF", id);
        det.setParam("IdAr", d.IDART);
        det.setParam("Cant", d.CANTIDAD);
        det.setParam("Pru", d.PRUN);
        det.setParam("descuen", 0);
        det.setParam("rec", 0);
        det.setParam("Iva", d.IVA);
        det.setParam("Imp", d.INTERNO);
        det.setParam("FEC", d.FECHA);
        det.setParam("COD", d.CODFAB);
        det.setParam("PROV", d.NOMBREPRO);
        det.setParam("PRUR", d.PRUN_REDONDEADO);
        det.setParam("ART", d.ARTZIP);
        det.exec();
    }
    // The balance from the whole account (sales less payments), in the same unit as the sale.
    if (!accounts::CustomerBalance::store(tr_, c.id))
        throw db::DbError(QStringLiteral("No existe el cliente %1.").arg(c.id));
}

} // namespace store
