/*
 * Turns the sale screen's keys and buttons into steps on one shared sale state. Line work goes to
 * entry_ and document work to doc_; both run inside step(), which reads the options, does the
 * work, stores the options it may have changed and has the state announce itself to the screen.
 * busy_ lets one step run at a time. When a sale is written, the writer calls back for the
 * transaction and for what the program-wide windows hold at that moment. Other methods open such a
 * window without running a step of their own.
 */
#include "SaleFlow.h"

#include "RadioGroup.h"
#include "PriceList.h"
#include "options/TillOptions.h"
#include "TForm1.h"
#include "Till.h"

#include "sale/ArticleLookup.h"
#include "sale/Tfrmcanti.h"
#include "sale/Tfrmprecio.h"
#include "ui/ShowWindow.h"
#include "ui/DialogService.h"

#include "store/ScreenSaleWriter.h"
#include "invoice/TFAC_cli.h"
#include "invoice/TFormDNFH.h"
#include "invoice/Tfrm_abrecompvendaex.h"
#include "discounts/TFpass_desc.h"
#include "manual/TFmanual.h"
#include "ui/TouchKeyboard.h"
#include "payment/PanelCancelacion.h"
#include "payment/TFormapago.h"
#include "returns/TFdesc.h"
#include "scale/TFpesar.h"
#include "vip/TFCanje.h"
#include "pending/TMOSTRARP.h"
#include "account/TFcc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTableView>

#include <set>

namespace pos {

namespace {

// The sale screen's transaction, connected and started when it is not.
db::Transaction& activeTransaction(TForm1& form)
{
    // Callers reach this through callables, so a connection not made yet is made when a step first
    // needs the database.
    if (!form.DB.connected())
        form.DB.connect();
    form.DB.startTransaction();
    return form.DB.transaction();
}

// The photo panel: description, price and the picture of the article just found.
void showArticle(TForm1& f, const sale::Articulo& a, double precio)
{
    f.LabDescripcion->setText(a.description(tillOptions().flag(QStringLiteral("Checkedlarga"))));
    f.PRE->setText(sale::amountText(precio, 2));
    QPixmap picture;
    try {
        const QByteArray bytes = sale::ArticleLookup(f.DB.transaction()).image(a.id);
        if (!bytes.isEmpty())
            picture.loadFromData(bytes);
    } catch (const std::exception&) {
        // No picture is shown for an article whose picture cannot be read.
    }
    // Set even when the picture is null, so that the previous article's photo does not stay beside
    // the new description and price.
    f.Imagen1->setPixmap(picture);
}

// Collects what the writer needs from the other windows, read afresh at each call. Fields whose
// window is missing keep the defaults of DialogValues; only the seller has a substitute, the
// option Textp2.
store::DialogValues screenDialogValues(TForm1& form)
{
    store::DialogValues d;
    // The seller and talon the manual-line window holds (the logged-in cashier's number by default).
    if (const manual::TFmanual* m = windows().Fmanual) {
        d.ECOV = m->ECOV->text();
        d.ETALON = m->ETALON->text();
    } else {
        d.ECOV = tillOptions().text(QStringLiteral("Textp2"));
    }
    if (const payment::TFormapago* w = windows().Formapago) {
        d.MEDIO = w->MEDIO();
        d.ecomp = w->ecomp->text();
        d.edes = w->edes->text();
    }
    // Only a document the buyer window opened is its customer's.
    const invoice::TFAC_cli* b = windows().TFAC_cli;
    if (b && form.saleState().buyerWindowDocument) {
        d.id = b->id->text();
        d.edz = b->edz->text();
    }
    return d;
}

// The writer gets callables, not values, so the transaction and the windows' contents are fetched
// when a sale is written, not when the screen is built. The lambdas hold the form by reference: it
// must outlive the writer. saleStored() is static, so it can be handed over without a SaleFlow.
std::unique_ptr<document::SaleWriter> saleWriter(TForm1& form)
{
    store::ScreenSaleWriter::Sources f;
    f.transaction = [&form]() -> db::Transaction& { return activeTransaction(form); };
    f.dialogValues = [&form] { return screenDialogValues(form); };
    f.stored = &SaleFlow::saleStored;
    return std::make_unique<store::ScreenSaleWriter>(std::move(f));
}

} // namespace

std::optional<double> TillPrompts::askPrice(QWidget* parent)
{
    Windows& w = windows();
    // WindowPrompts takes both windows by reference, so both must exist even though only the price
    // is asked here. With either one missing the answer is nullopt.
    if (!w.Tfrmprecio || !w.Tfrmcanti)
        return std::nullopt;
    return sale::WindowPrompts(*w.Tfrmprecio, *w.Tfrmcanti).askPrice(parent);
}

std::optional<double> TillPrompts::askQuantity(QWidget* parent)
{
    Windows& w = windows();
    if (!w.Tfrmprecio || !w.Tfrmcanti)
        return std::nullopt;
    return sale::WindowPrompts(*w.Tfrmprecio, *w.Tfrmcanti).askQuantity(parent);
}

void TillPrompts::resetPrice()
{
    Windows& w = windows();
    if (w.Tfrmprecio && w.Tfrmcanti)
        sale::WindowPrompts(*w.Tfrmprecio, *w.Tfrmcanti).resetPrice();
}

// Built anew for each call, so a printer set with setPrinter() counts from the next ticket or
// drawer kick on.
document::TicketDevicesDb TillTicketDevices::devices()
{
    return document::TicketDevicesDb([this]() -> db::Transaction& { return activeTransaction(form_); }, printer_);
}

report::Result TillTicketDevices::printTicket(int facturaId)
{
    return devices().printTicket(facturaId);
}

std::optional<int> TillTicketDevices::lastSaleOfTill(int ncaja)
{
    return devices().lastSaleOfTill(ncaja);
}

report::Result TillTicketDevices::kickDrawer(const QString& pcom)
{
    return devices().kickDrawer(pcom);
}

// The members are built in the order the class declares them, and that order matters: entry_ takes
// prompts_, and doc_ takes options_, session_, the writer and devices_, so doc_ must stay last of
// these. entry_ gets callables for the transaction and the line settings, which it can call again
// whenever it needs current values.
SaleFlow::SaleFlow(TForm1& form)
    : form_(form),
      entry_([&form]() -> db::Transaction& { return activeTransaction(form); }, [this] { return lineSettings(); },
          form.saleState(), prompts_, &form),
      session_(form.DB),
      devices_(form),
      writer_(saleWriter(form)),
      doc_(form.saleState(), options_, {session_, *writer_, devices_, &form})
{
    // The form is the receiver and the lambda uses nothing of this SaleFlow, so the connection
    // ends with the form.
    QObject::connect(&form.saleState(), &sale::SaleState::articleShown, &form,
        [&form](const sale::Articulo& a, double precio) { showArticle(form, a, precio); });
    // The unknown code's Yes: the manual-line window, once the entry's step is over.
    QObject::connect(&form.saleState(), &sale::SaleState::manualLineAsked, &form, [] {
        if (manual::TFmanual* m = windows().Fmanual)
            m->openForSale();
    }, Qt::QueuedConnection);
}

SaleFlow::~SaleFlow() = default;

// The settings for line entry, built fresh at each call. Each option's fallback is the value a new
// SaleSettings already holds, so an option that is not set leaves the library's default.
sale::SaleSettings SaleFlow::lineSettings() const
{
    const TillOptions& o = options();
    sale::SaleSettings s;
    s.Rlistas = o.number(QStringLiteral("Rlistas"), s.Rlistas);
    s.balanza.EBALpeso = o.text(QStringLiteral("PrefPeso"), s.balanza.EBALpeso);
    s.balanza.EBALuni = o.text(QStringLiteral("PrefUNI"), s.balanza.EBALuni);
    s.Editiva1 = o.text(QStringLiteral("Textiva"), s.Editiva1);
    s.CHK_pide_CANT = o.flag(QStringLiteral("Checked_pide_cant"), s.CHK_pide_CANT);
    s.max_total = o.real(QStringLiteral("ValueMaxTotal"), s.max_total);
    s.ncaja = o.text(QStringLiteral("Texto"), s.ncaja);
    s.impresora = o.printerSwitches();
    return s;
}

// Unlike lineSettings(), the fallback here is what options_ holds now, so an option that is not
// set keeps its value from the step before.
void SaleFlow::readOptions()
{
    const TillOptions& o = options();
    options_.impresora = o.printerSwitches();
    options_.CHKPRES = o.flag(QStringLiteral("CheckedPRES"), options_.CHKPRES);
    options_.borrarpantalla = o.flag(QStringLiteral("Checkedborrarpantalla"), options_.borrarpantalla);
    options_.CHK_AUTO_TICKET = o.flag(QStringLiteral("CHK_AUTO_TICKET"), options_.CHK_AUTO_TICKET);
    options_.ncaja = o.text(QStringLiteral("Texto"), options_.ncaja);
    options_.CHECKSTOCKPEDIDO = o.flag(QStringLiteral("CheckedSTOCKPEDIDO"), options_.CHECKSTOCKPEDIDO);
    options_.Cab9 = o.text(QStringLiteral("Cab9"), options_.Cab9);
    options_.Cimpresora = o.text(QStringLiteral("Mod_impres"), options_.Cimpresora);
}

void SaleFlow::writeOptions()
{
    // What the steps change: the kind and its switches, the buyer's address and the kind's caption.
    TillOptions& o = options();
    // Cab9 is stored even when empty, so a cleared address is cleared in the options too. An empty
    // Cimpresora is not stored, so the printer caption already kept there survives.
    o.setKindSwitches(options_.impresora);
    o.setValue(QStringLiteral("Cab9"), options_.Cab9);
    if (!options_.Cimpresora.isEmpty())
        o.setValue(QStringLiteral("Mod_impres"), options_.Cimpresora);
}

template <typename Step> bool SaleFlow::step(Step&& s)
{
    // One step at a time on the sale. A message box of a step runs an event loop of its own, where a
    // key, a timer, a focus-out, the cash field's change or another window could start a second step
    // on the same sale half way through the first; such a step is refused.
    if (busy_)
        return false;
    // Set before anything else runs. Release clears it on every way out, also when the step
    // throws; otherwise one failed step would block all later ones.
    busy_ = true;
    const struct Release {
        bool& b;
        ~Release() { b = false; }
    } release{busy_};
    // The options come in before Shown exists and go out after the step. If the step throws,
    // writeOptions() is skipped and the options keep their old values, but Shown still notifies,
    // so the screen shows whatever the step left in the state.
    readOptions();
    struct Shown {
        sale::SaleState& state;
        ~Shown() { state.notify(); }
    } shown{form_.saleState()};
    // On return, locals are destroyed in reverse order: Shown notifies first, Release clears busy_
    // after it. A widget signal fired while the screen is being refreshed therefore still finds
    // busy_ set and cannot start a step.
    const bool result = std::forward<Step>(s)();
    writeOptions();
    return result;
}

// The callable has no result, so the wrapper returns true once it has run; false can then only
// mean that the step was refused.
bool SaleFlow::runStep(const std::function<void()>& f)
{
    return step([&f] {
        f();
        return true;
    });
}

void SaleFlow::saleStored()
{
    if (manual::TFmanual* m = windows().Fmanual)
        m->saleEnded();
}

store::DialogValues SaleFlow::dialogValues()
{
    return screenDialogValues(form_);
}

// Bundles the sale for another window. Its steps go through runStep(), so busy_ guards them
// together with the screen's own, and its transaction is the screen's.
document::TillSale SaleFlow::sale()
{
    return {form_.saleState(), options_, doc_, session_,
        [this]() -> db::Transaction& { return activeTransaction(form_); },
        [this](const std::function<void()>& f) { return runStep(f); },
        &form_};
}

void SaleFlow::codeEntry()
{
    // A copy, because the entry may change Ecod in the state while it still works with the code.
    // Leaving the field empty does nothing.
    const QString code = form_.saleState().Ecod;
    if (code.isEmpty() || busy_)
        return;
    runStep([this, &code] { entry_.codeEntry(code); });
}

void SaleFlow::deleteSelectedLines()
{
    // The selection lists cells, not lines. The set keeps each row once and in ascending order:
    // three selected cells in row 2 and one in row 0 give {0, 2}.
    std::set<int> rows;
    for (const QModelIndex& i : form_.Grid1->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    // With nothing selected, the line of the current cell is taken; without a current cell the set
    // stays empty.
    if (rows.empty() && form_.Grid1->currentIndex().isValid())
        rows.insert(form_.Grid1->currentIndex().row());
    runStep([this, &rows] { entry_.deleteSelectedLines(rows); });
}

void SaleFlow::deleteAllLines()
{
    runStep([this] { entry_.deleteAllLines(); });
}

void SaleFlow::cellEdited()
{
    runStep([this] { entry_.cellEdited(); });
}

void SaleFlow::bottleVoucher()
{
    runStep([this] { entry_.bottleVoucher(); });
}

void SaleFlow::listChanged(const QString& edlista)
{
    // A text that names no list changes nothing. Otherwise the option and the shown price column
    // change together: item 1 stores Rlistas 1 and shows "prun2". Later line entries pick the list
    // up through lineSettings().
    if (const std::optional<int> lista = sale::priceListFromEdlista(edlista)) {
        options().setValue(QStringLiteral("Rlistas"), *lista);
        form_.setPriceColumn(priceColumnForList(*lista));
    }
}

void SaleFlow::start()
{
    step([this] {
        doc_.start();
        return true;
    });
}

void SaleFlow::f12Key()
{
    step([this] {
        doc_.f12Key();
        return true;
    });
}

void SaleFlow::ticketButton()
{
    step([this] {
        doc_.openTicket(false);
        return true;
    });
}

void SaleFlow::invoice(bool byKey)
{
    // The step must be over before the buyer window opens: that window is modal, and steps it ran
    // on the sale through runStep() would be refused while busy_ is set. ready is also false when
    // this step was itself refused.
    const bool ready = step([this, byKey] { return doc_.prepareInvoice(byKey); });
    Windows& w = windows();
    if (!ready || !w.TFAC_cli)
        return;
    ui::DialogService::instance().execDialog(w.TFAC_cli);
    // The Bematech printer's invoice goes on in its own window.
    const printers::PrinterSwitches s = options().printerSwitches();
    // The switches were read from the options after the dialog closed, so a kind changed by a step
    // in the meantime is the one tested here.
    if (s.USAR && s.TipoImpresora == printers::kBematechKind && w.Tfrm_abrecompvendaex)
        w.Tfrm_abrecompvendaex->show();
}

void SaleFlow::quote()
{
    step([this] { return doc_.openQuote(); });
}

void SaleFlow::cashChanged(double value)
{
    // The view shows Editpagopar with its signals blocked, so an amount written by a step does not
    // come back here as if it had been typed.
    step([this, value] {
        doc_.cashChanged(value);
        return true;
    });
}

void SaleFlow::payWithChange()
{
    step([this] { return doc_.payWithChange(); });
}

void SaleFlow::total()
{
    step([this] { return doc_.total(); });
}

void SaleFlow::reprint()
{
    step([this] {
        doc_.reprint();
        return true;
    });
}

void SaleFlow::openDrawer()
{
    step([this] {
        doc_.openDrawer();
        return true;
    });
}

void SaleFlow::deliveryNote()
{
    ui::showWindow(windows().TFormDNFH);
}

void SaleFlow::paymentMeans()
{
    // The means, ecomp and edes of this window are not copied here; screenDialogValues() reads
    // them when the sale is written.
    ui::showWindow(windows().Formapago);
}

void SaleFlow::scaleWindow()
{
    if (scale::TFpesar* w = windows().TFpesar)
        w->open();
}

void SaleFlow::returnsWindow()
{
    if (returns::TFdesc* w = windows().TFdesc)
        w->open();
}

void SaleFlow::discountPrompt()
{
    if (discounts::TFpass_desc* w = windows().TFpass_desc)
        ui::DialogService::instance().execDialog(w);
}

void SaleFlow::manualSale()
{
    if (manual::TFmanual* m = windows().Fmanual)
        m->openForSale();
}

void SaleFlow::showTouchKeyboard()
{
    if (ui::TouchKeyboard* k = windows().Touch1)
        k->showAt(QPoint(150, 180));
}

void SaleFlow::cancelSale()
{
    // The panel unticks the pending-sale mark only once the cancel went through.
    if (payment::PanelCancelacion* p = windows().PanelCancelacion)
        p->Cancelar1Click();
}

void SaleFlow::kalvo()
{
    vip::TF_Kalvo* w = windows().F_Kalvo;
    // The menu entry clicks the button: nothing while the sale has no total.
    if (!w || !form_.saleState().BTN_KalvoEnabled)
        return;
    ui::showWindow(w);
    // The total is handed over once, as it stands now; a later change of the sale does not reach
    // the window by this call.
    w->setPurchase(form_.saleState().LabTOTAL);
}

// The steps hold this SaleFlow by pointer, so it must outlive the window that keeps them.
vip::TF_Kalvo::Steps SaleFlow::kalvoSteps()
{
    vip::TF_Kalvo::Steps s;
    s.bottleVoucher = [this](int count) {
        bool added = false;
        // EdCant is set inside the step, so a refused step leaves the quantity alone. added starts
        // false, which makes a refused step and a voucher that was not added look the same to the
        // caller.
        runStep([this, count, &added] {
            form_.saleState().EdCant = count;
            added = entry_.bottleVoucher() == sale::EntryResult::Added;
        });
        return added;
    };
    s.showPrizes = [](qint64 idcli, double valor) {
        if (vip::TFCanje* c = windows().FCanje)
            c->showFor(idcli, valor);
    };
    return s;
}

void SaleFlow::pendingSales()
{
    if (pending::TMOSTRARP* w = windows().MOSTRARP)
        w->PendientesClick();
}

void SaleFlow::accountSale()
{
    if (account::TFcc* w = windows().Fcc)
        w->open();
}

void SaleFlow::sendToFiscalPrinter()
{
    if (pending::TMOSTRARP* w = windows().MOSTRARP)
        w->pending().MandarAImpresorFiscal();
}

} // namespace pos
