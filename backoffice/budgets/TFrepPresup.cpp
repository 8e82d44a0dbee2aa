/*
 * Lays out a printed budget in four bands: a title with company and customer, column headings, one
 * detail row per budget line, and a summary. The constructor does all the work: it wraps three
 * datasets held by Tdm as row sources, registers them, then places labels and fields that look
 * their columns up by name. It opens no dataset and works out no total, so whoever creates it must
 * have the queries on the wanted budget and must fill the two summary labels before the preview.
 */
#include "TFrepPresup.h"

#include "Tdm.h"

namespace backoffice {

using namespace report;

TFrepPresup::TFrepPresup(Tdm& dm, QObject* parent)
    : Report(parent), lines_(*dm.qmdet), budget_(*dm.Qmfac), company_(*dm.IBTEmpre)
{
    setObjectName(QStringLiteral("QRep1"));
    setTitle(QStringLiteral("PRESUPUESTO/RECIBO"));
    // The budget lines drive the detail band, while company and customer are added as named
    // sources. The names in e and m are the keys that the title fields below pass to reach their
    // rows, so both uses must stay the same.
    setDetailSource(&lines_);
    const QString e = QStringLiteral("EMPRESAS");
    const QString m = QStringLiteral("MINIFAC");
    addSource(e, &company_);
    addSource(m, &budget_);

    // Rectangles are x, y, width and height inside the band. The lowest row here starts at 39 and
    // is 5 high, so it ends at 44, within the band's 50.
    Band& title = addBand(BandType::Title, 50);
    title.add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 2, 80, 8), QStringLiteral("PRESUPUESTO")).setFont(QFont(QString(), 14, QFont::Bold));
    title.add<Field>(QStringLiteral("QRDBText1"), QRectF(0, 11, 120, 5), e, QStringLiteral("NOMBRE"));
    title.add<Field>(QStringLiteral("QRDBText2"), QRectF(0, 16, 120, 5), e, QStringLiteral("DOMICILIO"));
    title.add<Label>(QStringLiteral("QRLabel2"), QRectF(0, 21, 10, 5), QStringLiteral("Tel:"));
    title.add<Field>(QStringLiteral("QRDBText3"), QRectF(10, 21, 60, 5), e, QStringLiteral("TELEFONOS"));
    title.add<Label>(QStringLiteral("QRLabel3"), QRectF(80, 21, 12, 5), QStringLiteral("CUIT:"));
    title.add<Field>(QStringLiteral("QRDBText4"), QRectF(92, 21, 40, 5), e, QStringLiteral("CUIT"));
    title.add<Field>(QStringLiteral("QRDBText5"), QRectF(0, 26, 70, 5), e, QStringLiteral("CIUDAD"));
    title.add<Label>(QStringLiteral("QRLabel4"), QRectF(80, 26, 10, 5), QStringLiteral("CP."));
    title.add<Field>(QStringLiteral("QRDBText6"), QRectF(90, 26, 30, 5), e, QStringLiteral("CODPOSTAL"));
    title.add<Label>(QStringLiteral("QRLabel5"), QRectF(0, 33, 12, 5), QStringLiteral("Sr.:"));
    title.add<Field>(QStringLiteral("QRDBText7"), QRectF(12, 33, 100, 5), m, QStringLiteral("NOMBRECLI"));
    title.add<Label>(QStringLiteral("QRLabel6"), QRectF(0, 39, 25, 5), QStringLiteral("CUIT / DNI:"));
    title.add<Field>(QStringLiteral("QRDBText8"), QRectF(25, 39, 60, 5), m, QStringLiteral("DOCCLI"));
    title.add<SysData>(QStringLiteral("QRSysData1"), QRectF(130, 33, 60, 5), SysData::Kind::Date, QStringLiteral("FECHA: "));

    Band& heads = addBand(BandType::ColumnHeader, 7);
    heads.add<Label>(QStringLiteral("QRLabel7"), QRectF(0, 1, 100, 5), QStringLiteral("Descripción"));
    heads.add<Label>(QStringLiteral("QRLabel8"), QRectF(100, 1, 25, 5), QStringLiteral("Cantidad"));
    heads.add<Label>(QStringLiteral("QRLabel9"), QRectF(125, 1, 35, 5), QStringLiteral("Precio Unitario"));
    heads.add<Label>(QStringLiteral("QRLabel10"), QRectF(160, 1, 30, 5), QStringLiteral("Total"));

    // Columns share their x and width with the headings above: 0+100=100, 100+25=125, 125+35=160,
    // and the last ends at 190. Moving one means moving its heading too, and the summary labels at
    // 125 and 160.
    Band& detail = addBand(BandType::Detail, 5);
    detail.add<Field>(QStringLiteral("QRDBText9"), QRectF(0, 0, 100, 5), QString(), QStringLiteral("ARTICULO"));
    detail.add<Field>(QStringLiteral("QRDBText10"), QRectF(100, 0, 25, 5), QString(), QStringLiteral("CANTIDAD"), Format::number(2));
    detail.add<Field>(QStringLiteral("QRDBText11"), QRectF(125, 0, 35, 5), QString(), QStringLiteral("PRUN"), Format::number(2));
    detail.add<Field>(QStringLiteral("QRExpr1"), QRectF(160, 0, 30, 5), QString(), QStringLiteral("SUBTOTAL"), Format::number(2));

    Band& summary = addBand(BandType::Summary, 14);
    summary.add<Label>(QStringLiteral("QRLabel11"), QRectF(125, 1, 35, 5), QStringLiteral("Subtotal"));
    // Created without text and kept in a public pointer, as is the total below, so that the caller
    // can write the amount once it knows which budget is printed.
    QRLabelSubtotal = &summary.add<Label>(QStringLiteral("QRLabelSubtotal"), QRectF(160, 1, 30, 5));
    summary.add<Label>(QStringLiteral("QRLabel12"), QRectF(125, 7, 35, 5), QStringLiteral("TOTAL"));
    QRLabelTotal = &summary.add<Label>(QStringLiteral("QRLabelTotal"), QRectF(160, 7, 30, 5));
}

} // namespace backoffice
