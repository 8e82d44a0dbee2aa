/*
 * Builds the catalogue page from two datasets: the articles feed the detail rows, and the company
 * fills the title under the source name EMPRESAS. All four prices exist as fields in the same
 * spot, and choosePrice decides which one is seen. The caller picks the price before starting the
 * preview; otherwise the first sale list set by the constructor applies.
 */
#include "TQRSTOCK2.h"

namespace backoffice {

using namespace report;

TQRSTOCK2::TQRSTOCK2(data::Dataset& articles, data::Dataset& company, QObject* parent)
    : Report(parent), articles_(articles), company_(company)
{
    setObjectName(QStringLiteral("QRSTOCK2"));
    setTitle(QStringLiteral("CATALOGO DE PRODUCTOS"));
    setDetailSource(&articles_);
    addSource(QStringLiteral("EMPRESAS"), &company_);
    // The fields of the title name their source with this text, which has to equal the name
    // registered just above.
    const QString e = QStringLiteral("EMPRESAS");

    Band& title = addBand(BandType::Title, 34);
    title.add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 2, 120, 8), QStringLiteral("CATALOGO DE PRODUCTOS"))
        .setFont(QFont(QString(), 14, QFont::Bold));
    title.add<SysData>(QStringLiteral("QRSysData1"), QRectF(130, 4, 60, 6), SysData::Kind::Date, QStringLiteral("FECHA: "));
    title.add<Field>(QStringLiteral("QRDBText5"), QRectF(0, 11, 120, 5), e, QStringLiteral("NOMBRE"));
    title.add<Field>(QStringLiteral("QRDBText6"), QRectF(0, 16, 120, 5), e, QStringLiteral("DOMICILIO"));
    title.add<Field>(QStringLiteral("QRDBText7"), QRectF(0, 21, 80, 5), e, QStringLiteral("CIUDAD"));
    title.add<Label>(QStringLiteral("QRLabel6"), QRectF(80, 21, 10, 5), QStringLiteral("CP."));
    title.add<Field>(QStringLiteral("QRDBText8"), QRectF(90, 21, 30, 5), e, QStringLiteral("CODPOSTAL"));
    title.add<Label>(QStringLiteral("QRLabel7"), QRectF(0, 26, 10, 5), QStringLiteral("Tel:"));
    title.add<Field>(QStringLiteral("QRDBText9"), QRectF(10, 26, 60, 5), e, QStringLiteral("TELEFONOS"));
    title.add<Label>(QStringLiteral("QRLabel8"), QRectF(80, 26, 12, 5), QStringLiteral("CUIT:"));
    title.add<Field>(QStringLiteral("QRDBText10"), QRectF(92, 26, 40, 5), e, QStringLiteral("CUIT"));

    Band& heads = addBand(BandType::ColumnHeader, 7);
    heads.add<Label>(QStringLiteral("QRLabel2"), QRectF(0, 1, 80, 5), QStringLiteral("DESCRIPCION"));
    heads.add<Label>(QStringLiteral("QRLabel3"), QRectF(80, 1, 25, 5), QStringLiteral("PRECIO"));
    heads.add<Label>(QStringLiteral("QRLabel4"), QRectF(105, 1, 35, 5), QStringLiteral("COD. FAB"));
    heads.add<Label>(QStringLiteral("QRLabel5"), QRectF(140, 1, 50, 5), QStringLiteral("FOTO"));

    // The height is set by the picture: it starts at 1 and is 30 high, so it ends at 31 of 32. A
    // lower band would not hold it.
    Band& detail = addBand(BandType::Detail, 32);
    detail.add<Field>(QStringLiteral("QRDBText1"), QRectF(0, 2, 80, 5), QString(), QStringLiteral("ARTICULO"));
    // The four price fields share one rectangle, under the single PRECIO head. If two were visible
    // they would print over each other.
    QRDBCosto = &detail.add<Field>(QStringLiteral("QRDBCosto"), QRectF(80, 2, 25, 5), QString(), QStringLiteral("COSTO"), Format::number(2));
    QRDBPrun = &detail.add<Field>(QStringLiteral("QRDBPrun"), QRectF(80, 2, 25, 5), QString(), QStringLiteral("PRUN"), Format::number(2));
    QRDBPrun2 = &detail.add<Field>(QStringLiteral("QRDBPrun2"), QRectF(80, 2, 25, 5), QString(), QStringLiteral("PRUN2"), Format::number(2));
    QRDBPrun3 = &detail.add<Field>(QStringLiteral("QRDBPrun3"), QRectF(80, 2, 25, 5), QString(), QStringLiteral("PRUN3"), Format::number(2));
    detail.add<Field>(QStringLiteral("QRDBText3"), QRectF(105, 2, 35, 5), QString(), QStringLiteral("CODFAB"));
    QRDBImage1 = &detail.add<Picture>(QStringLiteral("QRDBImage1"), QRectF(140, 1, 45, 30));
    QRDBImage1->bindTo(QString(), QStringLiteral("IMAGEN"));
    // Makes the picture fill its 45 by 30 frame whatever its own size.
    QRDBImage1->setStretch(true);
    // Has to follow the creation of the four fields, whose pointers it uses.
    choosePrice(1);
}

// With index 2 only QRDBPrun2 stays visible. An index outside 0 to 3 matches no field and hides
// them all, leaving the price column blank.
void TQRSTOCK2::choosePrice(int index)
{
    // The order of this array is the meaning of the index, and the catalogue dialog numbers its
    // radio buttons to match.
    Field* fields[] = {QRDBCosto, QRDBPrun, QRDBPrun2, QRDBPrun3};
    for (int i = 0; i < 4; ++i)
        fields[i]->setVisible(i == index);
}

} // namespace backoffice
