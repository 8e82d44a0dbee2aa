/*
 * Serves the sale steps from the database and the printers: tickets and the last sale are read on
 * the transaction fetched at each call, and the session opens or commits on demand.
 */
#include "document/TicketDevicesDb.h"

#include "connection/HostDatabase.h"
#include "printers/PlainTextPrinter.h"
#include "printers/TQR1.h"

namespace document {

report::Result TicketDevicesDb::printTicket(int facturaId)
{
    printers::NonFiscalTicket ticket(tr_());
    return ticket.print(facturaId, printer_);
}

std::optional<int> TicketDevicesDb::lastSaleOfTill(int ncaja)
{
    return printers::NonFiscalTicket::lastSaleOfTill(tr_(), ncaja);
}

report::Result TicketDevicesDb::kickDrawer(const QString& pcom) { return printers::kickDrawer(pcom); }

void HostSession::ensureTransaction()
{
    if (!db_.connected())
        db_.connect();
    db_.startTransaction();
}

void HostSession::commit()
{
    // Without a connection or an open transaction the call does nothing.
    if (db_.connected() && db_.inTransaction())
        db_.transaction().commit();
}

} // namespace document
