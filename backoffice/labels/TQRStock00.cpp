/*
 * Lays out one Letter label that serves two purposes: setBarcodeLabels() shows either the barcode
 * or the price, while description and code stay. The caller sets that mode and the symbology
 * before printing.
 */
#include "TQRStock00.h"

namespace backoffice {

using namespace report;

TQRStock00::TQRStock00(QObject* parent) : Report(parent)
{
    setObjectName(QStringLiteral("QRStock00"));
    setPageSizeMm({215.9, 279.4});
    setMarginsMm({10, 7.9, 6.2, 10.6});
    setColumns(2, 4.8);
    const QFont small(QString(), 8);
    // Six rows of 43 mm take 258 mm of the printable height, which makes 12 labels in two columns;
    // a much taller band would lose a row.
    Band& detail = addBand(BandType::Detail, 43);
    QRDBText1 = &detail.add<Field>(QStringLiteral("QRDBText1"), QRectF(2, 1, 93, 5), QString(), QStringLiteral("ARTICULO"));
    QRDBText1->setFont(small);
    QRDBText2 = &detail.add<Field>(QStringLiteral("QRDBText2"), QRectF(2, 8, 93, 28), QString(), QStringLiteral("PRUN"),
        Format::number(2));
    QRDBText2->setFont(QFont(QString(), 36));
    QRDBText2->setAlignment(Qt::AlignCenter);
    QRBarcode = &detail.add<Barcode>(QStringLiteral("QRBarcode"), QRectF(8, 7, 87, 30), QString(), QStringLiteral("CODFAB"));
    QRBarcode->setModuleWidth(0.2);
    QRBarcode->setSymbology(Symbology::Ean13);
    QRBarcode->setFont(small);
    QRLabel1 = &detail.add<Label>(QStringLiteral("QRLabel1"), QRectF(2, 38, 10, 4), QStringLiteral("Cod:"));
    QRLabel1->setFont(small);
    QRDBText3 = &detail.add<Field>(QStringLiteral("QRDBText3"), QRectF(12, 38, 60, 4), QString(), QStringLiteral("CODFAB"));
    QRDBText3->setFont(small);
    setBarcodeLabels(true);
}

// Price and barcode overlap, at 8 to 36 and 7 to 37 mm down the band, so exactly one of them may
// be visible.
void TQRStock00::setBarcodeLabels(bool barcode)
{
    QRBarcode->setVisible(barcode);
    QRDBText2->setVisible(!barcode);
}

void TQRStock00::setSymbology(Symbology symbology)
{
    QRBarcode->setSymbology(symbology);
}

} // namespace backoffice
