#pragma once
// The non-fiscal ticket of a till without a fiscal printer: the company, the lines of one stored sale,
// its discount and total, the ticket's footer lines. Printed straight to the default printer.

#include "report/Report.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Transaction;
}

namespace printers {

// The layout alone, over any two sources: `QDET` rows with ARTZIP, CANTIDAD, PRUN_REDONDEADO,
// DESCUEN, TOTAL, DESCUENTO and NRO, and the company row `tempre` (EMPRESAS).
class TQR1 : public report::Report {
    Q_OBJECT
public:
    static constexpr const char* kCompany = "tempre";

    explicit TQR1(QObject* parent = nullptr);
    void setData(report::DataSource* qdet, report::DataSource* tempre);
};

// TQR1 over the database: the sale is chosen by its key, never as "the latest sale", so a till prints
// what it stored itself even while other tills store theirs.
class NonFiscalTicket {
public:
    explicit NonFiscalTicket(db::Transaction& transaction);
    ~NonFiscalTicket();

    // The pages of the ticket of sale `facturaId`. Throws db::DbError.
    const report::PageSet& prepare(int facturaId);
    // Prints the ticket on the default printer (a PDF when there is none), or on `printer`. A database
    // error comes back as a failure.
    report::Result print(int facturaId, QPrinter* printer = nullptr);

    // The last sale stored by till `ncaja` (FACTURAS.IDCA), for a reprint before this run stored any.
    static std::optional<int> lastSaleOfTill(db::Transaction& transaction, int ncaja);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace printers
