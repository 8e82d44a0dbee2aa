#pragma once
// Returnable-bottle vouchers: one Letter page of eight framed voucher pictures, each with an EAN-13
// barcode of the article's code. No dataset: the code is set before the preview.

#include "report/Report.h"

#include <array>

namespace backoffice {

class TQR_env : public report::Report {
    Q_OBJECT
public:
    explicit TQR_env(QObject* parent = nullptr);

    void setCode(const QString& codfab);

    std::array<report::Picture*, 8> pictures{};
    std::array<report::Barcode*, 8> barcodes{};
};

} // namespace backoffice
