#pragma once
// Printer kind 2 with the plain ticket printer: no fiscal document; the sale's ticket is printed after
// it is stored (TQR1), and a cancelled sale prints its voucher here.

#include "printers/FiscalDocument.h"

namespace printers {

class PlainTicketDocument : public FiscalDocument {
public:
    using FiscalDocument::FiscalDocument;

    QString cancel(const QString& letra, double total) override;
    // Nothing printed now; with immediate printing the line keeps the buyer for the ticket.
    bool returnReadsBuyer() const override { return sw_.CheckIMP; }
    // The ticket is printed from the stored lines, adjustment lines among them: nothing to send now.
    bool adjustment(const QString&, const DocumentAdjustment&) override { return true; }

    // The voucher of a cancelled sale, with `renglones` + 1 blank lines after it.
    static QStringList cancelledVoucher(int renglones);
};

} // namespace printers
