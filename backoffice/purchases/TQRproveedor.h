#pragma once
// "LISTADO DE PROVEEDORES": one line per supplier of the supplier query, in its order.

#include "report/Report.h"

#include <memory>

namespace db {
class Transaction;
}

namespace backoffice {

class TQRproveedor : public report::Report {
    Q_OBJECT
public:
    explicit TQRproveedor(QObject* parent = nullptr);
    ~TQRproveedor() override;
    // The suppliers the statement reads, copied for the print.
    void fill(db::Transaction& transaction, const QString& sql);

private:
    std::unique_ptr<report::MemoryDataSource> rows_;
};

} // namespace backoffice
