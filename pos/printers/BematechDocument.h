#pragma once
// Printer kind 4: the Bematech library. Each call's return code is kept in RetornoBematech; a code that
// is not OK comes back as its text.

#include "printers/FiscalDocument.h"

namespace printers {

class BematechDocument : public FiscalDocument {
public:
    using FiscalDocument::FiscalDocument;

    void openTicket(const std::function<void()>& startSale) override;
    QString item(const QString& letra, const DocumentItem& item) override;
    QString returnItem(const QString& letra, const ReturnItem& item) override;
    std::optional<QString> cancelLastItem() override;
    std::optional<QString> cancelItem(const QString& number) override;
    PrintOutcome payCashAndClose(const SaleClose& c) override;
    PrintOutcome closeTotal(const SaleClose& c) override;
    PrintOutcome payByMeansAndClose(const SaleClose& c, const MeansPayment& pago) override;
    QString cancel(const QString& letra, double total) override;
    void shiftReport() override;
    void dayReport(const QDateTime& now) override;

private:
    PrintOutcome closeReduced(const QString& means, const QString& text);
};

} // namespace printers
