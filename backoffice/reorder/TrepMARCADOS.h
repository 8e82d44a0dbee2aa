#pragma once
// "Orden de compras - Pedido" of the marked articles: the company heading, today's date, one line per
// listed article (quantity, code, description, supplier). The every-supplier layout prints the supplier
// column; the one-supplier layout prints the supplier's name in the title instead.

#include "report/Report.h"

#include <memory>

namespace db {
class Transaction;
}

namespace data {
class Dataset;
}

namespace backoffice {

class TrepMARCADOS : public report::Report {
    Q_OBJECT
public:
    explicit TrepMARCADOS(QObject* parent = nullptr);
    ~TrepMARCADOS() override;

    // Copies the rows the list shows and the company's row, and sets the layout.
    void fill(db::Transaction& transaction, const data::Dataset& list, bool oneSupplier);

    report::Label* QRLProveedor = nullptr;   // "Proveedor:"
    report::Label* QRLNombrePro = nullptr;   // the first listed article's supplier
    report::Label* QRLProveedorCol = nullptr; // "PROVEEDOR" column head
    report::Field* QRDBNombrePro = nullptr;  // the supplier column

private:
    std::unique_ptr<report::MemoryDataSource> lines_;
    std::unique_ptr<report::MemoryDataSource> company_;
};

} // namespace backoffice
