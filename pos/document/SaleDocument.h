#pragma once
// Opening, totalling and closing a sale on the sale screen: the ticket (F12), the invoice (F10), the
// quote (F1, Ctrl+P), the cash field and the payment with change (Enter), the total (F9), the reprint of
// the non-fiscal ticket and the cash drawer, on every printer kind.
//
// A sale is closed only when its printer close went through and the writer did not fail: otherwise the
// cashier is told and the sale stays on screen, to be closed again or cancelled.

#include "document/BuyerData.h"
#include "document/DocumentOptions.h"
#include "document/DocumentPrinter.h"
#include "sale/SaleState.h"
#include "document/SaleServices.h"

#include <optional>

class QWidget;

namespace document {

struct SaleServices {
    SaleSession& session;
    SaleWriter& writer;
    TicketDevices& devices;
    QWidget* parent = nullptr; // of the message boxes
};

class SaleDocument {
public:
    SaleDocument(sale::SaleState& screen, DocumentOptions& options, SaleServices services);

    // After the login (Ostrak kinds): the printer on its port, pending documents cancelled.
    void start();

    // The key F12: the ticket opening, only while the "Ticket" button is enabled.
    void f12Key();
    // "Ticket", F12 and the automatic new ticket. `porTecla`: by F12, which also ticks USAR and
    // CheckIMP for a fiscal default kind.
    void openTicket(bool porTecla);
    // F10 and "FACTURA": refused while a document is open; readies the printer for the buyer window
    // and counts a document as open. True when the buyer window is to be shown.
    bool prepareInvoice(bool porTecla);
    // The buyer window's "Factura A" and "Factura B": the buyer to the sale screen, the invoice opened
    // on the printer, the letter. False, with the reason shown, when it did not open.
    bool buyerInvoice(const BuyerData& buyer);
    // Both, for a buyer known at once.
    bool openInvoice(const BuyerData& buyer, bool porTecla)
    {
        return prepareInvoice(porTecla) && buyerInvoice(buyer);
    }
    // F1, Ctrl+P and "No fiscal".
    bool openQuote();
    // The buyer window's fields as they are typed: name, number and the two combo texts on the sale
    // screen, address line 1 to the options' Cab9.
    void showBuyer(const BuyerData& buyer);
    // The buyer window's "CERRAR": no pending sale is loaded any more.
    void resetPendingNumber();
    // "Abrir DNFH": the delivery note on an Ostrak printer in use, then the letter "R". False, with the
    // reason shown, when it did not open.
    bool openDeliveryNote();

    // Every change of the cash field Editpagopar.
    void cashChanged(double efectivo);
    // Enter in the cash field. True when the sale was closed.
    bool payWithChange();
    // F9 and "F9 = TOTAL". True when the sale was closed.
    bool total();
    // "Re-Imprimir": the non-fiscal ticket of the sale this till stored last.
    void reprint();
    // Ctrl+Alt+A and "Abrir Cajón de dinero".
    void openDrawer();

    // The key of the sale this till stored last in this run.
    std::optional<int> lastStoredSale() const { return lastSale_; }

    static QString ticketOpenMessage();
    static QString documentOpenMessage();

private:
    bool session();
    bool store();
    // The non-fiscal ticket of that sale; the screen is cleared after it when the options say so.
    void printTicket(std::optional<int> key);
    void afterStore();
    void showError(const QString& text);
    void showInfo(const QString& text);

    sale::SaleState& s_;
    DocumentOptions& o_;
    SaleServices services_;
    DocumentPrinter printer_;
    std::optional<int> lastSale_;
    std::optional<int> justStored_; // by the payment or total running now
    // F10 readied the printer but no buyer was chosen yet: nothing is open on the printer to close, and
    // the buyer window's quote may still replace the invoice.
    bool invoicePending_ = false;
};

} // namespace document
