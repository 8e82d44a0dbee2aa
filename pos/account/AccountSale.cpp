/*
 * Charges the sale on screen to a customer's current account. validate() looks up a customer, and
 * show() turns the record into the texts and the Insert flag that the dialog displays. insert()
 * then works from that customer: it reads the credit again, closes the document on the printer,
 * stores the sale and resets the screen, in that order. The flag cierreImpreso in the sale state
 * carries a printed close over from a failed attempt to the next one.
 */
#include "account/AccountSale.h"

#include "document/DocumentPrinter.h"
#include "fiscal/PrinterProvider.h"
#include "store/AccountSaleWriter.h"
#include "store/ScreenSaleWriter.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

namespace account {

// options is kept by reference, so it has to outlive this object.
AccountSale::AccountSale(const document::TillSale& sale, pos::TillOptions& options,
    std::function<store::DialogValues()> dialogValues)
    : sale_(sale), options_(options), dialogValues_(std::move(dialogValues))
{
}

QString AccountSale::overCreditText(double total, double available)
{
    return QStringLiteral("El total de la venta ($ %1) no es menor que el crédito disponible del cliente ($ %2). "
                          "No se incluyó en la cuenta corriente.")
        .arg(sale::amountText(total), sale::amountText(available));
}

void AccountSale::clear()
{
    customer_.reset();
    view_ = AccountView{};
}

// BINS reflects the sale's total at this moment; the sale can change afterwards, which is why
// insert() checks again. Without a stored limit CREMAX is empty, DISPONIBLE reads 0.00 and BINS
// stays false.
void AccountSale::show(const CustomerCredit& c)
{
    customer_ = c;
    view_.Lnombre = c.NOMBRE;
    view_.Lcuit = c.DOCUMEN;
    view_.Lres = c.RESPIVA;
    view_.CREMAX = c.CREDITO_MAX ? sale::shortText(*c.CREDITO_MAX) : QString();
    view_.DISPONIBLE = c.available() ? sale::shortText(*c.available()) : QStringLiteral("0.00");
    view_.DBEdit1 = QString::number(c.id);
    view_.DBText1 = sale::shortText(c.ACTUAL);
    view_.BINS = c.allows(sale_.state.total());
}

bool AccountSale::validate(const QString& documen)
{
    // Cleared before the lookup, so an empty, unknown or failed search can't leave the previous
    // customer ready to be charged.
    clear();
    if (documen.trimmed().isEmpty())
        return false;
    std::optional<CustomerCredit> c;
    try {
        c = CustomerCredit::byDocument(sale_.transaction(), documen.trimmed());
    } catch (const std::exception& e) {
        ui::DialogService::instance().error(sale_.parent, ui::errorText(e));
        return false;
    }
    if (!c) {
        ui::DialogService::instance().info(sale_.parent, unknownText());
        return false;
    }
    show(*c);
    return true;
}

void AccountSale::resetScreen()
{
    sale::SaleState& s = sale_.state;
    s.emptyGrids();
    s.edita = false;
    s.LNFAC = QStringLiteral("000000");
    s.LabTOTAL = s.Label15 = s.Label16 = s.Label25 = QStringLiteral("0");
    s.BTotalEnabled = s.BTN_KalvoEnabled = false;
    s.Editpagopar = 0;
    s.EditpagoparEnabled = false;
    s.Ecod.clear();
    s.finalConsumer(QStringLiteral("Ninguno"));
    // The document is closed and stored: the next sale opens as after any other.
    s.Chk_estado = false;
    // Left true, it would make the next insert() skip the close of a new document.
    s.cierreImpreso = false;
    s.bticketEnabled = true;
    s.LLetra = QStringLiteral("C");
}

bool AccountSale::insert()
{
    if (!customer_)
        return false;
    auto& dialogs = ui::DialogService::instance();
    bool stored = false;
    // The returns inside leave just this lambda; stored carries the outcome out and stays false on
    // each of them.
    sale_.run([&] {
        sale::SaleState& s = sale_.state;
        bool anyLine = false;
        for (const sale::LineaVenta& l : s.Grid1)
            anyLine = anyLine || l.isLine();
        if (!anyLine) {
            dialogs.info(sale_.parent, emptyText());
            return;
        }
        const double total = s.total();
        // The dialog stays open while the sale goes on: the credit is read again as stored now.
        std::optional<CustomerCredit> now;
        try {
            now = CustomerCredit::byId(sale_.transaction(), customer_->id);
        } catch (const std::exception& e) {
            dialogs.error(sale_.parent, ui::errorText(e));
            return;
        }
        if (!now || !now->allows(total)) {
            // A customer no longer found is reported with a credit of 0; one still there is shown
            // again with the fresh figures.
            dialogs.warning(sale_.parent, overCreditText(total, now && now->available() ? *now->available() : 0));
            if (now)
                show(*now);
            return;
        }
        QString afterClose;
        if (!s.cierreImpreso) {
            const document::PrinterOutcome r = document::DocumentPrinter(s, sale_.options).closeOnAccount(total);
            if (!r.closed) {
                dialogs.error(sale_.parent, QStringLiteral("No se pudo cerrar el documento en la impresora: %1\n"
                                                           "La venta sigue en pantalla.")
                                                .arg(r.error));
                return;
            }
            // Set before the storing is tried: if that fails, the next Ins finds it true and skips
            // this block.
            s.cierreImpreso = true;
            // A successful close can still bring an error text; it is held back until the sale is
            // stored.
            afterClose = r.error;
        }
        store::DialogValues d;
        // The seller as the screen's writer takes it; the means and buyer are the account's own.
        d.ECOV = dialogValues_ ? dialogValues_().ECOV : options_.text(QStringLiteral("Textp2"));
        const store::SaleToStore v = store::ScreenSaleWriter::saleToStore(s, sale_.options, d);
        document::StoreResult r;
        try {
            r = store::AccountSaleWriter(sale_.transaction(), &fiscal::PrinterProvider::instance().ostrak())
                    .GuardarVentaCtaCte(v, {now->id, now->NOMBRE, now->DOCUMEN});
        } catch (const std::exception& e) {
            // An exception becomes a failed result, so both kinds of failure reach the one message
            // below.
            r = document::StoreResult::failed(ui::errorText(e));
        }
        if (!r.isStored()) {
            dialogs.error(sale_.parent, QStringLiteral("No se pudo guardar la venta a cuenta corriente: %1\n"
                                                       "El documento ya se cerró en la impresora. La venta sigue en "
                                                       "pantalla: pulse Ins para guardarla otra vez.")
                                            .arg(r.error));
            return;
        }
        resetScreen();
        stored = true;
        if (!afterClose.isEmpty())
            dialogs.error(sale_.parent, afterClose);
    });
    // On failure the customer stays, so Ins can be tried again without validating.
    if (stored)
        clear();
    return stored;
}

} // namespace account
