#pragma once
// The sale screen's steps on their libraries, all on the screen's sale state, which the screen shows
// after each step; the options are read at each step.
// TForm1 only forwards its keys and buttons here.

#include "options/TillOptions.h"

#include "document/SaleDocument.h"
#include "document/TicketDevicesDb.h"
#include "sale/LinePrompts.h"
#include "sale/SaleLineEntry.h"
#include "store/ScreenSaleWriter.h"
#include "document/TillSale.h"
#include "vip/TF_Kalvo.h"

#include <functional>
#include <memory>

class QPrinter;

namespace pos {

class TForm1;

// The prompts are the program-wide windows Tfrmprecio and Tfrmcanti; without them nothing is asked.
class TillPrompts : public sale::LinePrompts {
public:
    std::optional<double> askPrice(QWidget* parent) override;
    std::optional<double> askQuantity(QWidget* parent) override;
    void resetPrice() override;
};

// The non-fiscal ticket over the sale screen's connection, on the printer chosen for it.
class TillTicketDevices : public document::TicketDevices {
public:
    explicit TillTicketDevices(TForm1& form) : form_(form) {}
    void setPrinter(QPrinter* printer) { printer_ = printer; }
    report::Result printTicket(int facturaId) override;
    std::optional<int> lastSaleOfTill(int ncaja) override;
    report::Result kickDrawer(const QString& pcom) override;

private:
    document::TicketDevicesDb devices();
    TForm1& form_;
    QPrinter* printer_ = nullptr;
};

class SaleFlow {
public:
    explicit SaleFlow(TForm1& form);
    ~SaleFlow();

    // Lines.
    void codeEntry(); // Enter in Ecod, or leaving it, with a code typed
    void deleteSelectedLines();
    void deleteAllLines();
    void bottleVoucher();
    void cellEdited(); // a finished cell edit of either grid
    void listChanged(const QString& edlista); // Edlista "1" to "3" chooses the options' price list

    // Document steps.
    void start();
    void f12Key();
    void ticketButton();
    void invoice(bool byKey); // F10 and "FACTURA"; the buyer window when the printer is ready
    void quote();
    void cashChanged(double value);
    void payWithChange();
    void total();
    void reprint();
    void openDrawer();

    // Where the non-fiscal ticket goes; the default printer when none.
    void setTicketPrinter(QPrinter* printer) { devices_.setPrinter(printer); }

    void deliveryNote(); // Ctrl+F12: the delivery-note window, not modal
    void paymentMeans(); // Ctrl+M and its button: the payment-means window, not modal
    void cancelSale();   // F6 and its button: the cancel panel
    void scaleWindow();  // F7 and BTN_balanza: the scale window, modal
    void returnsWindow(); // "F5 = DEVOLUCION": the returns window, modal
    sale::SaleLineEntry& lineEntry() { return entry_; }
    void discountPrompt();  // Alt+D: the administrator's card prompt, modal
    void manualSale();   // F4, "F4 = BUSCAR" and "VENTA &MANUAL": the manual-line window
    void showTouchKeyboard(); // Ctrl+T
    void kalvo();        // Ctrl+F1 and BTN_Kalvo: the VIP-card window with the sale's total
    vip::TF_Kalvo::Steps kalvoSteps(); // what the VIP-card window runs on the sale
    void pendingSales();        // Ctrl+F4: the pending sales' list
    void accountSale();         // F11: the current-account dialog
    void sendToFiscalPrinter(); // Ctrl+Alt+F: the loaded pending sale to the printer

    // A step of another window on the screen's state, as the screen's own steps run; false when it was
    // refused because another step of the sale is running.
    bool runStep(const std::function<void()>& f);
    document::TillSale sale();
    // What the screen's writer stores from the other windows (seller, talon, payment, buyer).
    store::DialogValues dialogValues();
    // A sale stored, by the screen's writer or on a customer's account: its talon and seller are done with.
    static void saleStored();

private:
    sale::SaleSettings lineSettings() const;
    static TillOptions& options() { return tillOptions(); }
    void readOptions();
    void writeOptions();
    // The options in, the step, the options out; the screen shows the state after it.
    template <typename Step> bool step(Step&& s);

    TForm1& form_;
    TillPrompts prompts_;
    sale::SaleLineEntry entry_;
    document::DocumentOptions options_;
    document::HostSession session_;
    TillTicketDevices devices_;
    std::unique_ptr<document::SaleWriter> writer_;
    document::SaleDocument doc_;
    bool busy_ = false; // a step of the sale is running
};

} // namespace pos
