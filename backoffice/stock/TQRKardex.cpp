/*
 * Lays out the printed kardex: a title with the article's code and description, one row of column
 * heads, and a line per movement. The rows come from the dataset given to the constructor, which
 * the kardex window has filled beforehand. The two article labels start without text, and the
 * window sets them before it asks for the preview.
 */
#include "TQRKardex.h"

namespace backoffice {

using namespace report;

TQRKardex::TQRKardex(data::Dataset& movements, QObject* parent) : Report(parent), movements_(movements)
{
    setObjectName(QStringLiteral("QRKardex"));
    setTitle(QStringLiteral("Kardex "));
    setDetailSource(&movements_);
    Band& title = addBand(BandType::Title, 24);
    title.add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 2, 60, 8), QStringLiteral("Kardex ")).setFont(QFont(QString(), 14, QFont::Bold));
    title.add<SysData>(QStringLiteral("QRSysData1"), QRectF(110, 4, 80, 6), SysData::Kind::Date, QStringLiteral("Fecha de Emisión: "));
    title.add<Label>(QStringLiteral("QRLabel2"), QRectF(0, 12, 35, 5), QStringLiteral("Código Producto:"));
    // Kept in a member because the text changes with each print; the fixed captions around it need
    // no pointer.
    QRLcod = &title.add<Label>(QStringLiteral("QRLcod"), QRectF(35, 12, 60, 5));
    title.add<Label>(QStringLiteral("QRLabel3"), QRectF(0, 18, 35, 5), QStringLiteral("Detalle:"));
    QRLdescrip = &title.add<Label>(QStringLiteral("QRLdescrip"), QRectF(35, 18, 150, 5));

    // One group over every row: its header carries the column heads.
    Group& heads = addGroup([](const Row&) { return QVariant(1); });
    heads.header.setHeight(7);
    heads.header.add<Label>(QStringLiteral("QRLabel4"), QRectF(0, 1, 25, 5), QStringLiteral("Fecha"));
    heads.header.add<Label>(QStringLiteral("QRLabel5"), QRectF(25, 1, 95, 5), QStringLiteral("Concepto"));
    heads.header.add<Label>(QStringLiteral("QRLabel6"), QRectF(120, 1, 20, 5), QStringLiteral("Unidades"));
    heads.header.add<Label>(QStringLiteral("QRLabel7"), QRectF(140, 1, 25, 5), QStringLiteral("Precio"));
    heads.header.add<Label>(QStringLiteral("QRLabel8"), QRectF(165, 1, 25, 5), QStringLiteral("Costo"));

    // Each field repeats the left edge and width of its head above: Concepto and CONCEPTO both
    // start at 25 and are 95 wide, which leads to Unidades at 120. Move or widen a head and its
    // field together.
    Band& detail = addBand(BandType::Detail, 5);
    detail.add<Field>(QStringLiteral("QRDBText1"), QRectF(0, 0, 25, 5), QString(), QStringLiteral("FECHA"), Format::date(QStringLiteral("dd/MM/yyyy")));
    detail.add<Field>(QStringLiteral("QRDBText2"), QRectF(25, 0, 95, 5), QString(), QStringLiteral("CONCEPTO"));
    detail.add<Field>(QStringLiteral("QRDBText3"), QRectF(120, 0, 20, 5), QString(), QStringLiteral("UNIDADES"));
    detail.add<Field>(QStringLiteral("QRDBText4"), QRectF(140, 0, 25, 5), QString(), QStringLiteral("PRECIO"), Format::number(2));
    detail.add<Field>(QStringLiteral("QRDBText5"), QRectF(165, 0, 25, 5), QString(), QStringLiteral("COSTO"), Format::number(2));
}

} // namespace backoffice
