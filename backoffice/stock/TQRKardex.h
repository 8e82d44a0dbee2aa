#pragma once
// "Kardex ": the movements of one article as the kardex window found them; standard preview.

#include "DatasetRows.h"
#include "report/Report.h"

namespace backoffice {

class TQRKardex : public report::Report {
    Q_OBJECT
public:
    explicit TQRKardex(data::Dataset& movements, QObject* parent = nullptr);

    report::Label* QRLcod = nullptr;
    report::Label* QRLdescrip = nullptr;

private:
    DatasetRows movements_;
};

} // namespace backoffice
