/*
 * Lays out a Letter page of eight equal bottle vouchers, each a picture above a barcode. The
 * barcodes start without text, so setCode() has to run before printing; it gives all eight the
 * same code.
 */
#include "TQR_env.h"

#include "LabelPictures.h"

#include <QImage>

namespace backoffice {

using namespace report;

TQR_env::TQR_env(QObject* parent) : Report(parent)
{
    setObjectName(QStringLiteral("QR_env"));
    setPageSizeMm({215.9, 279.4});
    setMarginsMm({10, 10, 10, 10});
    // Two columns of four vouchers over the page.
    constexpr double width = 95.9 - 2, height = 64.8 - 2;
    Band& title = addBand(BandType::Title, 259.4);
    initLabelPictures();
    const QImage voucher(voucherPicturePath());
    for (int i = 0; i < 8; ++i) {
        // Even indexes go left and odd ones right, two to a row. For i = 5, x is 99.9 and y is 2 *
        // 64.8 = 129.6 mm.
        const double x = (i % 2) * (width + 2 + 4);
        const double y = (i / 2) * (height + 2);
        Picture& picture = title.add<Picture>(QStringLiteral("QRImage%1").arg(i + 1), QRectF(x, y, width, height - 34));
        picture.setImage(voucher);
        picture.setStretch(true);
        picture.setFrame(Frame::all(Qt::SolidLine, 0.3));
        // Of the 62.8 mm height the picture takes 28.8; the barcode runs from 30.8 to 60.8, clear
        // of the picture.
        Barcode& barcode = title.add<Barcode>(QStringLiteral("QRBarcode%1").arg(i + 1), QRectF(x, y + height - 32, width, 30),
            QString(), QString());
        barcode.setSymbology(Symbology::Ean13);
        barcode.setModuleWidth(0.3);
        barcode.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        pictures[size_t(i)] = &picture;
        barcodes[size_t(i)] = &barcode;
    }
}

void TQR_env::setCode(const QString& codfab)
{
    for (Barcode* barcode : barcodes)
        barcode->setText(codfab);
}

} // namespace backoffice
