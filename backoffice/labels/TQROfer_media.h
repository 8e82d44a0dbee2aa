#pragma once
// The third-page offer poster, title "oferta": "¡¡¡ OFERTA !!!" in the font chosen in the offer window,
// the short description and the price, inside a frame.

#include "report/Report.h"

namespace backoffice {

class TQROfer_media : public report::Report {
    Q_OBJECT
public:
    explicit TQROfer_media(QObject* parent = nullptr);

    void setArticle(const QString& artzip, double prun);
    void setFrameColor(const QColor& color);
    void setTitleFont(const QFont& font);

    report::Band* page = nullptr;
    report::Label* QRLabel1 = nullptr; // "¡¡¡ OFERTA !!!"
    report::Label* QRArtzip = nullptr;
    report::Label* QRPrecio = nullptr;
};

} // namespace backoffice
