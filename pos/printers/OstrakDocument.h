/*
 * Declares the Ostrak family's answers to the common document operations. It adds no data members:
 * the switches and the pending status text come from the base, and the control is fetched from the
 * printer provider when needed. An object can thus be made for a single step, as long as its
 * switches outlive it.
 */
#pragma once
// Printer kinds 0, 3 and 5: the Ostrak control.

#include "printers/FiscalDocument.h"

namespace fiscal {
class TOSTRAK;
}

namespace printers {

class OstrakDocument : public FiscalDocument {
public:
    using FiscalDocument::FiscalDocument;

    void start() override;
    void openTicket(const std::function<void()>& startSale) override;
    void prepareInvoice(const std::function<void()>& clearSale) override;
    void openInvoice(const DocumentBuyer& buyer) override;
    // Callers should ask this before openQuote(), which does not check the switch itself.
    bool printsQuotes() const override { return sw_.CHK_IMP_PRESUP; }
    void openQuote() override;
    bool openDeliveryNote() override;
    QString item(const QString& letra, const DocumentItem& item) override;
    bool generalAdjustment(const QString& text, double amount, bool discount) override;
    QString returnItem(const QString& letra, const ReturnItem& item) override;
    bool returnReadsBuyer() const override { return true; }
    bool adjustment(const QString& letra, const DocumentAdjustment& a) override;
    PrintOutcome payCashAndClose(const SaleClose& c) override;
    PrintOutcome closeTotal(const SaleClose& c) override;
    PrintOutcome closeOnAccount(const SaleClose& c) override;
    PrintOutcome payByMeansAndClose(const SaleClose& c, const MeansPayment& pago) override;
    QString cancel(const QString& letra, double total) override;
    QString cancelLeftOpen() override;
    void nonFiscalLines(const QStringList& lines) override;
    bool slip(const QStringList& lines) override;
    void drawer() override;
    void shiftReport() override;
    void dayReport(const QDateTime& now) override;
    bool cashReport(const QStringList& lines) override;

private:
    // Const although it hands out a modifiable control, because the control is not part of this
    // object.
    fiscal::TOSTRAK& ostrak() const;
    void itemProperties();
    // Call it only after the document is closed, so that a drawer failure cannot leave the sale
    // open.
    void drawerAfterSale(double total);
    bool documentOpen();
    void closeQuote(const QString& labTotal);
    void closeOther(const QString& letra, const QString& labTotal); // delivery note or quote
    bool closesHere() const; // the OT-2 version 2 has no closings of its own
};

} // namespace printers
