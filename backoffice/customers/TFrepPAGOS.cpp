/*
 * Lays out the payment summary once, in the constructor, and fills it with data on each call of
 * fill(). Two in-memory sources stand between the database and the bands: one holds the payment
 * lines and drives the detail band, the other holds the company row for the heading. fill() copies
 * into them and sets four labels directly, so it must run before the report is produced. Fields
 * find their data by source and column name, which therefore have to match the names given to the
 * sources.
 */
#include "TFrepPAGOS.h"

#include "data/Dataset.h"
#include "db/Database.h"
#include "report/Format.h"

namespace backoffice {

namespace {
const QString kCompany = QStringLiteral("EMPRESAS");
// The order matters: the same list defines the columns of the in-memory source and the select list
// in fill(), where values are copied by position. A column added here reaches both.
const QStringList kCompanyColumns = {QStringLiteral("NOMBRE"), QStringLiteral("DOMICILIO"), QStringLiteral("TELEFONOS"),
                                     QStringLiteral("CUIT"), QStringLiteral("CIUDAD"), QStringLiteral("CODPOSTAL")};

// Labels print their text as it is, so amounts shown in them are formatted here, with the two
// decimals that the PAGO field of the detail band also uses.
QString money(double value)
{
    return report::formatNumber(value, 2);
}
} // namespace

TFrepPAGOS::TFrepPAGOS(QObject* parent)
    : report::Report(parent)
    , lines_(std::make_unique<report::MemoryDataSource>(QStringList{QStringLiteral("PAGO"), QStringLiteral("FECHA")}))
    , company_(std::make_unique<report::MemoryDataSource>(kCompanyColumns))
{
    setObjectName(QStringLiteral("FrepPAGOS"));
    setTitle(QStringLiteral("RESUMEN DE PAGOS"));
    // The report gets plain pointers; the sources stay owned by the unique_ptr members.
    setDetailSource(lines_.get());
    addSource(kCompany, company_.get());

    // Elements are placed by hand within the band's height of 62: the column headings, the lowest
    // ones, start at 55 and are 5 high, so they end at 60. Anything placed lower needs a taller
    // band.
    report::Band& title = addBand(report::BandType::Title, 62);
    QFont big = font();
    big.setBold(true);
    big.setPointSize(14);
    title.add<report::Field>(QStringLiteral("QRDBNombre"), QRectF(0, 0, 120, 7), kCompany, QStringLiteral("NOMBRE")).setFont(big);
    title.add<report::Field>(QStringLiteral("QRDBDomicilio"), QRectF(0, 8, 120, 5), kCompany, QStringLiteral("DOMICILIO"));
    title.add<report::Label>(QStringLiteral("QRLTel"), QRectF(0, 13, 10, 5), QStringLiteral("Tel:"));
    title.add<report::Field>(QStringLiteral("QRDBTelefonos"), QRectF(10, 13, 50, 5), kCompany, QStringLiteral("TELEFONOS"));
    title.add<report::Label>(QStringLiteral("QRLCuit"), QRectF(62, 13, 12, 5), QStringLiteral("CUIT:"));
    title.add<report::Field>(QStringLiteral("QRDBCuit"), QRectF(74, 13, 50, 5), kCompany, QStringLiteral("CUIT"));
    title.add<report::Field>(QStringLiteral("QRDBCiudad"), QRectF(0, 18, 60, 5), kCompany, QStringLiteral("CIUDAD"));
    title.add<report::Label>(QStringLiteral("QRLCP"), QRectF(62, 18, 10, 5), QStringLiteral("CP:"));
    title.add<report::Field>(QStringLiteral("QRDBCodPostal"), QRectF(72, 18, 30, 5), kCompany, QStringLiteral("CODPOSTAL"));
    title.add<report::Label>(QStringLiteral("QRLTitulo"), QRectF(0, 26, 0, 7), QStringLiteral("RESUMEN DE PAGOS"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.element(QStringLiteral("QRLTitulo"))->setFont(big);
    title.add<report::Label>(QStringLiteral("QRLFecha"), QRectF(130, 34, 16, 5), QStringLiteral("FECHA:"));
    title.add<report::SysData>(QStringLiteral("QRSysFecha"), QRectF(146, 34, 40, 5), report::SysData::Kind::Date);
    title.add<report::Label>(QStringLiteral("QRLClienteTit"), QRectF(0, 40, 20, 5), QStringLiteral("CLIENTE"));
    // The address is kept because fill() sets this text for each customer; the same goes for the
    // other three label members.
    QRLcliente = &title.add<report::Label>(QStringLiteral("QRLcliente"), QRectF(22, 40, 120, 5));
    title.add<report::Label>(QStringLiteral("QRLFacturaTit"), QRectF(0, 46, 28, 5), QStringLiteral("Nº FACTURA:"));
    QRLfactura = &title.add<report::Label>(QStringLiteral("QRLfactura"), QRectF(30, 46, 40, 5));
    title.add<report::Label>(QStringLiteral("QRLImporte"), QRectF(0, 55, 40, 5), QStringLiteral("IMPORTE"));
    title.add<report::Label>(QStringLiteral("QRLFechaPago"), QRectF(50, 55, 40, 5), QStringLiteral("FECHA PAGO"));

    report::Band& detail = addBand(report::BandType::Detail, 6);
    // The empty source name goes with the detail source set above, whose columns are PAGO and
    // FECHA.
    detail.add<report::Field>(QStringLiteral("QRDBPago"), QRectF(0, 0, 40, 5), QString(), QStringLiteral("PAGO"),
                              report::Format::number(2)).setAlignment(Qt::AlignRight | Qt::AlignTop);
    detail.add<report::Field>(QStringLiteral("QRDBFecha"), QRectF(50, 0, 40, 5), QString(), QStringLiteral("FECHA"),
                              report::Format::date());

    report::Band& summary = addBand(report::BandType::Summary, 14);
    summary.add<report::Label>(QStringLiteral("QRLPagosTit"), QRectF(0, 1, 20, 5), QStringLiteral("PAGOS"));
    QRLpagos = &summary.add<report::Label>(QStringLiteral("QRLpagos"), QRectF(20, 1, 40, 5));
    summary.add<report::Label>(QStringLiteral("QRLSaldoTit"), QRectF(0, 7, 20, 5), QStringLiteral("SALDO"));
    QRLsaldo = &summary.add<report::Label>(QStringLiteral("QRLsaldo"), QRectF(20, 7, 40, 5));
}

TFrepPAGOS::~TFrepPAGOS() = default;

// Both sources are cleared before they are refilled, so calling this again for another customer
// leaves nothing of the previous one.
void TFrepPAGOS::fill(db::Transaction& transaction, const QString& customer, const data::Dataset& payments, double balance)
{
    lines_->clear();
    double paid = 0;
    // An inactive dataset gives no lines and a total of 0, and its record count is not asked for.
    for (int r = 0; payments.active() && r < payments.recordCount(); ++r) {
        const QVariant amount = payments.valueAt(r, QStringLiteral("PAGO"));
        // A null amount counts as 0 but still gets its line: 100.50, null and 50 print three lines
        // and a total of 150.50.
        paid += amount.toDouble();
        lines_->addRow({amount, payments.valueAt(r, QStringLiteral("FECHA"))});
    }
    company_->clear();
    // Ordering by ID makes "first 1" pick the same row each time. With an empty table the company
    // source stays empty after the clear above.
    db::Query q(transaction, QStringLiteral("select first 1 %1 from EMPRESAS order by ID").arg(kCompanyColumns.join(u',')));
    q.exec();
    if (q.next()) {
        QVariantList row;
        for (int i = 0; i < kCompanyColumns.size(); ++i)
            row << q.value(i);
        company_->addRow(row);
    }
    QRLcliente->setText(customer);
    // asString() takes no row number, unlike valueAt() in the loop, so one invoice number heads
    // all the lines; without payments it is blank.
    QRLfactura->setText(payments.active() && !payments.isEmpty() ? payments.asString(QStringLiteral("NUM_DOC_APAGAR")) : QString());
    QRLpagos->setText(money(paid));
    // The balance is the caller's figure and is not derived from the lines just added.
    QRLsaldo->setText(money(balance));
}

} // namespace backoffice
