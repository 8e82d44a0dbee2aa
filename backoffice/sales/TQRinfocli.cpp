/*
 * Lays out the printed report of one customer's purchases: a header block per ticket with buyer,
 * payment, number, date and total, and its article lines below. The constructor builds the whole
 * layout, and prepareFor only binds the query for a customer and two dates. There are no summary
 * labels to fill, so everything but the fixed captions and the print date comes from the rows.
 */
#include "TQRinfocli.h"

#include "CustomerPurchases.h"

namespace backoffice {

TQRinfocli::TQRinfocli(QObject* parent)
    : QueryReport(parent)
{
    setObjectName(QStringLiteral("QRinfocli"));
    setTitle(QStringLiteral("INFORME DE CLIENTE"));
    report::Band& title = addBand(report::BandType::Title, 10);
    label(title, QStringLiteral("QRLabel1"), 0, 0, 120, QStringLiteral("INFORME DE CLIENTE"));
    label(title, QStringLiteral("QRLabel2"), 130, 0, 15, QStringLiteral("FECHA:"));
    title.add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(145, 0, 40, 5), report::SysData::Kind::Date);

    // One header per ticket: the rows come by date and ticket.
    report::Group& ticket = addGroup(QStringLiteral("ID"));
    // The header's rows start at 1, 6, 11 and 15 and have to fit in these 19 units; a further row
    // needs a greater height.
    ticket.header.setHeight(19);
    label(ticket.header, QStringLiteral("QRLabel3"), 0, 1, 45, QStringLiteral("NOMBRE DEL CLIENTE:"));
    field(ticket.header, QStringLiteral("COMPRADOR"), 45, 1, 80);
    label(ticket.header, QStringLiteral("QRLabel4"), 0, 6, 35, QStringLiteral("FORMA DE PAGO:"));
    field(ticket.header, QStringLiteral("FPAGO"), 35, 6, 120);
    label(ticket.header, QStringLiteral("QRLabel5"), 0, 11, 28, QStringLiteral("Nº DE TICKET"));
    field(ticket.header, QStringLiteral("NRO"), 28, 11, 30);
    field(ticket.header, QStringLiteral("FECHA"), 60, 11, 25, report::Format::date());
    label(ticket.header, QStringLiteral("QRLabel6"), 110, 11, 20, QStringLiteral("TOTAL:"));
    amount(ticket.header, QStringLiteral("TOTAL"), 130, 11, 30);
    // The column heads repeat with each ticket, and their x values match the detail fields below:
    // 120 is both Precio and PRUN.
    const char* heads[] = {"Código", "Descripción", "Precio", "Cantidad"};
    const double x[] = {0, 30, 120, 150};
    for (int i = 0; i < 4; ++i)
        label(ticket.header, QStringLiteral("QRHead%1").arg(i), x[i], 15, 25, QString::fromUtf8(heads[i]));

    report::Band& detail = addBand(report::BandType::Detail, 5);
    field(detail, QStringLiteral("CODFAB"), 0, 0, 28);
    field(detail, QStringLiteral("ARTZIP"), 30, 0, 88);
    amount(detail, QStringLiteral("PRUN"), 120, 0, 25);
    amount(detail, QStringLiteral("CANTIDAD"), 150, 0, 25);
}

// Has to run before the report prints. A second call replaces the query, so one report object can
// serve one customer after another.
void TQRinfocli::prepareFor(db::Transaction& transaction, int customer, const QDate& from, const QDate& to)
{
    setQuery(transaction, CustomerPurchases::sql(), CustomerPurchases::params(customer, from, to));
}

} // namespace backoffice
