#pragma once
// "RESUMEN DE PAGOS": the company heading, the customer, one line per payment shown in the payments
// grid, and a summary of the total of those lines and the account's balance.

#include "report/Report.h"

#include <memory>

namespace db {
class Transaction;
}

namespace data {
class Dataset;
}

namespace backoffice {

class TFrepPAGOS : public report::Report {
    Q_OBJECT
public:
    explicit TFrepPAGOS(QObject* parent = nullptr);
    ~TFrepPAGOS() override;

    // Copies the payments the dataset shows, the company's first row and the labels' texts; the
    // total printed under "PAGOS" is the sum of the lines copied.
    void fill(db::Transaction& transaction, const QString& customer, const data::Dataset& payments, double balance);

    report::Label* QRLcliente = nullptr;
    report::Label* QRLfactura = nullptr;
    report::Label* QRLpagos = nullptr;
    report::Label* QRLsaldo = nullptr;

private:
    std::unique_ptr<report::MemoryDataSource> lines_;
    std::unique_ptr<report::MemoryDataSource> company_;
};

} // namespace backoffice
