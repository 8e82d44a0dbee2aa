#pragma once
// Barcode labels and "AVERY" shelf labels: Letter, two columns; per article its description, its
// price, a barcode of its code and "Cod:" with the code. Barcode labels show the barcode and hide the
// price; shelf labels the other way round.

#include "report/Report.h"

namespace backoffice {

class TQRStock00 : public report::Report {
    Q_OBJECT
public:
    explicit TQRStock00(QObject* parent = nullptr);

    void setBarcodeLabels(bool barcode); // true: barcode in front, price hidden
    void setSymbology(report::Symbology symbology);

    report::Field* QRDBText1 = nullptr; // ARTICULO
    report::Field* QRDBText2 = nullptr; // PRUN
    report::Barcode* QRBarcode = nullptr;
    report::Label* QRLabel1 = nullptr;  // "Cod:"
    report::Field* QRDBText3 = nullptr; // CODFAB
};

} // namespace backoffice
