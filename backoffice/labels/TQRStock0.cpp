/*
 * Lays out the A4 shelf labels as one detail band repeated in three columns, with the texts bound
 * to article fields by name and the logo picture left for the caller to fill.
 */
#include "TQRStock0.h"

namespace backoffice {

using namespace report;

TQRStock0::TQRStock0(QObject* parent) : Report(parent)
{
    setObjectName(QStringLiteral("QRStock0"));
    setPageSizeMm({210, 297});
    setMarginsMm({10, 5, 5, 10});
    setColumns(3);
    // The margins leave 195 by 282 mm: columns of 65 mm and six rows of 47, so 18 labels to a
    // sheet.
    Band& detail = addBand(BandType::Detail, 47);
    QRImage1 = &detail.add<Picture>(QStringLiteral("QRImage1"), QRectF(2, 1, 30, 12));
    QRImage1->setStretch(true);
    QRDBText1 = &detail.add<Field>(QStringLiteral("QRDBText1"), QRectF(2, 14, 61, 9), QString(), QStringLiteral("ARTICULO"));
    QRDBText1->setFont(QFont(QString(), 10));
    QRDBText2 = &detail.add<Field>(QStringLiteral("QRDBText2"), QRectF(2, 23, 61, 16), QString(), QStringLiteral("PRUN"),
        Format::number(2));
    QRDBText2->setFont(QFont(QString(), 36));
    QRDBText2->setAlignment(Qt::AlignCenter);
    QRDBText2->setColor(Qt::black);
    QRDBText3 = &detail.add<Field>(QStringLiteral("QRDBText3"), QRectF(2, 40, 61, 5), QString(), QStringLiteral("CODFAB"));
    QRDBText3->setFont(QFont(QString(), 10));
}

} // namespace backoffice
