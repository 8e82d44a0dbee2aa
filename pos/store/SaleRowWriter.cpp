/*
 * Stores a finished sale and then sets the printer's trailer lines. GuardarVenta builds and checks
 * the rows, reads the document number and calls write, which runs insert inside commitUnit and
 * turns the outcome into a StoreResult. Checks and printer reading stay outside the unit, so a
 * repeated run only repeats database work.
 */
#include "store/SaleRowWriter.h"

#include "store/DetalleStatement.h"
#include "store/StoredUnit.h"

#include "fiscal/FiscalError.h"
#include "fiscal/Ostrak.h"
#include "printers/OstrakLines.h"
#include "schema/ValueCodes.h"
#include "ui/ErrorText.h"


namespace store {

Q_LOGGING_CATEGORY(lcStore, "tarvenholm.store")

namespace {

const QString kPunto = QStringLiteral("GUARDAR_VENTA");

const QString kInsertFactura = QStringLiteral(
    "insert into Facturas(id, Idcli, Idca, nro, Fpago, fecha, ncupon, tarjeta, ncuotas, TOTAL, NETO, IVA, "
    "NTALON, PENDIENTE, VENDEDOR, DESCUENTO, RECARGO, TURNO, ZONACLI, COMPRADOR, CUIT, MEDIO, hora_turno) "
    "values(0, :idc, :idcaj, :nr, :fpago, :fech, :ncupon, :tarjeta, :ncuotas, :TOT, :Net, :IV, :TA, :PE, :VE, "
    ":DES, :REC, :TUR, :ZO, :COMP, :CUI, :MED, :HT) returning id");

// A number the printer did not give is the sale's own key: unique across tills, and the number the
// highest key plus one gave while a single till stored.
const QString kNroDeLaBase = QStringLiteral("update Facturas set nro = :nr where id = :id");

using ui::errorText;

} // namespace

SaleRowWriter::SaleRowWriter(db::Transaction& transaction, fiscal::TOSTRAK* ostrak, ui::Clock& clock)
    : tr_(transaction), ostrak_(ostrak), clock_(clock)
{
}

document::StoreResult SaleRowWriter::GuardarVenta(const SaleToStore& toStore)
{
    document::StoreResult r;
    if (!toStore.CHKPRES)
        return r;

    // The clock is read once, so the sale's date, time and shift all come from the same instant.
    const SaleRows rows = buildSaleRows(toStore, clock_.now());
    if (!rows.error.isEmpty()) {
        qCWarning(lcStore).noquote() << "Venta no guardada:" << rows.error;
        return document::StoreResult::failed(rows.error + QStringLiteral(" No se guardó nada de esta venta."));
    }
    if (rows.lines.empty()) {
        qCWarning(lcStore).noquote() << "Venta sin líneas en la grilla: no se guarda (total en pantalla"
                                     << toStore.LabTOTAL << ")";
        return r;
    }
    for (const QString& recorte : rows.cuts)
        qCWarning(lcStore).noquote() << "Venta:" << recorte;
    // Compared in whole cents, so tiny floating point differences do not count. A real difference
    // is only logged and does not stop the sale.
    const double shown = sale::cellValue(toStore.LabTOTAL);
    if (!toStore.LabTOTAL.isEmpty() && sale::toCents(shown) != sale::toCents(rows.header.TOTAL))
        qCInfo(lcStore).noquote() << "Total en pantalla" << toStore.LabTOTAL << "; se guarda el de las líneas"
                                  << sale::amountText(rows.header.TOTAL);

    const DocumentNumber number = readDocumentNumber(toStore, ostrak_);
    write(rows, number, r);
    // `problem` is filled only where the printer was expected to give a number, so other documents
    // that take the database's number cause no warning.
    if (r.isStored() && r.numberFromDatabase && !number.problem.isEmpty())
        qCWarning(lcStore).noquote() << "Venta" << *r.key << "guardada con el número" << r.number
                                     << "de la base: la impresora no dio el suyo:" << number.problem;
    trailerLines(toStore, rows.header);
    return r;
}

// The three locals are filled by insert and copied into the result only after commitUnit has
// returned, so a failed unit never shows a key or number that was undone.
void SaleRowWriter::write(const SaleRows& rows, const DocumentNumber& number, document::StoreResult& r)
{
    int id = 0;
    QString nro;
    bool fromDatabase = false;
    try {
        // Re-run whole when another till or the office held a row the sale's writes touch.
        commitUnit(tr_, kPunto, [&] { insert(rows, number, id, nro, fromDatabase); });

        r = document::StoreResult::stored(id);
        r.number = nro;
        r.numberFromDatabase = fromDatabase;
        r.lines = int(rows.lines.size());
    } catch (const std::exception& e) {
        r = document::StoreResult::failed(notStoredText(e));
        qCWarning(lcStore).noquote() << "Venta no guardada, deshecha entera:" << errorText(e);
    }
}

// Can be called again for the same sale, so each run sets all three output parameters anew and
// relies on nothing left by an earlier run.
void SaleRowWriter::insert(const SaleRows& rows, const DocumentNumber& number, int& id, QString& nro,
    bool& fromDatabase)
{
    const FacturasRow& f = rows.header;
    db::Query cab(tr_, kInsertFactura);
    cab.setParam("idc", f.IDCLI);
    cab.setParam("idcaj", f.IDCA);
    // Without a printer number NRO goes in as null, because the key that will replace it is not
    // known until the insert has run.
    cab.setParam("nr", number.number > 0 ? QVariant(QString::number(number.number)) : QVariant());
    cab.setParam("fpago", f.FPAGO);
    cab.setParam("fech", f.FECHA);
    cab.setParam("ncupon", f.NCUPON);
    cab.setParam("tarjeta", QVariant());
    cab.setParam("ncuotas", f.NCUOTAS);
    cab.setParam("TOT", f.TOTAL);
    cab.setParam("Net", f.NETO);
    cab.setParam("IV", f.IVA);
    cab.setParam("TA", f.NTALON);
    cab.setParam("PE", f.PENDIENTE);
    cab.setParam("VE", f.VENDEDOR);
    cab.setParam("DES", f.DESCUENTO);
    cab.setParam("REC", f.RECARGO);
    cab.setParam("TUR", f.TURNO);
    cab.setParam("ZO", f.ZONACLI);
    cab.setParam("COMP", f.COMPRADOR);
    cab.setParam("CUI", f.CUIT);
    cab.setParam("MED", f.MEDIO);
    cab.setParam("HT", f.HORA_TURNO);
    cab.exec();
    id = cab.value(0).toInt();

    nro = QString::number(number.number);
    fromDatabase = number.number <= 0;
    // With printer number 0 and new key 5012, the sale gets NRO 5012. The update runs in the same
    // unit as the insert, so no sale is committed with an empty number.
    if (fromDatabase) {
        nro = QString::number(id);
        db::Query upd(tr_, kNroDeLaBase);
        upd.setParam("nr", nro);
        upd.setParam("id", id);
        upd.exec();
    }

    // The query is reused for all lines, which works because bindDetalle sets every parameter of
    // the insert on each pass.
    db::Query det(tr_, kInsertDetalle);
    for (const DetalleRow& d : rows.lines) {
        bindDetalle(det, id, d);
        det.exec();
    }
}

// Needs both an Ostrak kind in use and a control to talk to; otherwise it does nothing.
void SaleRowWriter::trailerLines(const SaleToStore& toStore, const FacturasRow& header)
{
    if (!toStore.impresora.ostrakInUse() || !ostrak_)
        return;
    try {
        // Cash gets no payment line. For the other means the text is the header's FPAGO, already
        // cut to its column width. If the printer refuses it, the exception also skips the lines
        // after it.
        if (toStore.MEDIO != codes::payment::Cash)
            ostrak_->FijarLineaEncabezado(printers::OstrakLines::kPaymentText, header.FPAGO);
        printers::OstrakLines::send(*ostrak_, printers::OstrakLines::afterSale());
    } catch (const std::exception& e) {
        // The sale is already stored: a refused line must not make the cashier store it again.
        qCWarning(lcStore).noquote() << "Líneas de pie de la impresora no fijadas:" << errorText(e);
    }
}

} // namespace store
