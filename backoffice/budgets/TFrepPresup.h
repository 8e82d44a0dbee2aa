#pragma once
// "PRESUPUESTO/RECIBO": the printed budget over dm.qmdet, with the company from EMPRESAS and the
// customer from dm.Qmfac. Created for each print and freed after its preview.

#include "DatasetRows.h"
#include "report/Report.h"

namespace backoffice {

class Tdm;

class TFrepPresup : public report::Report {
    Q_OBJECT
public:
    explicit TFrepPresup(Tdm& dm, QObject* parent = nullptr);

    report::Label* QRLabelSubtotal = nullptr;
    report::Label* QRLabelTotal = nullptr;

private:
    DatasetRows lines_;
    DatasetRows budget_;
    DatasetRows company_;
};

} // namespace backoffice
