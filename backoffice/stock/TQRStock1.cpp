/*
 * Lays out the price list with all its possible columns at fixed places and then shows or hides
 * them on request. The constructor creates heads, fields and the closing total; applyColumns
 * switches them according to the choices of the dialog, which calls it before each preview.
 * Article rows come from one dataset and the company name from another, registered as EMPRESAS.
 * The article dataset must also offer VALORIZADO, which the dialog adds as a computed field.
 */
#include "TQRStock1.h"

#include "report/PageSet.h"

namespace backoffice {

using namespace report;

// The column widths add up to the full line: 62, 28, three times 17, 16, 15 and 18 make 190.
// Widening one means taking the room from another.
TQRStock1::TQRStock1(data::Dataset& articles, data::Dataset& company, QObject* parent)
    : Report(parent), articles_(articles), company_(company)
{
    setObjectName(QStringLiteral("QRStock1"));
    setTitle(QStringLiteral("LISTA DE PRECIOS"));
    setDetailSource(&articles_);
    addSource(QStringLiteral("EMPRESAS"), &company_);
    addExportFormat(textExportFormat(QStringLiteral("/")));

    Band& title = addBand(BandType::Title, 18);
    title.add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 2, 100, 8), QStringLiteral("LISTA DE PRECIOS"))
        .setFont(QFont(QString(), 14, QFont::Bold));
    title.add<Field>(QStringLiteral("QRDBText8"), QRectF(0, 11, 120, 6), QStringLiteral("EMPRESAS"), QStringLiteral("NOMBRE"));
    title.add<SysData>(QStringLiteral("QRSysData1"), QRectF(130, 4, 60, 6), SysData::Kind::Date, QStringLiteral("FECHA: "));

    Band& heads = addBand(BandType::ColumnHeader, 7);
    heads.add<Label>(QStringLiteral("QRLabel3"), QRectF(0, 1, 62, 5), QStringLiteral("DESCRIPCION"));
    heads.add<Label>(QStringLiteral("QRLabel9"), QRectF(62, 1, 28, 5), QStringLiteral("COD. FAB"));
    // The heads that get a member are those changed later, either in applyColumns or by the
    // smaller font below.
    QRLabel2 = &heads.add<Label>(QStringLiteral("QRLabel2"), QRectF(90, 1, 17, 5), QStringLiteral("Lista 1"));
    QRLabel4 = &heads.add<Label>(QStringLiteral("QRLabel4"), QRectF(107, 1, 17, 5), QStringLiteral("Lista 2"));
    QRLabel5 = &heads.add<Label>(QStringLiteral("QRLabel5"), QRectF(124, 1, 17, 5), QStringLiteral("Lista 3"));
    QRLabel7 = &heads.add<Label>(QStringLiteral("QRLabel7"), QRectF(141, 1, 16, 5), QStringLiteral("COSTO"));
    QRLabel8 = &heads.add<Label>(QStringLiteral("QRLabel8"), QRectF(157, 1, 15, 5), QStringLiteral("TOTAL_STOCK"));
    QRLabel6 = &heads.add<Label>(QStringLiteral("QRLabel6"), QRectF(172, 1, 18, 5), QStringLiteral("STOCK Valorizado"));
    // These two captions are long for columns 15 and 18 wide, so they get a smaller font than the
    // other heads.
    for (Label* l : {QRLabel8, QRLabel6})
        l->setFont(QFont(QString(), 6));

    Band& detail = addBand(BandType::Detail, 5);
    detail.add<Field>(QStringLiteral("QRDBText1"), QRectF(0, 0, 62, 5), QString(), QStringLiteral("ARTICULO"));
    // Kept in a member for its font and not its visibility: applyColumns can resize the factory
    // code but does not hide it.
    QRDBText3 = &detail.add<Field>(QStringLiteral("QRDBText3"), QRectF(62, 0, 28, 5), QString(), QStringLiteral("CODFAB"));
    QRDBText2 = &detail.add<Field>(QStringLiteral("QRDBText2"), QRectF(90, 0, 17, 5), QString(), QStringLiteral("PRUN"), Format::number(2));
    QRDBText4 = &detail.add<Field>(QStringLiteral("QRDBText4"), QRectF(107, 0, 17, 5), QString(), QStringLiteral("PRUN2"), Format::number(2));
    QRDBText5 = &detail.add<Field>(QStringLiteral("QRDBText5"), QRectF(124, 0, 17, 5), QString(), QStringLiteral("PRUN3"), Format::number(2));
    QRDBText6 = &detail.add<Field>(QStringLiteral("QRDBText6"), QRectF(141, 0, 16, 5), QString(), QStringLiteral("COSTO"), Format::number(2));
    QRDBText7 = &detail.add<Field>(QStringLiteral("QRDBText7"), QRectF(157, 0, 15, 5), QString(), QStringLiteral("STOCK"), Format::number(2));
    detail.add<Field>(QStringLiteral("QRDBText9"), QRectF(172, 0, 18, 5), QString(), QStringLiteral("VALORIZADO"), Format::number(2));

    Band& summary = addBand(BandType::Summary, 8);
    QRLabelTotal = &summary.add<Label>(QStringLiteral("QRLabel10"), QRectF(80, 1, 80, 5),
                                       QStringLiteral("VALOR TOTAL DEL STOCK VALORIZADO:"));
    // Adds up VALORIZADO over the rows, so articles worth 10.00 and 6.00 give 16.00. applyColumns
    // handles it together with its caption.
    QRExpr2 = &summary.add<Expression>(QStringLiteral("QRExpr2"), QRectF(160, 1, 30, 5), Expression::Function::Sum,
                                       QStringLiteral("VALORIZADO"));
}

// Only visibility and one font change here; positions stay as the constructor set them. With just
// list 3 chosen, its prices still start at 124, and the places of lists 1 and 2, from 90 on, are
// not given to other columns.
void TQRStock1::applyColumns(const PriceListColumns& c)
{
    QRDBText7->setVisible(true);
    QRLabel8->setVisible(true);
    QRLabelTotal->setVisible(false);
    QRExpr2->setVisible(false);
    // Each list switches its head and its field with the same flag, so that no caption stands over
    // an empty column and no price goes without one.
    QRLabel2->setVisible(c.list1);
    QRDBText2->setVisible(c.list1);
    QRLabel4->setVisible(c.list2);
    QRDBText4->setVisible(c.list2);
    QRLabel5->setVisible(c.list3);
    QRDBText5->setVisible(c.list3);
    QRLabel6->setVisible(c.valued);
    QRLabel7->setVisible(c.cost);
    QRDBText6->setVisible(c.cost);
    // 0 means that no size was chosen and leaves the font alone; QFont needs a point size above 0.
    if (c.codeFontSize > 0)
        QRDBText3->setFont(QFont(QString(), c.codeFontSize));
}

} // namespace backoffice
