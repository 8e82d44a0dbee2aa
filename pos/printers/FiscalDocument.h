#pragma once
// One document on the till's printer, whatever its family: the sale steps call these operations and the
// family that the printer kind names answers them. The implementation is chosen once, from the switches
// of the step, by forSwitches(); with no printer of the kind in use every operation does nothing.
// Ostrak and Epson calls raise fiscal::FiscalError, which the steps catch; Bematech return codes come
// back as texts.

#include "printers/PrinterSwitches.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace printers {

struct DocumentBuyer {
    bool facturaA = false; // else invoice B
    QString nombre, numero, domicilio1, domicilio2;
    QString Comboiva, Combodoc; // the buyer window's items
};

struct DocumentItem {
    QString descripcion; // as printed (already cut when the printer takes short texts)
    QString codigo;      // the line's code column (Bematech)
    double cantidad = 0;
    double precio = 0;    // unit price with VAT, before the offer
    double tasaIva = 0;
    double descuento = 0; // offer discount of the line; an adjustment follows the item when not 0
};

// An article taken back during the sale (the returns window).
struct ReturnItem {
    QString descripcion; // the Ostrak line's text
    double cantidad = 0;
    double precio = 0;   // unit price with VAT
    double tasaIva = 0;  // the article's own rate
};

// A close that failed before the document was closed leaves it open on the printer (closed false); a
// failure after the close (the drawer, a trailer line) is reported with closed true.
struct PrintOutcome {
    bool closed = true;
    QString error;
    bool ok() const { return closed && error.isEmpty(); }
};

// What a close prints, from the sale screen.
struct SaleClose {
    QString letra;     // LLetra
    double total = 0;  // the sale's total
    double efectivo = 0; // the cash tendered (Editpagopar)
    QString LabTOTAL;  // the total as shown
    QString Label25;   // the change as shown
    bool ChkPag = false; // collected
};

// A discount or surcharge the cashier gives at the end of a sale (Alt+D): on the item printed last or on
// the whole document, in pesos with the VAT in.
struct DocumentAdjustment {
    QString texto;
    double monto = 0;
    bool descuento = true; // else a surcharge
    bool ultimoItem = false; // else the whole document
};

// A payment by a means other than cash (the payment-means window).
struct MeansPayment {
    QString nombre;      // FORMADEPAGO.NOMBRE
    QString edes;        // the window's description field
    double monto = 0;    // paid by the means
    double contado = 0;  // paid in cash beside it
    double recargo = 0;  // the means' surcharge, already added as an adjustment
};

class FiscalDocument {
public:
    explicit FiscalDocument(const PrinterSwitches& switches) : sw_(switches) {}
    virtual ~FiscalDocument() = default;
    FiscalDocument(const FiscalDocument&) = delete;
    FiscalDocument& operator=(const FiscalDocument&) = delete;

    // The family of the switches' kind when its printer is in use; this base (nothing printed) when not.
    // `pause` paces the Epson printer after its port is set.
    static std::unique_ptr<FiscalDocument> forSwitches(const PrinterSwitches& switches,
        std::function<void()> pause = {});

    // After the login: the printer readied, anything left open cancelled.
    virtual void start() {}
    // F12. `startSale` is called when the sale starts on the screen, before the printer's calls (not when
    // a document is already open on it, nor where the family leaves the screen as it is).
    virtual void openTicket(const std::function<void()>& /*startSale*/) {}
    // F10 before the buyer window: `clearSale` is called first when this printer takes an invoice now;
    // nothing happens when it does not.
    virtual void prepareInvoice(const std::function<void()>& /*clearSale*/) {}
    virtual void openInvoice(const DocumentBuyer&) {}
    // Whether quotes print here (as a non-fiscal document headed as a quote).
    virtual bool printsQuotes() const { return false; }
    virtual void openQuote() {}
    // The homologated delivery note ("REMITO"); false when this printer has none.
    virtual bool openDeliveryNote() { return false; }

    // One sale item under the document letter; an error text when the printer refused it.
    virtual QString item(const QString& /*letra*/, const DocumentItem&) { return {}; }
    // An adjustment of the whole document (bottle voucher, a means' surcharge); false when this printer
    // takes none, so the caller adds nothing for it.
    virtual bool generalAdjustment(const QString& /*text*/, double /*amount*/, bool /*discount*/) { return false; }
    // The cashier's adjustment under the document letter. False when this printer takes none (nothing is
    // sent, and the sale must not change); true when it went on the document or when the document prints
    // nothing for it (a quote, the plain ticket printed from the stored lines).
    virtual bool adjustment(const QString& /*letra*/, const DocumentAdjustment&) { return false; }

    // A returned article on the open document; an error text when the printer refused it (the caller
    // then adds no line).
    virtual QString returnItem(const QString& /*letra*/, const ReturnItem&) { return {}; }
    // Whether the return step reads the buyer shown on the screen (the return line then carries it).
    virtual bool returnReadsBuyer() const { return false; }
    // An item already printed cancelled on the printer: the last one, or the one with that number.
    // None when this printer cancels no items; an empty text when cancelled, else the printer's text.
    virtual std::optional<QString> cancelLastItem() { return std::nullopt; }
    virtual std::optional<QString> cancelItem(const QString& /*number*/) { return std::nullopt; }

    // Enter in the cash field: subtotal, cash payment and close, then the drawer.
    virtual PrintOutcome payCashAndClose(const SaleClose&) { return {}; }
    // F9: the close without a cash line (where the family has one), then the drawer.
    virtual PrintOutcome closeTotal(const SaleClose&) { return {}; }
    // The sale charged to a customer's account: the close without a payment; where the family marks
    // the document, marked as a current-account sale.
    virtual PrintOutcome closeOnAccount(const SaleClose& c) { return closeTotal(c); }
    // The payment-means window's payment and close.
    virtual PrintOutcome payByMeansAndClose(const SaleClose&, const MeansPayment&) { return {}; }
    // The open document cancelled on the printer; an error text when it could not be.
    virtual QString cancel(const QString& /*letra*/, double /*total*/) { return {}; }
    // F6 when nothing of the sale on screen is open on the printer: whatever the printer still holds open
    // is cancelled, where the family can tell; an error text when it could not be.
    virtual QString cancelLeftOpen() { return {}; }

    // Lines of a non-fiscal document.
    virtual void nonFiscalLines(const QStringList&) {}
    // A slip of its own (money taken out of the drawer) as a whole non-fiscal document; false when this
    // printer prints none. Refused while a fiscal document is open: the slip's cancel of pending
    // documents would cancel that sale.
    virtual bool slip(const QStringList& /*lines*/) { return false; }
    // The drawer menu entry.
    virtual void drawer() {}

    // The closings, on the family of the kind whether or not its printer is ticked in use (each family
    // knows which of its kinds print then). The shift's X report; the day's Z report at `now`; the
    // detailed cash report as the printer's own non-fiscal document, false when this printer has none.
    static std::unique_ptr<FiscalDocument> forClosings(const PrinterSwitches& switches);
    virtual void shiftReport() {}
    virtual void dayReport(const QDateTime& /*now*/) {}
    virtual bool cashReport(const QStringList& /*lines*/) { return true; }

    // The status text the last operation left for LESTADO; none when it changes nothing.
    std::optional<QString> takeStatus() { return std::exchange(status_, std::nullopt); }

    static QString readyText() { return QStringLiteral("Preparado para comenzar una nueva venta"); }

protected:
    int port() const; // `Epuerto`, or a FiscalError
    const PrinterSwitches& sw_;
    std::optional<QString> status_;
};

} // namespace printers
