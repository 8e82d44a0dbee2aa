#pragma once
// What the buyer window and the delivery-note window reach on the sale screen. TForm1 implements both;
// the windows never touch its widgets themselves.

#include "document/BuyerData.h"
#include "printers/PrinterSwitches.h"

#include <QString>

class QWidget;

namespace db {
class Transaction;
}

namespace invoice {

// The buyer as it is being typed, copied at once to the sale screen.
struct BuyerMirror {
    QString nombre;    // Ednombre
    QString numero;    // EdCuit
    QString iva;       // Comboiva's text
    QString documento; // Combodoc's text
    QString domicilio; // address line 1, to the options' Cab9
};

class InvoiceScreen {
public:
    virtual ~InvoiceScreen() = default;

    // The sale screen's transaction: the customer search and the write-back run on it. Throws
    // db::DbError while the database is not connected.
    virtual db::Transaction& transaction() = 0;
    virtual void mirrorBuyer(const BuyerMirror& buyer) = 0;
    // "Factura A" and "Factura B": the invoice opening with this buyer (its printer part, the sale
    // screen's buyer, list, customer number and letter). False when it did not open; the sale screen
    // has told the cashier why.
    virtual bool openInvoice(const document::BuyerData& buyer) = 0;
    // "Presupuesto P": the sale screen's quote opening. False when it did not open.
    virtual bool openQuote() = 0;
    // "CERRAR": no pending sale is loaded any more (LNFAC "000000").
    virtual void resetPendingNumber() = 0;
};

class DeliveryNoteScreen {
public:
    virtual ~DeliveryNoteScreen() = default;
    // "Abrir DNFH": the sale screen's delivery-note opening. False when it did not open; the sale screen
    // has told the cashier why.
    virtual bool openDeliveryNote() = 0;
};

} // namespace invoice
