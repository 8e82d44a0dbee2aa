#pragma once
// "LISTADO DE RUBROS": the data module's categories (by RUBRO), one line each with its name and number,
// under the title and today's date. Its first preview after start-up offers no printing; later ones do.

#include "DatasetRows.h"
#include "report/Report.h"

namespace backoffice {

class Tdm;

class TQRRubros : public report::Report {
    Q_OBJECT
public:
    explicit TQRRubros(Tdm& dm, QObject* parent = nullptr);

    int allowPrint() const { return allowPrint_; }
    // The categories as they are now, previewed in "Vista preliminar".
    void showCategories();

    report::Label* QRLabel1 = nullptr;  // "LISTADO DE RUBROS"
    report::Label* QRLabel2 = nullptr;  // "FECHA:"
    report::SysData* QRSysData1 = nullptr;
    report::Label* QRLabel3 = nullptr;  // "NOMBRE RUBRO"
    report::Label* QRLabel4 = nullptr;  // "NUMERO"
    report::Field* QRDBText1 = nullptr; // RUBRO
    report::Field* QRDBText2 = nullptr; // NRO

private:
    Tdm& dm_;
    DatasetRows rows_;
    int allowPrint_ = 0;
};

} // namespace backoffice
