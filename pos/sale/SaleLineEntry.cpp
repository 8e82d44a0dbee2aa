/*
 * Turns a typed code, a weight, a search pick, a ready-made row or a bottle voucher into a line of
 * the sale. Articles are looked up and priced, sent to the printer, and only then written to the
 * shared SaleState, so a refused item leaves no row behind. Code and weighed entries meet in
 * addGuarded, which checks the sale maximum; article lines and ready-made rows end in printAndAdd,
 * which also brings the totals up to date. The voucher has its own path, because it lowers the
 * total.
 */
#include "sale/SaleLineEntry.h"

#include "printers/FiscalDocument.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

#include <QApplication>

#include <chrono>
#include <exception>
#include <thread>

namespace sale {

namespace {

// Blocks the calling thread. It serves both the printer's pacing and the wait at the end of
// codeEntry until setPause replaces them.
void twoMilliseconds() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

// An entry that cannot become a line: found nothing, or a value that cannot be read.
struct NotPriceable {};

} // namespace

// The transaction and the settings are sources, called again for each entry that needs them, so a
// reconnect or a changed option counts from the next entry on. The prompts must outlive this
// object.
SaleLineEntry::SaleLineEntry(TransactionSource transaction, SettingsSource settings, SaleState& state,
    LinePrompts& prompts, QWidget* parent)
    : transaction_(std::move(transaction)), settings_(std::move(settings)), state_(state), parent_(parent),
      prompts_(prompts),
      printer_(twoMilliseconds), beep_([] { QApplication::beep(); }), pause_(twoMilliseconds)
{
}

void SaleLineEntry::setPause(std::function<void()> pause)
{
    // Copied first, because the next line moves the argument away. An empty function removes the
    // wait in codeEntry.
    pause_ = pause;
    printer_ = ItemPrinter(std::move(pause));
}

ui::DialogService& SaleLineEntry::dialogs() const { return dialogs_ ? *dialogs_ : ui::DialogService::instance(); }

EntryResult SaleLineEntry::codeEntry(const QString& entry)
{
    // Leaving the code field also runs an entry, and a message box of this one takes the focus.
    if (busy_)
        return EntryResult::Busy;
    busy_ = true;
    // Clears busy_ on every way out, including an exception from the settings source; otherwise
    // later entries would all return Busy.
    const struct Release {
        bool& b;
        ~Release() { b = false; }
    } release{busy_};
    const SaleSettings s = settings_();
    if (state_.LLetra == QLatin1String("R"))
        state_.BTotalEnabled = true;
    // Stays Unknown when either catch below runs, because the assignment from priceAndAdd is then
    // never completed.
    EntryResult result = EntryResult::Unknown;
    try {
        ArticleLookup lookup(transaction_(), &statements_);
        // The whole entry is tried as a stored code first, so an article with that exact code wins
        // over reading the entry as a scale label.
        std::optional<Articulo> a = lookup.byCode(entry);
        // Only a real scale label is looked up by the article number it carries.
        if (!a)
            if (const auto label = ScaleLabel::parse(entry, s.balanza))
                a = lookup.byCodfab(label->articulo);
        if (!a)
            throw NotPriceable{};
        result = priceAndAdd(entry, *a, s);
    } catch (const NotPriceable&) {
        // Reached by an unmatched entry, and also from priceAndAdd for an article whose list price
        // is NULL or a label whose quantity cannot be read.
        unknownCode();
    } catch (const std::exception&) {
        unknownCode();
    }
    // A cash amount other than 0 goes back to 0 and both change labels to "0.00".
    if (state_.Editpagopar != 0) {
        // This also happens after a failed or refused entry.
        state_.Editpagopar = 0;
        state_.Label25 = state_.Label15 = QStringLiteral("0.00");
    }
    if (pause_)
        pause_();
    return result;
}

// A NULL list price ends the entry as unknown, while a price of 0 opens the price prompt. If that
// prompt is cancelled, the entry goes on with price 0.
EntryResult SaleLineEntry::priceAndAdd(const QString& entry, const Articulo& a, const SaleSettings& s)
{
    const printers::PrinterSwitches& sw = s.impresora;
    const std::optional<double> listPrice = a.listPrice(s.Rlistas);
    if (!listPrice)
        throw NotPriceable{};
    state_.showArticle(a, *listPrice);
    const QString descripcion = lineDescription(a.description(sw.CheckLargas), entry, sw.ponercodfab,
        ItemPrinter::cutsDescription(sw));
    QWidget* parent = parent_;

    double quantity = 0, price = *listPrice, rate = 0, cost = 0;
    QString codigo;
    if (a.pesable == 1) {
        // A weighable article takes its quantity from the label, so the entry is split here even
        // when byCode matched it directly.
        const ScaleLabel label = ScaleLabel::split(entry, s.balanza);
        if (label.kind == ScaleLabel::Kind::Otro) {
            dialogs().message(parent, ui::MessageKind::Information, QString(), texts::kScalePrefix);
            dialogs().message(parent, ui::MessageKind::Information, QString(), texts::kScaleMismatch);
            return EntryResult::WrongScaleLabel;
        }
        const std::optional<double> q = label.quantity();
        if (!q)
            throw NotPriceable{};
        if (price == 0)
            if (const auto typed = prompts_.askPrice(parent))
                price = *typed;
        quantity = *q;
        cost = weighedCost(a.costoIva, quantity);
        rate = vatRateForWeighedSale(a.piva);
        codigo = entry; // the label as read
    } else {
        // The quantity set beforehand is the default; a cancelled quantity prompt keeps it.
        quantity = state_.EdCant;
        if (price == 0)
            if (const auto typed = prompts_.askPrice(parent))
                price = *typed;
        if (s.CHK_pide_CANT)
            if (const auto typed = prompts_.askQuantity(parent))
                quantity = *typed;
        cost = a.costoIva;
        rate = vatRateForUnitSale(a.piva, s.Editiva1);
        codigo = a.codfab;
    }

    return addGuarded(priceLine(a, descripcion, quantity, price, rate, cost), a, codigo, s);
}

// Reaching the maximum is already too much. With a maximum of 1000.00 and a total of 900.00, a
// line of 100.00 is refused (100000 >= 100000 cents) and one of 99.99 passes. Comparing whole
// cents keeps binary fractions from deciding the limit.
EntryResult SaleLineEntry::addGuarded(const PricedLine& p, const Articulo& a, const QString& codigo,
    const SaleSettings& s)
{
    // Weighed lines count against the maximum as well: the limit is on the sale, not on the kind of line.
    if (toCents(state_.total() + p.importe) >= toCents(s.max_total)) {
        dialogs().message(parent_, ui::MessageKind::Warning, QString(), texts::kOverMaximum);
        if (beep_)
            beep_();
        return EntryResult::OverMaximum;
    }
    const LineContext ctx{state_.Ednombre, state_.p1, s.ncaja};
    const EntryResult r = addPrinted(p, codeEntryRow(p, a, codigo, ctx), codigo, s, p.descripcion);
    // Only an added line resets the price prompt; a refused one leaves it as it is.
    if (r == EntryResult::Added)
        prompts_.resetPrice();
    return r;
}

// Takes an article already found and its weight, so there is no label to split and no prompt: a
// price of 0 stays 0. The row carries CODFAB as its code, where codeEntry stores the label as
// read.
EntryResult SaleLineEntry::weighedEntry(const Articulo& a, double weight)
{
    if (busy_)
        return EntryResult::Busy;
    const SaleSettings s = settings_();
    const printers::PrinterSwitches& sw = s.impresora;
    const std::optional<double> price = a.listPrice(s.Rlistas);
    EntryResult result = EntryResult::Unknown;
    if (!price) {
        unknownCode();
    } else {
        state_.showArticle(a, *price);
        const QString descripcion = lineDescription(a.description(sw.CheckLargas), a.codfab, sw.ponercodfab,
            ItemPrinter::cutsDescription(sw));
        // The article need not be marked weighable here; one that is not gets the rate of a unit
        // sale.
        const double rate = a.pesable == 1 ? vatRateForWeighedSale(a.piva) : vatRateForUnitSale(a.piva, s.Editiva1);
        result = addGuarded(priceLine(a, descripcion, weight, *price, rate, weighedCost(a.costoIva, weight)), a,
            a.codfab, s);
    }
    if (state_.Editpagopar != 0) {
        state_.Editpagopar = 0;
        state_.Label25 = state_.Label15 = QStringLiteral("0.00");
    }
    return result;
}

// The row is passed separately from the priced values because searchPick changes some of its cells
// first. The printer still gets the unrounded quantity and price.
EntryResult SaleLineEntry::addPrinted(const PricedLine& p, const LineaVenta& row, const QString& codigo,
    const SaleSettings& s, const QString& miniDescripcion)
{
    const PrinterItem item{p.descripcion, codigo, p.cantidad, p.precio, p.tasaIva, p.oferta.descuento};
    return printAndAdd(item, row, {miniDescripcion, row[LineaVenta::Total]}, p.iva.iva, s, false);
}

// For rows built by the caller: no lookup, pricing or maximum check happens here. The row is
// appended, whereas article lines go through insertLine.
EntryResult SaleLineEntry::addLine(const PrinterItem& item, const LineaVenta& row, double iva)
{
    return printAndAdd(item, row, {row[LineaVenta::Descripcion], row[LineaVenta::Total]}, iva, settings_(), true);
}

EntryResult SaleLineEntry::printAndAdd(const PrinterItem& item, const LineaVenta& row, const MiniRow& mini,
    double iva, const SaleSettings& s, bool append)
{
    // The printer comes first. After a refusal the rows, the total and EdCant are unchanged, so
    // the entry can be repeated with the same quantity.
    const ItemOutcome out = printer_.print(s.impresora, state_.LLetra, item);
    if (!out.accepted) {
        dialogs().message(parent_, ui::MessageKind::Error, texts::kPrinterCaption,
            texts::kPrinterRefused.arg(out.error));
        // As after any failed entry: the code field is ready for the next one.
        clearCode(true);
        return EntryResult::PrinterRefused;
    }
    if (append)
        state_.appendLine(row, mini);
    else
        state_.insertLine(row, mini);
    afterLine(iva);
    return EntryResult::Added;
}

// The total is summed again from all lines, while the VAT is a running sum kept as text: "10.50"
// plus 2.1 becomes "12.60". Both flags need a total of at least one rounded cent, so 0.004 or a
// negative total turns them off. EdCant returns to 1 so that a quantity counts for one line only.
void SaleLineEntry::afterLine(double iva)
{
    const double total = state_.linesTotal();
    state_.setTotal(total);
    state_.eiva = amountText(cellValue(state_.eiva) + iva);
    state_.BTotalEnabled = state_.BTN_KalvoEnabled = toCents(total) > 0;
    state_.EdCant = 1;
    clearCode(true);
}

void SaleLineEntry::unknownCode()
{
    const auto answer = dialogs().message(parent_, ui::MessageKind::Warning, texts::kUnknownCaption,
        texts::kUnknownText, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        state_.askManualLine();
    clearCode(true);
}

// Looks the article up by ID and reports each failure with its own message instead of offering a
// manual line.
EntryResult SaleLineEntry::searchPick(qint64 articleId)
{
    const SaleSettings s = settings_();
    const printers::PrinterSwitches& sw = s.impresora;
    QWidget* parent = parent_;
    std::optional<Articulo> a;
    try {
        a = ArticleLookup(transaction_(), &statements_).byId(articleId);
    } catch (const db::DbError& e) {
        dialogs().error(parent, e.message());
        return EntryResult::Failed;
    }
    if (!a) {
        dialogs().error(parent, texts::kNoSearchArticle);
        return EntryResult::Failed;
    }
    const std::optional<double> price = a->listPrice(s.Rlistas);
    if (!price) {
        dialogs().error(parent, texts::kNoPrice);
        return EntryResult::Failed;
    }
    state_.showArticle(*a, *price);
    // Printed like any item; only the printers that take short texts get the short one.
    const bool cut = (sw.CheckIMP && sw.epsonInUse()) || sw.bematechInUse();
    const QString descripcion = lineDescription(a->description(sw.CheckLargas), a->codfab, sw.ponercodfab, cut);
    const PricedLine p = priceLine(*a, descripcion, state_.EdCant, *price, vatRateForUnitSale(a->piva, s.Editiva1),
        a->costoIva, false);
    LineaVenta row = codeEntryRow(p, *a, a->codfab, {state_.Ednombre, state_.p1, s.ncaja});
    // Replaces the three-decimal texts of a code entry with two decimals: "1.000" becomes "1.00".
    row[LineaVenta::Cantidad] = amountText(p.cantidad);
    row[LineaVenta::PrecioUnitario] = amountText(p.precio);
    return addPrinted(p, row, a->codfab, s, descripcion);
}

EntryResult SaleLineEntry::bottleVoucher()
{
    const SaleSettings s = settings_();
    QWidget* parent = parent_;
    // Set before the lookup, so the notice shows even if the voucher then fails.
    state_.voucherNoticeVisible = true;
    std::optional<double> price;
    try {
        price = ArticleLookup(transaction_(), &statements_).bottlePrice();
    } catch (const db::DbError& e) {
        dialogs().error(parent, e.message());
        return EntryResult::Failed;
    }
    if (!price) {
        dialogs().error(parent, texts::kNoEnvase);
        return EntryResult::Failed;
    }
    const double count = state_.EdCant;
    const double amount = count * *price;
    const VatSplit v = splitVat(amount, 21);
    const QString kVale = QStringLiteral("VALE ENVASES");
    try {
        // A refusal arrives here as an exception, before the total or the rows have changed.
        printers::FiscalDocument::forSwitches(s.impresora)->generalAdjustment(kVale, amount, true);
    } catch (const std::exception& e) {
        dialogs().message(parent, ui::MessageKind::Error, texts::kPrinterCaption,
            texts::kPrinterRefused.arg(ui::errorText(e)));
        return EntryResult::PrinterRefused;
    }
    // afterLine is not used for a voucher. Three bottles at 50.00 take 150.00 off the total and
    // give a row total of "-150.00"; the focus then goes to the cash amount, not the code field.
    state_.setTotal(state_.total() - amount);
    using L = LineaVenta;
    L row;
    row[L::Descripcion] = kVale;
    row[L::Cantidad] = amountText(count);
    // A count of 0 would divide 0 by 0, so the article's price is shown instead.
    row[L::PrecioUnitario] = amountText(count != 0 ? amount / count : *price);
    row[L::Iva] = amountText(-v.iva);
    row[L::ImpuestoInterno] = QStringLiteral("0");
    row[L::Total] = amountText(-amount);
    row[L::IdArticulo] = QStringLiteral("0");
    row[L::TotalLinea] = QStringLiteral("0");
    row[L::Neto] = amountText(v.neto);
    row[L::Codigo] = QStringLiteral("100");
    row[L::Costo] = QStringLiteral("0");
    row[L::Cajero] = state_.p1;
    row[L::PorcentajeInterno] = QStringLiteral("0");
    row[L::TasaIva] = QStringLiteral("21");
    state_.insertLine(row, {kVale, row[L::Total]});
    state_.EdCant = 1;
    state_.focus = Focus::Editpagopar;
    state_.eiva = amountText(cellValue(state_.eiva) - v.iva);
    return EntryResult::Added;
}

void SaleLineEntry::refreshTotal() { state_.setTotal(state_.linesTotal()); }

void SaleLineEntry::clearCode(bool focus)
{
    state_.Ecod.clear();
    if (focus)
        state_.focus = Focus::Ecod;
}

void SaleLineEntry::deleteSelectedLines(const std::set<int>& rows)
{
    state_.removeLines(rows);
    refreshTotal();
}

void SaleLineEntry::deleteAllLines() { state_.emptyGrids(); }

// After an edit in the grid the code is cleared without asking for the focus.
void SaleLineEntry::cellEdited()
{
    refreshTotal();
    state_.EdCant = 1;
    clearCode(false);
}

} // namespace sale
