/*
 * Lays out and fills the printed daily sales report: a line per article row, then the sums of
 * sales, cost and profit. The constructor builds the bands once and leaves the value labels of the
 * summary without text. prepareFor binds the query and writes title and sums into those labels by
 * name, so it has to run before a preview. The sums come from the caller; nothing here adds up the
 * rows.
 */
#include "TQRStock3.h"

#include "report/Format.h"

namespace backoffice {

TQRStock3::TQRStock3(QObject* parent)
    : QueryReport(parent)
{
    setObjectName(QStringLiteral("QRStock3"));
    setTitle(QStringLiteral("VENTAS DIARIAS"));
    report::Band& title = addBand(report::BandType::Title, 14);
    label(title, QStringLiteral("QRLabelTitulo"), 0, 0, 190, QStringLiteral("VENTAS DIARIAS"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label(title, QStringLiteral("QRLabel1"), 130, 7, 15, QStringLiteral("FECHA:"));
    title.add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(145, 7, 40, 5), report::SysData::Kind::Date);

    report::Band& heads = addBand(report::BandType::ColumnHeader, 6);
    // Captions and x pair up by index, and each x repeats the left edge of a detail field below,
    // such as 104 for COSTO and COSTO_TOTAL. Moving a column means changing both places.
    const char* captions[] = {"DESCRIPCION", "CANTIDAD", "IMPORTE", "COSTO", "IVA", "I.B", "RUBRO"};
    const double x[] = {0, 62, 82, 104, 126, 144, 160};
    for (int i = 0; i < 7; ++i)
        label(heads, QStringLiteral("QRHead%1").arg(i), x[i], 0, 20, QString::fromLatin1(captions[i]));

    report::Band& detail = addBand(report::BandType::Detail, 5);
    field(detail, QStringLiteral("ARTZIP"), 0, 0, 60);
    amount(detail, QStringLiteral("CANT"), 62, 0, 18);
    amount(detail, QStringLiteral("IMPORTE"), 82, 0, 20);
    amount(detail, QStringLiteral("COSTO_TOTAL"), 104, 0, 20);
    amount(detail, QStringLiteral("IVA"), 126, 0, 16);
    amount(detail, QStringLiteral("INTERNO"), 144, 0, 14);
    field(detail, QStringLiteral("RUBRO"), 160, 0, 30);

    report::Band& summary = addBand(report::BandType::Summary, 32);
    const char* names[] = {"TOTAL VTA.", "COSTO TOTAL", "UTILIDADES", "IVA TOTAL", "I.B TOTAL"};
    const char* values[] = {"QRTotalVta", "QRCosto", "QRUtilidad", "QRIva", "QRIb"};
    // Row i starts at 2 + 6 * i, so the fifth starts at 26, within the band's 32. A sixth row
    // would need a higher band.
    for (int i = 0; i < 5; ++i) {
        label(summary, QStringLiteral("QRSum%1").arg(i), 100, 2 + 6 * i, 40, QString::fromLatin1(names[i]));
        label(summary, QString::fromLatin1(values[i]), 140, 2 + 6 * i, 40).setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void TQRStock3::prepareFor(db::Transaction& transaction, const DailySalesFilter& filter, const DailySalesTotals& t)
{
    // The SQL text and its parameters have to come from the same filter, so that the placeholders
    // match the bound values.
    setQuery(transaction, DailySales::sql(filter), DailySales::params(filter));
    const bool all = !filter.category.has_value();
    const QString title = all ? QStringLiteral("VENTAS DIARIAS TOTAL") : QStringLiteral("VENTAS DIARIAS POR RUBRO");
    setTitle(title);
    label(QStringLiteral("QRLabelTitulo"))->setText(title);
    label(QStringLiteral("QRTotalVta"))->setText(report::formatNumber(t.sales, 2));
    label(QStringLiteral("QRCosto"))->setText(report::formatNumber(t.cost, 2));
    label(QStringLiteral("QRUtilidad"))->setText(report::formatNumber(t.profit(), 2));
    label(QStringLiteral("QRIva"))->setText(all ? report::formatNumber(t.vat, 2) : QStringLiteral("0"));
    label(QStringLiteral("QRIb"))->setText(all ? report::formatNumber(t.internalTax, 2) : QStringLiteral("0"));
    // QRSum3 and QRSum4 are the captions of the IVA and I.B rows, numbered by the constructor's
    // loop. Setting visibility both ways brings them back when a run by category is followed by
    // one for all articles.
    for (const QString& name : {QStringLiteral("QRSum3"), QStringLiteral("QRSum4"), QStringLiteral("QRIva"), QStringLiteral("QRIb")})
        element(name)->setVisible(all);
}

} // namespace backoffice
