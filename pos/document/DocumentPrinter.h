#pragma once
// The printer side of the sale steps, one sequence per back end: what goes to the Ostrak control, the
// Epson object of the document or the Bematech library when a document is opened, paid and totalled.
// Ostrak and Epson calls raise fiscal::FiscalError, which the steps catch.

#include "document/BuyerData.h"
#include "document/DocumentOptions.h"
#include "document/SaleScreenState.h"

#include <QString>

namespace document {

// A close that failed before the document was closed leaves it open on the printer (closed false);
// a failure after the close (the drawer, a trailer line) is reported with closed true.
struct PrinterOutcome {
    bool closed = true;
    QString error;
    bool ok() const { return closed && error.isEmpty(); }
};

class DocumentPrinter {
public:
    DocumentPrinter(SaleScreenState& screen, DocumentOptions& options) : s_(screen), o_(options) {}

    // After the login: the Ostrak printer on its port, anything left open cancelled.
    void arranque();
    // F12: nothing is sent while the Ostrak printer already holds a fiscal document.
    void abrirTicket();
    // F10, before the buyer window.
    void prepararFactura();
    // The buyer window's "Factura A" and "Factura B" on the printer.
    void abrirFactura(const BuyerData& buyer);
    // F1 with fiscal quote printing.
    void abrirPresupuesto();

    // Enter in the cash field and F9. A failure leaves the document open on the printer.
    PrinterOutcome cerrarPago(double efectivo, double total);
    PrinterOutcome cerrarTotal(double total);

    void abrirCajonFiscal(); // the drawer menu entry on the Ostrak and Epson kinds

private:
    int port() const;
    void ostrakItemProperties();
    void ostrakDrawer(double total);
    void closeOstrakQuote();
    void closeEpson(double monto, bool pago);

    SaleScreenState& s_;
    DocumentOptions& o_;
};

} // namespace document
