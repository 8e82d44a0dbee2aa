#pragma once
// The full-page offer poster: A4 landscape, "¡¡¡   OFERTA   !!!", the price, the description and the
// logo inside a frame around the page. It prints the offer window's article once.

#include "report/Report.h"

namespace backoffice {

class TQROfer1 : public report::Report {
    Q_OBJECT
public:
    explicit TQROfer1(QObject* parent = nullptr);

    void setArticle(const QString& articulo, double prun);
    // All four sides, width 15; `color` is the border colour (white when borders are not printed).
    void setFrameColor(const QColor& color);

    report::Band* page = nullptr;
    report::Label* QRLabel1 = nullptr; // "¡¡¡   OFERTA   !!!"
    report::Label* QRPrecio = nullptr;
    report::Label* QRArticulo = nullptr;
    report::Picture* QRImage1 = nullptr;
};

// The posters' frame: all four sides, width 15 in screen pixels (96 to the inch), in `color`.
report::Frame posterFrame(const QColor& color);

} // namespace backoffice
