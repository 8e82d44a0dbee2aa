#pragma once
// "Orden de compras - Pedido": one stored purchase order with its lines and the company's heading.

#include "report/Report.h"

#include <memory>

namespace db {
class Transaction;
}

namespace backoffice {

class TFreporden : public report::Report {
    Q_OBJECT
public:
    explicit TFreporden(QObject* parent = nullptr);
    ~TFreporden() override;
    // The order's lines (joined with their articles), its number and supplier, the company's row.
    void fill(db::Transaction& transaction, qint64 orderId);

private:
    std::unique_ptr<report::MemoryDataSource> lines_;
    std::unique_ptr<report::MemoryDataSource> order_;
    std::unique_ptr<report::MemoryDataSource> company_;
};

} // namespace backoffice
