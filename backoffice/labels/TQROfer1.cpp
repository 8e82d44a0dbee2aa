/*
 * Lays out the full-page offer poster as one title band with fixed places for logo, heading, price
 * and description. The layout is built once; before each preview the caller replaces the article,
 * picture and frame colour.
 */
#include "TQROfer1.h"

#include "report/Format.h"

namespace backoffice {

using namespace report;

Frame posterFrame(const QColor& color)
{
    // 15 * 25.4 / 96 gives a line about 3.97 mm wide.
    Frame frame = Frame::all(Qt::SolidLine, 15 * 25.4 / 96);
    frame.color = color;
    return frame;
}

TQROfer1::TQROfer1(QObject* parent) : Report(parent)
{
    setObjectName(QStringLiteral("QROfer1"));
    setPageSizeMm({297, 210});
    setMarginsMm({10, 10, 10, 10});
    // 190 is the page height of 210 less the 10 mm margins above and below, so the band and its
    // frame fill the printable height.
    page = &addBand(BandType::Title, 190);
    QRImage1 = &page->add<Picture>(QStringLiteral("QRImage1"), QRectF(8, 8, 60, 30));
    QRImage1->setStretch(true);
    QRLabel1 = &page->add<Label>(QStringLiteral("QRLabel1"), QRectF(0, 40, 0, 34), QStringLiteral("¡¡¡   OFERTA   !!!"));
    QRLabel1->setFont(QFont(QString(), 72));
    QRLabel1->setAlignment(Qt::AlignCenter);
    QRPrecio = &page->add<Label>(QStringLiteral("QRPrecio"), QRectF(0, 80, 0, 40));
    QRPrecio->setFont(QFont(QString(), 72));
    QRPrecio->setAlignment(Qt::AlignCenter);
    QRArticulo = &page->add<Label>(QStringLiteral("QRArticulo"), QRectF(8, 130, 261, 40));
    QRArticulo->setFont(QFont(QString(), 24));
    QRArticulo->setAlignment(Qt::AlignCenter);
    setFrameColor(Qt::white);
}

void TQROfer1::setArticle(const QString& articulo, double prun)
{
    QRArticulo->setText(articulo);
    QRPrecio->setText(formatNumber(prun, 2));
}

void TQROfer1::setFrameColor(const QColor& color)
{
    page->setFrame(posterFrame(color));
}

} // namespace backoffice
