/*
 * Records a shift closing as a row of Facturas inside the transaction it is given. A savepoint is
 * set before any work, so a failure can take back this row alone. On success the whole transaction
 * is committed, including whatever the caller had pending in it, and a new one is started so that
 * the caller can go on using it. Database errors are passed on to the caller, which shows them.
 */
#include "closing/ShiftClosingRow.h"

#include "schema/ValueCodes.h"

namespace closing {

namespace {
const QString kSavepoint = QStringLiteral("CIERRE_X");
}

int writeShiftClosingRow(db::Transaction& tr, const ShiftClosingRow& row)
{
    tr.start();
    tr.savepoint(kSavepoint);
    try {
        qint64 highest = 0;
        {
            // The inner block ends this query before the insert begins. The result is used for NRO
            // only: with a highest ID of 120 the row gets "120", and in an empty table "0".
            db::Query q(tr, QStringLiteral("select max(id) as ID from Facturas"));
            q.exec();
            if (q.next())
                highest = q.asInt(QStringLiteral("ID")); // NULL in an empty table: the first row still goes in
        }
        // The id is sent as 0 and the row's real ID is read back through the returning clause, so
        // it must not be worked out from the highest ID above.
        db::Query q(tr, QStringLiteral(
            "insert into Facturas(id, Idcli, Idca, nro, Fpago, fecha, ncupon, tarjeta, ncuotas, TOTAL, NETO, IVA, "
            "NTALON, PENDIENTE, VENDEDOR, DESCUENTO, RECARGO, TURNO, ZONACLI, COMPRADOR, CUIT, MEDIO, hora_turno) "
            "values(0, :idc, :idcaj, :nr, :fpago, :fech, :ncupon, :tarjeta, :ncuotas, :TOT, :Net, :IV, :TA, :PE, "
            ":VE, :DES, :REC, :TUR, :ZO, :COMP, :CUI, :MED, :HT) returning ID"));
        q.setParam(QStringLiteral("idc"), codes::customer::ShiftClosing);
        q.setParam(QStringLiteral("idcaj"), row.caja);
        q.setParam(QStringLiteral("nr"), QString::number(highest));
        q.setParam(QStringLiteral("fpago"), QString::fromUtf8(codes::payment::ShiftClosingText));
        q.setParam(QStringLiteral("fech"), row.fecha);
        q.setParam(QStringLiteral("ncupon"), QString::fromUtf8(codes::document::ShiftClosing));
        // An empty QVariant stores NULL, not an empty text.
        q.setParam(QStringLiteral("tarjeta"), QVariant());
        q.setParam(QStringLiteral("ncuotas"), codes::MarkedPaidInstalments);
        q.setParam(QStringLiteral("TOT"), row.total);
        q.setParam(QStringLiteral("Net"), 0.0);
        q.setParam(QStringLiteral("IV"), 0.0);
        q.setParam(QStringLiteral("TA"), QString::fromUtf8(codes::pending::NoTalon));
        q.setParam(QStringLiteral("PE"), codes::pending::Completed);
        q.setParam(QStringLiteral("VE"), row.vendedor);
        q.setParam(QStringLiteral("DES"), 0.0);
        q.setParam(QStringLiteral("REC"), 0.0);
        q.setParam(QStringLiteral("TUR"), row.turno);
        q.setParam(QStringLiteral("ZO"), 0);
        q.setParam(QStringLiteral("COMP"), QStringLiteral("CIERRE"));
        q.setParam(QStringLiteral("CUI"), QStringLiteral("0"));
        q.setParam(QStringLiteral("MED"), codes::payment::Cash);
        q.setParam(QStringLiteral("HT"), row.hora);
        q.exec();
        // The ID has to be fetched before the commit. It is 0 if the insert returns no row.
        const int id = q.next() ? int(q.asInt(QStringLiteral("ID"))) : 0;
        tr.commit();
        tr.start();
        return id;
    } catch (const db::DbError&) {
        // Only the closing row is taken back: fund rows posted but not committed stay for the next commit.
        try {
            tr.rollbackToSavepoint(kSavepoint);
            // Rolling back to a savepoint leaves it in place, so it is released as well. A second
            // error in this cleanup is swallowed so that the throw below passes on the first one,
            // which tells what went wrong.
            tr.releaseSavepoint(kSavepoint);
        } catch (const db::DbError&) {
        }
        throw;
    }
}

} // namespace closing
