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

SaleRowWriter::SaleRowWriter(db::Transaction& transaccion, fiscal::TOSTRAK* ostrak, ui::Clock& reloj)
    : tr_(transaccion), ostrak_(ostrak), reloj_(reloj)
{
}

document::StoreResult SaleRowWriter::GuardarVenta(const SaleToStore& venta)
{
    document::StoreResult r;
    if (!venta.CHKPRES)
        return r;

    const SaleRows filas = buildSaleRows(venta, reloj_.now());
    if (!filas.error.isEmpty()) {
        qCWarning(lcStore).noquote() << "Venta no guardada:" << filas.error;
        return document::StoreResult::failed(filas.error + QStringLiteral(" No se guardó nada de esta venta."));
    }
    if (filas.detalle.empty()) {
        qCWarning(lcStore).noquote() << "Venta sin líneas en la grilla: no se guarda (total en pantalla"
                                     << venta.LabTOTAL << ")";
        return r;
    }
    for (const QString& recorte : filas.recortes)
        qCWarning(lcStore).noquote() << "Venta:" << recorte;
    const double mostrado = sale::cellValue(venta.LabTOTAL);
    if (!venta.LabTOTAL.isEmpty() && sale::toCents(mostrado) != sale::toCents(filas.factura.TOTAL))
        qCInfo(lcStore).noquote() << "Total en pantalla" << venta.LabTOTAL << "; se guarda el de las líneas"
                                  << sale::amountText(filas.factura.TOTAL);

    const DocumentNumber numero = readDocumentNumber(venta, ostrak_);
    escribir(filas, numero, r);
    if (r.isStored() && r.numberFromDatabase && !numero.problema.isEmpty())
        qCWarning(lcStore).noquote() << "Venta" << *r.key << "guardada con el número" << r.number
                                     << "de la base: la impresora no dio el suyo:" << numero.problema;
    lineasDePie(venta, filas.factura);
    return r;
}

void SaleRowWriter::escribir(const SaleRows& filas, const DocumentNumber& numero, document::StoreResult& r)
{
    int id = 0;
    QString nro;
    bool deLaBase = false;
    try {
        // Re-run whole when another till or the office held a row the sale's writes touch.
        commitUnit(tr_, kPunto, [&] { insertar(filas, numero, id, nro, deLaBase); });

        r = document::StoreResult::stored(id);
        r.number = nro;
        r.numberFromDatabase = deLaBase;
        r.lines = int(filas.detalle.size());
    } catch (const std::exception& e) {
        r = document::StoreResult::failed(notStoredText(e));
        qCWarning(lcStore).noquote() << "Venta no guardada, deshecha entera:" << errorText(e);
    }
}

void SaleRowWriter::insertar(const SaleRows& filas, const DocumentNumber& numero, int& id, QString& nro,
    bool& deLaBase)
{
    const FacturasRow& f = filas.factura;
    db::Query cab(tr_, kInsertFactura);
    cab.setParam("idc", f.IDCLI);
    cab.setParam("idcaj", f.IDCA);
    cab.setParam("nr", numero.numero > 0 ? QVariant(QString::number(numero.numero)) : QVariant());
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

    nro = QString::number(numero.numero);
    deLaBase = numero.numero <= 0;
    if (deLaBase) {
        nro = QString::number(id);
        db::Query upd(tr_, kNroDeLaBase);
        upd.setParam("nr", nro);
        upd.setParam("id", id);
        upd.exec();
    }

    db::Query det(tr_, kInsertDetalle);
    for (const DetalleRow& d : filas.detalle) {
        bindDetalle(det, id, d);
        det.exec();
    }
}

void SaleRowWriter::lineasDePie(const SaleToStore& venta, const FacturasRow& factura)
{
    if (!venta.impresora.ostrakInUse() || !ostrak_)
        return;
    try {
        if (venta.MEDIO != codes::payment::Cash)
            ostrak_->FijarLineaEncabezado(printers::OstrakLines::kPaymentText, factura.FPAGO);
        printers::OstrakLines::send(*ostrak_, printers::OstrakLines::afterSale());
    } catch (const std::exception& e) {
        // The sale is already stored: a refused line must not make the cashier store it again.
        qCWarning(lcStore).noquote() << "Líneas de pie de la impresora no fijadas:" << errorText(e);
    }
}

} // namespace store
