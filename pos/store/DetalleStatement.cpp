/*
 * Keeps the insert and the update of a DETALLE row next to the one function that fills both. A new
 * column has to be added to both texts and to bindDetalle, with the same parameter name in each.
 */
#include "store/DetalleStatement.h"

namespace store {

const QString kInsertDetalle = QStringLiteral(
    "insert into Detalle(id, idFac, idArt, cantidad, prun, descuen, recargo, iva, interno, FECHA, CODFAB, "
    "NOMBREPRO, PRUN_REDONDEADO, ARTZIP, COSTO, VALOR_IB, PIVA, CAJA_NUM, SUBTOTAL, DESCUENTOS) "
    "values(0, :IdF, :IdAr, :Cant, :Pru, :descuen, :rec, :Iva, :Imp, :FEC, :COD, :PROV, :PRUR, :ARZ, :COST, "
    ":IB1, :PIVA, :CAJ, :SUB, :BONIF)");

// The where clause also asks for the sale, so a row key that belongs to another sale changes
// nothing.
const QString kUpdateDetalle = QStringLiteral(
    "update Detalle set idArt = :IdAr, cantidad = :Cant, prun = :Pru, descuen = :descuen, recargo = :rec, "
    "iva = :Iva, interno = :Imp, FECHA = :FEC, CODFAB = :COD, NOMBREPRO = :PROV, PRUN_REDONDEADO = :PRUR, "
    "ARTZIP = :ARZ, COSTO = :COST, VALOR_IB = :IB1, PIVA = :PIVA, CAJA_NUM = :CAJ, SUBTOTAL = :SUB, "
    "DESCUENTOS = :BONIF where ID = :ID and idFac = :IdF");

// Sets the 19 parameters the two statements share. The update has one more, :ID, which the caller
// must set itself before exec.
void bindDetalle(db::Query& det, int idFac, const DetalleRow& d)
{
    det.setParam("IdF", idFac);
    det.setParam("IdAr", d.IDART);
    det.setParam("Cant", d.CANTIDAD);
    det.setParam("Pru", d.PRUN);
    det.setParam("descuen", d.DESCUEN);
    det.setParam("rec", d.RECARGO);
    det.setParam("Iva", d.IVA);
    det.setParam("Imp", d.INTERNO);
    det.setParam("FEC", d.FECHA);
    det.setParam("COD", d.CODFAB);
    det.setParam("PROV", d.NOMBREPRO);
    det.setParam("PRUR", d.PRUN_REDONDEADO);
    det.setParam("ARZ", d.ARTZIP);
    det.setParam("COST", d.COSTO);
    det.setParam("IB1", d.VALOR_IB);
    det.setParam("PIVA", d.PIVA);
    det.setParam("CAJ", d.CAJA_NUM);
    det.setParam("SUB", d.SUBTOTAL);
    det.setParam("BONIF", d.DESCUENTOS);
}

} // namespace store
