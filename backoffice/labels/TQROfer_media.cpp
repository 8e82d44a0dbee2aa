/*
 * Lays out the third-page offer poster as one framed title band whose article, frame colour and
 * title font are replaced from outside. It shares posterFrame() with the full-page poster, so a
 * new line width there changes both.
 */
#include "TQROfer_media.h"

#include "TQROfer1.h"
#include "report/Format.h"

namespace backoffice {

using namespace report;

TQROfer_media::TQROfer_media(QObject* parent) : Report(parent)
{
    setObjectName(QStringLiteral("QROfer_media"));
    setTitle(QStringLiteral("oferta"));
    setPageSizeMm({209.9, 73.2});
    setMarginsMm({5, 10, 10, 5});
    // 73.2 less margins of 10 and 5 mm leaves 58.2, the whole printable height.
    page = &addBand(BandType::Title, 58.2);
    QRLabel1 = &page->add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 3, 0, 16), QStringLiteral("¡¡¡ OFERTA !!!"));
    QRLabel1->setAlignment(Qt::AlignCenter);
    // 36 pt holds until another font is set; QRLabel1 must already exist here.
    setTitleFont(QFont(QString(), 36));
    QRArtzip = &page->add<Label>(QStringLiteral("QRArtzip"), QRectF(6, 21, 183, 10));
    QRArtzip->setFont(QFont(QString(), 18));
    QRArtzip->setAlignment(Qt::AlignCenter);
    QRPrecio = &page->add<Label>(QStringLiteral("QRPrecio"), QRectF(0, 34, 0, 20));
    QRPrecio->setFont(QFont(QString(), 36));
    QRPrecio->setAlignment(Qt::AlignCenter);
    setFrameColor(Qt::white);
}

void TQROfer_media::setArticle(const QString& artzip, double prun)
{
    QRArtzip->setText(artzip);
    QRPrecio->setText(formatNumber(prun, 2));
}

void TQROfer_media::setFrameColor(const QColor& color)
{
    page->setFrame(posterFrame(color));
}

void TQROfer_media::setTitleFont(const QFont& font)
{
    QRLabel1->setFont(font);
}

} // namespace backoffice
