#pragma once
// "Plancha estandar A4" shelf labels: A4, three columns; per article the logo, its description, its
// price in black and its code.

#include "report/Report.h"

namespace backoffice {

class TQRStock0 : public report::Report {
    Q_OBJECT
public:
    explicit TQRStock0(QObject* parent = nullptr);

    report::Picture* QRImage1 = nullptr;
    report::Field* QRDBText1 = nullptr; // ARTICULO
    report::Field* QRDBText2 = nullptr; // PRUN
    report::Field* QRDBText3 = nullptr; // CODFAB
};

} // namespace backoffice
