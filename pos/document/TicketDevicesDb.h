#pragma once
// The non-fiscal ticket read from the sale screen's transaction, printed on the default printer, and
// the drawer kick to `pcom`.

#include "document/SaleServices.h"

class QPrinter;

namespace db {
class Transaction;
}

namespace document {

class TicketDevicesDb : public TicketDevices {
public:
    // `printer`: where the ticket goes; the default printer when none.
    explicit TicketDevicesDb(db::Transaction& transaction, QPrinter* printer = nullptr)
        : tr_(transaction), printer_(printer) {}

    report::Result printTicket(int facturaId) override;
    std::optional<int> lastSaleOfTill(int ncaja) override;
    report::Result kickDrawer(const QString& pcom) override;

private:
    db::Transaction& tr_;
    QPrinter* printer_;
};

} // namespace document
