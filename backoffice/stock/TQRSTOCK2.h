#pragma once
// "CATALOGO DE PRODUCTOS": per article its description, one chosen price, its code and its picture,
// under the company's data; shown in the engine's standard preview.

#include "DatasetRows.h"
#include "report/Report.h"

namespace backoffice {

class TQRSTOCK2 : public report::Report {
    Q_OBJECT
public:
    TQRSTOCK2(data::Dataset& articles, data::Dataset& company, QObject* parent = nullptr);

    // 0 COSTO, 1 PRUN, 2 PRUN2, 3 PRUN3: that column is printed, the other three hidden.
    void choosePrice(int index);

    report::Field* QRDBCosto = nullptr;
    report::Field* QRDBPrun = nullptr;
    report::Field* QRDBPrun2 = nullptr;
    report::Field* QRDBPrun3 = nullptr;
    report::Picture* QRDBImage1 = nullptr;

private:
    DatasetRows articles_;
    DatasetRows company_;
};

} // namespace backoffice
