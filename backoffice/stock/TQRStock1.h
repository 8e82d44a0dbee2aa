#pragma once
// "LISTA DE PRECIOS": the price list over the articles a price-list window chose, with its price,
// cost and valued-stock columns switched on or off; it can also be saved as text with "/" between
// the columns.

#include "DatasetRows.h"
#include "report/Report.h"

namespace backoffice {

struct PriceListColumns {
    bool list1 = false;
    bool list2 = false;
    bool list3 = false;
    bool cost = false;
    bool valued = false;   // the heading of the valued stock
    int codeFontSize = 0;  // 0 keeps the report's size
};

class TQRStock1 : public report::Report {
    Q_OBJECT
public:
    TQRStock1(data::Dataset& articles, data::Dataset& company, QObject* parent = nullptr);

    // The setting stays until the next call.
    void applyColumns(const PriceListColumns& columns);

    report::Label* QRLabel2 = nullptr;  // "Lista 1"
    report::Label* QRLabel4 = nullptr;  // "Lista 2"
    report::Label* QRLabel5 = nullptr;  // "Lista 3"
    report::Label* QRLabel6 = nullptr;  // "STOCK Valorizado"
    report::Label* QRLabel7 = nullptr;  // "COSTO"
    report::Label* QRLabel8 = nullptr;  // "TOTAL_STOCK"
    report::Field* QRDBText2 = nullptr; // PRUN
    report::Field* QRDBText3 = nullptr; // CODFAB
    report::Field* QRDBText4 = nullptr; // PRUN2
    report::Field* QRDBText5 = nullptr; // PRUN3
    report::Field* QRDBText6 = nullptr; // COSTO
    report::Field* QRDBText7 = nullptr; // STOCK
    report::Label* QRLabelTotal = nullptr;
    report::Expression* QRExpr2 = nullptr; // the sum of COSTO x STOCK

private:
    DatasetRows articles_;
    DatasetRows company_;
};

} // namespace backoffice
