#pragma once
// The non-fiscal ticket read from the sale screen's transaction, printed on the default printer, and
// the drawer kick to `pcom`.

#include "document/SaleServices.h"

#include <functional>

class QPrinter;

namespace connection {
class HostDatabase;
}
namespace db {
class Transaction;
}

namespace document {

class TicketDevicesDb : public TicketDevices {
public:
    // The transaction is asked for at each use: the sale screen's changes after a reconnection.
    // `printer`: where the ticket goes; the default printer when none.
    explicit TicketDevicesDb(std::function<db::Transaction&()> transaction, QPrinter* printer = nullptr)
        : tr_(std::move(transaction)), printer_(printer) {}

    report::Result printTicket(int facturaId) override;
    std::optional<int> lastSaleOfTill(int ncaja) override;
    report::Result kickDrawer(const QString& pcom) override;

private:
    std::function<db::Transaction&()> tr_;
    QPrinter* printer_;
};

// The sale screen's connection DB as the steps' session: connected and in a transaction on demand.
class HostSession : public SaleSession {
public:
    explicit HostSession(connection::HostDatabase& db) : db_(db) {}
    void ensureTransaction() override;
    void commit() override;

private:
    connection::HostDatabase& db_;
};

} // namespace document
