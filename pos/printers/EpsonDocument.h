/*
 * Maps the sale, payment and closing steps onto a printer family whose control lives outside the
 * class, in a program-wide holder. A step that builds its own document object can therefore carry
 * on with the ticket or invoice that an earlier step opened.
 */
#pragma once
// Printer kind 1: the Epson object of the open document (see EpsonObject).

#include "printers/FiscalDocument.h"

namespace fiscal {
class EpsonControl;
}

namespace printers {

class EpsonDocument : public FiscalDocument {
public:
    EpsonDocument(const PrinterSwitches& switches, std::function<void()> pause)
        : FiscalDocument(switches), pause_(std::move(pause))
    {
    }

    void openTicket(const std::function<void()>& startSale) override;
    void prepareInvoice(const std::function<void()>& clearSale) override;
    void openInvoice(const DocumentBuyer& buyer) override;
    QString item(const QString& letra, const DocumentItem& item) override;
    QString returnItem(const QString& letra, const ReturnItem& item) override;
    bool adjustment(const QString& letra, const DocumentAdjustment& a) override;
    PrintOutcome payCashAndClose(const SaleClose& c) override;
    PrintOutcome closeTotal(const SaleClose& c) override;
    PrintOutcome payByMeansAndClose(const SaleClose& c, const MeansPayment& pago) override;
    QString cancel(const QString& letra, double total) override;
    void drawer() override;
    void shiftReport() override;
    void dayReport(const QDateTime& now) override;
    // False tells the caller that this printer has no cash report of its own; the base would
    // answer true.
    bool cashReport(const QStringList&) override { return false; }

private:
    PrintOutcome close(const QString& letra, double monto, bool pago);
    fiscal::EpsonControl& newForClosing();

    // Empty when built by forClosings(), so it must be tested before a call: an empty
    // std::function throws std::bad_function_call.
    std::function<void()> pause_;
};

} // namespace printers
