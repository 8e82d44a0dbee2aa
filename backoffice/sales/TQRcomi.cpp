/*
 * Lays out and fills the printed report of one seller's day: a header block per sale, its lines
 * below, and three day figures at the end. The constructor fixes the layout and leaves the seller
 * and the figures without text. prepareFor supplies the rows and writes those labels, so it comes
 * before printing. The figures arrive already computed in SellerDayTotals and are not summed from
 * the printed rows.
 */
#include "TQRcomi.h"

#include "report/Format.h"

namespace backoffice {

TQRcomi::TQRcomi(QObject* parent)
    : QueryReport(parent)
{
    setObjectName(QStringLiteral("QRcomi"));
    setTitle(QStringLiteral("TOTALES DIARIOS  DE VENTAS POR VENDEDOR"));
    report::Band& title = addBand(report::BandType::Title, 20);
    label(title, QStringLiteral("QRLabel1"), 0, 0, 190, QStringLiteral("TOTALES DIARIOS  DE VENTAS POR VENDEDOR"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label(title, QStringLiteral("QRLabel2"), 0, 8, 45, QStringLiteral("CODIGO DE VENDEDOR:"));
    label(title, QStringLiteral("QRVendedor"), 45, 8, 40);
    label(title, QStringLiteral("QRLabel3"), 120, 8, 20, QStringLiteral("FECHA:"));
    title.add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(140, 8, 40, 5), report::SysData::Kind::Date);

    // A new header starts when ID changes, so the rows of one sale have to come together; a sale
    // split among others would print its header twice.
    report::Group& sale = addGroup(QStringLiteral("ID"));
    sale.header.setHeight(13);
    label(sale.header, QStringLiteral("QRLabel4"), 0, 1, 28, QStringLiteral("Nº DE TICKET"));
    field(sale.header, QStringLiteral("NRO"), 28, 1, 40);
    label(sale.header, QStringLiteral("QRLabel5"), 110, 1, 20, QStringLiteral("TOTAL:"));
    amount(sale.header, QStringLiteral("TOTAL"), 130, 1, 30);
    // The column heads sit in the sale's header at y 7 and so repeat for each sale. Their x values
    // match the left edges of the detail fields, such as 110 for Precio and PRUN. The texts hold
    // accented letters, hence fromUtf8.
    const char* heads[] = {"Código", "Descripción", "Precio", "Cantidad", "Subtotal"};
    const double x[] = {0, 30, 110, 135, 160};
    for (int i = 0; i < 5; ++i)
        label(sale.header, QStringLiteral("QRHead%1").arg(i), x[i], 7, 25, QString::fromUtf8(heads[i]));

    report::Band& detail = addBand(report::BandType::Detail, 5);
    field(detail, QStringLiteral("CODFAB"), 0, 0, 28);
    field(detail, QStringLiteral("ARTZIP"), 30, 0, 78);
    amount(detail, QStringLiteral("PRUN"), 110, 0, 22);
    amount(detail, QStringLiteral("CANTIDAD"), 135, 0, 22);
    amount(detail, QStringLiteral("SUBTOTAL"), 160, 0, 28);

    report::Band& summary = addBand(report::BandType::Summary, 20);
    label(summary, QStringLiteral("QRLabel6"), 90, 2, 60, QStringLiteral("TOTAL A CTA. CORRIENTE:"));
    label(summary, QStringLiteral("QRCtaCte"), 150, 2, 38).setAlignment(Qt::AlignRight | Qt::AlignTop);
    label(summary, QStringLiteral("QRLabel7"), 90, 8, 60, QStringLiteral("TOTAL VTA. CONTADO"));
    label(summary, QStringLiteral("QRContado"), 150, 8, 38).setAlignment(Qt::AlignRight | Qt::AlignTop);
    label(summary, QStringLiteral("QRLabel8"), 90, 14, 60, QStringLiteral("TOTAL DIARIO"));
    label(summary, QStringLiteral("QRDiario"), 150, 14, 38).setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// Labels are found by the names given in the constructor, so renaming one there means renaming it
// here. All of them are written on each call, which leaves nothing of an earlier seller behind.
void TQRcomi::prepareFor(db::Transaction& transaction, const QDate& day, const QString& seller,
                         const SellerDayTotals& totals, bool detailed)
{
    setQuery(transaction, SellerDay::reportSql(), SellerDay::params(day, seller));
    label(QStringLiteral("QRVendedor"))->setText(seller.trimmed());
    label(QStringLiteral("QRCtaCte"))->setText(report::formatNumber(totals.currentAccount, 2));
    label(QStringLiteral("QRContado"))->setText(report::formatNumber(totals.cash, 2));
    label(QStringLiteral("QRDiario"))->setText(report::formatNumber(totals.day(), 2));
    // Set on each call and not only when false, so that a run with headers only does not leave the
    // lines switched off for the next one.
    band(report::BandType::Detail)->setEnabled(detailed);
}

} // namespace backoffice
