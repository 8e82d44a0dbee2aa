/*
 * Lays out the plain-printer slip once, in the constructor, and prints it on demand. Fields take
 * their text from the company row by column name, while the labels QRcaja, QRconcepto and
 * QRimporte start empty and must be filled by the caller before printOn(). The query behind the
 * fields lives only as long as one printOn() call, and the report is detached from it at the end.
 */
#include "cashfund/TQRRetiros.h"

#include "db/Database.h"
#include "report/QueryDataSource.h"

namespace cashfund {

using report::Field;
using report::Label;

TQRRetiros::TQRRetiros(QObject* parent) : report::Report(parent)
{
    setTitle(QStringLiteral("Retiro de caja"));
    setPageSizeMm({210, 297});
    setMarginsMm({15, 15, 15, 15});
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11);
    setFont(f);

    // The band prints once for each row of the detail source, and printOn() supplies at most one.
    // The lowest label ends at 115 + 6 = 121, within the height of 150.
    report::Band& d = addBand(report::BandType::Detail, 150);
    QFont title = f;
    title.setPointSizeF(14);
    title.setBold(true);
    // The last argument is the column read: the query in printOn() has to return each column named
    // in these fields.
    d.add<Field>(QStringLiteral("QRNOMBRE"), QRectF(0, 0, 0, 7), QString(), QStringLiteral("NOMBRE")).setFont(title);
    d.add<Label>(QStringLiteral("QRLDomicilio"), QRectF(0, 10, 25, 6), QStringLiteral("Domicilio:"));
    d.add<Field>(QStringLiteral("QRDOMICILIO"), QRectF(26, 10, 0, 6), QString(), QStringLiteral("DOMICILIO"));
    d.add<Label>(QStringLiteral("QRLLocalidad"), QRectF(0, 17, 25, 6), QStringLiteral("Localidad:"));
    d.add<Field>(QStringLiteral("QRCIUDAD"), QRectF(26, 17, 0, 6), QString(), QStringLiteral("CIUDAD"));
    d.add<Label>(QStringLiteral("QRLTel"), QRectF(0, 24, 12, 6), QStringLiteral("Tel:"));
    d.add<Field>(QStringLiteral("QRTELEFONOS"), QRectF(13, 24, 70, 6), QString(), QStringLiteral("TELEFONOS"));
    d.add<Label>(QStringLiteral("QRLCuit"), QRectF(90, 24, 20, 6), QStringLiteral("C.U.I.T:"));
    d.add<Field>(QStringLiteral("QRCUIT"), QRectF(111, 24, 0, 6), QString(), QStringLiteral("CUIT"));
    d.add<Field>(QStringLiteral("QROBS"), QRectF(0, 31, 0, 6), QString(), QStringLiteral("OBS"));
    d.add<Label>(QStringLiteral("QRLFecha"), QRectF(0, 42, 40, 6), QStringLiteral("Fecha / Hora: "));
    d.add<Label>(QStringLiteral("QRLCaja"), QRectF(110, 42, 25, 6), QStringLiteral("Caja Nº: "));
    // The header's accessors look up this label, QRconcepto and QRimporte by these names, so a
    // renamed one would no longer be found.
    d.add<Label>(QStringLiteral("QRcaja"), QRectF(136, 42, 0, 6));
    // The report's own date and time, not the momento of the Withdrawal that the fiscal slip
    // prints.
    d.add<report::SysData>(QStringLiteral("QRFechaHora"), QRectF(0, 49, 80, 6), report::SysData::Kind::DateTime);
    d.add<Label>(QStringLiteral("QRLConcepto"), QRectF(0, 60, 60, 6), QStringLiteral("Concepto / Importe:"));
    d.add<Label>(QStringLiteral("QRconcepto"), QRectF(0, 67, 0, 6));
    QFont amount = f;
    amount.setBold(true);
    d.add<Label>(QStringLiteral("QRimporte"), QRectF(0, 74, 0, 7)).setFont(amount);
    d.add<Label>(QStringLiteral("QRLFirma"), QRectF(0, 100, 0, 6), QStringLiteral("Firma:_____________________________ "));
    d.add<Label>(QStringLiteral("QRLAclaracion"), QRectF(0, 115, 0, 6), QStringLiteral("Aclaración:_________________________"));
}

report::Result TQRRetiros::printOn(db::Transaction& transaction, QPrinter* printer)
{
    try {
        // Started when needed but neither committed nor rolled back here; ending it is left to its
        // owner.
        if (!transaction.active())
            transaction.start();
        // The lowest ID, the same company row that ClosingQueries::company() reads.
        db::Query empresa(transaction, QStringLiteral("SELECT FIRST 1 * FROM EMPRESAS ORDER BY ID"));
        report::QueryDataSource source(empresa);
        setDetailSource(&source, QStringLiteral("tempre"));
        // The source and the query are locals, but the report outlives them. Declared last, this
        // guard is destroyed first, so the report lets go of the source while it still exists, on
        // a normal return and on an exception.
        const struct Detach {
            TQRRetiros& r;
            ~Detach() { r.setDetailSource(nullptr); }
        } detach{*this};
        return printer ? print(*printer) : print();
    } catch (const db::DbError& e) {
        // Only database errors become a failure here; other exceptions reach the caller.
        return report::Result::failure(QStringLiteral("No se pudieron leer los datos de la empresa: %1").arg(e.message()));
    }
}

} // namespace cashfund
