#pragma once
// The printer side of the sale steps: what the open document's printer gets when a sale is opened, paid
// and totalled, and what the screen shows of it. The printer family answers through FiscalDocument;
// Ostrak and Epson calls raise fiscal::FiscalError, which the steps catch.

#include "document/BuyerData.h"
#include "document/DocumentOptions.h"
#include "sale/SaleState.h"

#include "printers/FiscalDocument.h"

#include <QString>

#include <memory>

namespace document {

using PrinterOutcome = printers::PrintOutcome;

class DocumentPrinter {
public:
    DocumentPrinter(sale::SaleState& screen, DocumentOptions& options) : s_(screen), o_(options) {}

    // After the login: the Ostrak printer on its port, anything left open cancelled.
    void start();
    // F12: nothing is sent while the Ostrak printer already holds a fiscal document.
    void openTicket();
    // F10, before the buyer window: the sale emptied on every kind.
    void prepareInvoice();
    // The buyer window's "Factura A" and "Factura B" on the printer.
    void openInvoice(const BuyerData& buyer);
    // F1: the quote on the printer where quotes print there; false when they do not.
    bool openQuote();
    // The delivery note on the printer; false where the printer has none.
    bool openDeliveryNote();

    // Enter in the cash field and F9. A failure leaves the document open on the printer.
    PrinterOutcome closeWithCash(double efectivo, double total);
    PrinterOutcome closeTotal(double total);
    // The current-account dialog's close: the sale charged to the customer's account.
    PrinterOutcome closeOnAccount(double total);
    // The payment-means window's close, its surcharge already on the document.
    PrinterOutcome closeWithMeans(const printers::MeansPayment& pago, double total);

    void openFiscalDrawer(); // the drawer menu entry on the Ostrak and Epson kinds

    // The document of the current switches (the kind may change between steps).
    std::unique_ptr<printers::FiscalDocument> document() const;
    // What the last operation of `doc` left for the status label.
    void showStatus(printers::FiscalDocument& doc);

private:
    printers::SaleClose closeData(double efectivo, double total) const;

    sale::SaleState& s_;
    DocumentOptions& o_;
};

} // namespace document
