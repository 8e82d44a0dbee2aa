#pragma once
// "INFORME DE PROVEEDOR": one supplier's purchase lines in a period, under a heading per invoice.

#include "report/Report.h"

#include <QDate>

#include <memory>

namespace db {
class Transaction;
}

namespace backoffice {

class TQRinfoprov : public report::Report {
    Q_OBJECT
public:
    explicit TQRinfoprov(QObject* parent = nullptr);
    ~TQRinfoprov() override;
    // The lines of the supplier's invoices dated from `from` to `to`, by date, invoice and line, so each
    // invoice's lines come together under its heading.
    void fill(db::Transaction& transaction, const QDate& from, const QDate& to, qint64 supplierId);

private:
    std::unique_ptr<report::MemoryDataSource> lines_;
    report::Label* supplier_ = nullptr;
};

} // namespace backoffice
