/*
 * Carries a sale from opening to storing while keeping the screen state, the printer and the
 * database in step. Tickets, quotes and delivery notes open in one call; an invoice takes two,
 * prepareInvoice() and then buyerInvoice(), with invoicePending_ set in between. payWithChange()
 * and total() close on the printer first, then store, then reset the screen. The flags
 * cierreImpreso and printerHoldsNothing tell those steps whether the printer still has something
 * to close, so a sale whose storing failed can be ended again without a second printed close.
 */
#include "document/SaleDocument.h"

#include "db/Database.h"
#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"


namespace document {

namespace {

using ui::errorText;


// Shown only before anything is stored: both callers return at once, so the sale on screen is
// untouched.
QString closeFailed(const QString& why)
{
    return QStringLiteral("No se pudo cerrar el documento en la impresora: %1\n"
                          "La venta sigue en pantalla: vuelva a cerrarla o cancélela.")
        .arg(why);
}

// Invoice B writes the model code of its kind before the buyer goes to the printer.
std::optional<int> invoiceBModel(int kind)
{
    // Kind 3, for example, gives 32. A kind not listed gives no value, and buyerInvoice() then
    // leaves the printer's model as it is.
    switch (kind) {
    case 0: return 9;
    case 3: return 32;
    case 4: return 8;
    default: return std::nullopt;
    }
}

} // namespace

// printer_ works on the same screen and options objects as this class, so what it writes to NUMCLI
// or Cab9 is seen here at once. Both are held by reference and must outlive this object.
SaleDocument::SaleDocument(sale::SaleState& screen, DocumentOptions& options, SaleServices services)
    : s_(screen), o_(options), services_(services), printer_(screen, options)
{
}

QString SaleDocument::ticketOpenMessage()
{
    return QStringLiteral("Ya esta abierto un ticket! Utilice: F6 para Cancelarlo") + QLatin1Char('\n')
        + QStringLiteral(" ó F9 - F8 Para Totalizarlo");
}

QString SaleDocument::documentOpenMessage()
{
    return QStringLiteral("Ya esta abierto un documento de venta! Utilice: F6 para Cancelarlo") + QLatin1Char('\n')
        + QStringLiteral(" ó F9 - F5 Para Totalizarlo");
}

void SaleDocument::showError(const QString& text)
{
    ui::DialogService::instance().error(services_.parent, text);
}

void SaleDocument::showInfo(const QString& text)
{
    ui::DialogService::instance().info(services_.parent, text);
}

// Shows the error itself; a caller that gets false has only to stop.
bool SaleDocument::session()
{
    try {
        services_.session.ensureTransaction();
        return true;
    } catch (const std::exception& e) {
        showError(errorText(e));
        return false;
    }
}

// A printer that fails here is reported but does not stop the program from going on.
void SaleDocument::start()
{
    try {
        printer_.start();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

void SaleDocument::f12Key()
{
    // With a ticket open the button is disabled, yet the key still says why nothing opens.
    if (s_.bticketEnabled || s_.Chk_estado)
        openTicket(true);
}

void SaleDocument::openTicket(bool porTecla)
{
    if (s_.Chk_estado) {
        showInfo(ticketOpenMessage());
        return;
    }
    // The kind is restored before the caption is taken from it and before the printer is asked to
    // open, since both depend on it.
    o_.impresora.restoreKind(porTecla);
    o_.Cimpresora = printers::openingCaption(o_.impresora.TipoImpresora);
    s_.bticketEnabled = false;
    s_.openDocumentReset(false);
    s_.LNFAC = QStringLiteral("000000");
    s_.eiva = QStringLiteral("0");
    s_.LLetra = QStringLiteral("C");
    s_.finalConsumer(QString());
    s_.cierreImpreso = false;
    s_.buyerWindowDocument = false;

    bool failed = false;
    try {
        s_.Edlista = QStringLiteral("1");
        // The transaction comes before the printer, so a database failure leaves nothing opened on
        // paper.
        services_.session.ensureTransaction();
        printer_.openTicket();
    } catch (const std::exception&) {
        failed = true;
    }
    // A non-fiscal sale is stored as a quote.
    if (o_.impresora.TipoImpresora == printers::kNoFiscalKind)
        s_.LLetra = QStringLiteral("P");
    s_.Chk_estado = true;
    // Set on both paths: after a failed opening it makes printerCloses() answer false, so F9 ends
    // the sale without asking the printer for a close.
    s_.printerHoldsNothing = failed;
    if (failed) {
        showError(QStringLiteral("Error de apertura de documento!"));
        // The document counts as open, yet no line can go to a printer that holds none of it: F6 cancels
        // whatever the printer has open, F9 ends the document.
        s_.EcodEnabled = s_.EdCantEnabled = s_.EditpagoparEnabled = false;
        s_.focus = sale::Focus::None;
    }
}

bool SaleDocument::prepareInvoice(bool porTecla)
{
    if (s_.Chk_estado) {
        showInfo(documentOpenMessage());
        return false;
    }
    auto& sw = o_.impresora;
    // Only the key turns the fiscal printer on, and not when Edfiscal is "2"; spaces around the
    // value are ignored.
    if (porTecla && sw.Edfiscal.trimmed() != QLatin1String("2")) {
        sw.nofis = false;
        sw.USAR = true;
        sw.CheckIMP = true;
    }
    s_.voucherNoticeVisible = false;
    s_.Edlista = QStringLiteral("1");
    // Chk_estado is still false here, so after a failure no document counts as open and the step
    // can be repeated.
    try {
        services_.session.ensureTransaction();
        printer_.prepareInvoice();
    } catch (const std::exception& e) {
        showError(errorText(e));
        return false;
    }
    s_.cierreImpreso = false;
    s_.saleStored = false;
    s_.Chk_estado = true;
    // The invoice counts as open on screen while the printer has nothing yet. buyerInvoice()
    // clears this once the printer has opened it, and openQuote() does so when a quote takes its
    // place.
    s_.printerHoldsNothing = true;
    s_.buyerWindowDocument = true;
    invoicePending_ = true;
    return true;
}

bool SaleDocument::buyerInvoice(const BuyerData& buyer)
{
    auto& sw = o_.impresora;
    // Every letter other than 'A' is handled as B.
    const bool facturaB = buyer.letra != QLatin1Char('A');
    try {
        sw.restoreKind(false);
        o_.Cimpresora = printers::openingCaption(sw.TipoImpresora);
        s_.Chk_estado = true;
        s_.eiva = QStringLiteral("0");
        s_.Editpagopar = 0;
        s_.EditpagoparEnabled = true;
        s_.EdCant = 1;
        s_.EdCantEnabled = true;
        s_.EcodEnabled = true;
        if (facturaB) {
            // The model must be set before openInvoice() sends the buyer below.
            if (auto model = invoiceBModel(sw.TipoImpresora))
                fiscal::PrinterProvider::instance().ostrak().setModelo(*model);
            s_.Ecod.clear();
        }
        // toInt() gives 0 for empty or non-numeric text, so that falls back to list 1 just like a
        // number out of range: "2" stays 2, while "7" and "" become 1.
        const int lista = buyer.lista.trimmed().toInt();
        s_.Edlista = lista >= 1 && lista <= 3 ? QString::number(lista) : QStringLiteral("1");
        if (facturaB)
            s_.NUMCLI = buyer.cliente ? QString::number(*buyer.cliente) : QStringLiteral("1");
        else if (!buyer.cliente)
            s_.NUMCLI = QStringLiteral("1");
        s_.Ednombre = buyer.nombre;
        s_.EdCuit = buyer.numero;
        s_.Comboiva = buyer.Comboiva;
        s_.Combodoc = buyer.Combodoc;
        o_.Cab9 = buyer.domicilio1;
        printer_.openInvoice(buyer);
        // Assigned only after the printer has taken the invoice, so a failed opening does not
        // change the letter on screen.
        s_.LLetra = facturaB ? QStringLiteral("B") : QStringLiteral("A");
    } catch (const std::exception& e) {
        showError(errorText(e));
        // The invoice did not open: no document counts as open, so F10 can be tried again.
        s_.Chk_estado = false;
        s_.printerHoldsNothing = false;
        invoicePending_ = false;
        return false;
    }
    s_.printerHoldsNothing = false;
    invoicePending_ = false;
    return true;
}

bool SaleDocument::openQuote()
{
    // Opening a quote over an open sale would drop its lines and cancel it on the printer; only the
    // buyer window's quote replaces an invoice that was readied but not opened.
    if (s_.Chk_estado && !invoicePending_) {
        showInfo(documentOpenMessage());
        return false;
    }
    auto& sw = o_.impresora;
    s_.eiva = QStringLiteral("0");
    s_.EcodEnabled = true;
    s_.focus = sale::Focus::Ecod;
    try {
        // False means quotes do not print on this printer; the sale then goes on with the
        // non-fiscal switches.
        if (!printer_.openQuote())
            sw.switchToNonFiscal();
    } catch (const std::exception& e) {
        // Chk_estado and invoicePending_ have not been changed yet, so a readied invoice is still
        // readied and the quote can be tried again.
        showError(errorText(e));
        return false;
    }
    // Only the buyer window's quote (over the invoice F10 readied) is stored with its customer.
    s_.buyerWindowDocument = invoicePending_;
    invoicePending_ = false;
    s_.LLetra = QStringLiteral("P");
    s_.openDocumentReset(true);
    s_.BTotalEnabled = s_.BTN_KalvoEnabled = false;
    s_.cierreImpreso = false;
    s_.printerHoldsNothing = false;
    s_.Chk_estado = true;
    return true;
}

// Copies the buyer to the same fields as buyerInvoice(), but sends nothing to the printer and
// leaves the document flags alone.
void SaleDocument::showBuyer(const BuyerData& buyer)
{
    s_.Ednombre = buyer.nombre;
    s_.EdCuit = buyer.numero;
    s_.Comboiva = buyer.Comboiva;
    s_.Combodoc = buyer.Combodoc;
    o_.Cab9 = buyer.domicilio1;
}

void SaleDocument::resetPendingNumber()
{
    s_.LNFAC = QStringLiteral("000000");
}

bool SaleDocument::openDeliveryNote()
{
    if (s_.Chk_estado) {
        showInfo(documentOpenMessage());
        return false;
    }
    // The sale fields are changed only after the printer has opened the note, so both ways out
    // with false leave the screen as it was.
    try {
        services_.session.ensureTransaction();
        // The homologated document exists only on the Ostrak printers, and only one in use can close it.
        if (!printer_.openDeliveryNote()) {
            showInfo(QStringLiteral("El remito (DNFH) se abre sólo en una impresora fiscal Ostrak en uso "
                                    "(tipos 0, 3 y 5, con \"Usar Impresora Fiscal\" marcado)."));
            return false;
        }
    } catch (const std::exception& e) {
        showError(errorText(e));
        return false;
    }
    s_.openDocumentReset(true);
    s_.LNFAC = QStringLiteral("000000");
    s_.eiva = QStringLiteral("0");
    s_.LLetra = QStringLiteral("R");
    s_.saleStored = false; // a new document on the printer: a new sale
    s_.bticketEnabled = false;
    s_.BTotalEnabled = true;
    s_.cierreImpreso = false;
    s_.printerHoldsNothing = false;
    s_.buyerWindowDocument = false;
    s_.Chk_estado = true;
    return true;
}

// When the printer has closed but store() fails, cierreImpreso stays true; the next Enter or F9
// gets false here and goes straight to storing.
bool SaleDocument::printerCloses() const
{
    // A close already printed is not printed twice; nothing is closed on a printer that holds nothing.
    return !s_.cierreImpreso && !(s_.Chk_estado && s_.printerHoldsNothing);
}

void SaleDocument::cashChanged(double efectivo)
{
    s_.Editpagopar = efectivo;
    // With a total of 80, cash of 100 gives 20 and cash of 50 gives -30. Cash of 0 shows "0.00"
    // instead of -80, so an empty field does not look like a debt.
    const double vuelto = efectivo - s_.total();
    s_.eiva = sale::amountText(s_.vatOfLines());
    s_.Label25 = s_.Label15 = efectivo != 0 ? sale::amountText(vuelto) : QStringLiteral("0.00");
}

bool SaleDocument::store()
{
    // Cleared first, so that a failure or a result without a key cannot make afterStore() print
    // the previous sale.
    justStored_.reset();
    StoreResult r;
    try {
        // A loaded pending sale is updated, any other is saved as new. An exception is turned into
        // a Failed result, so both kinds of failure share the message below.
        r = s_.edita ? services_.writer.ActualizarVentaPendiente(s_, o_) : services_.writer.GuardarVenta(s_, o_);
    } catch (const std::exception& e) {
        r = StoreResult::failed(errorText(e));
    }
    if (r.kind == StoreResult::Kind::Failed) {
        // The added sentence appears only with an active back end other than NoFiscal, to tell the
        // cashier that just the storing is left to repeat.
        const auto backEnd = o_.impresora.activeBackEnd();
        const bool fiscalClose = backEnd && *backEnd != printers::BackEnd::NoFiscal;
        showError(QStringLiteral("No se pudo guardar la venta: %1\n%2La venta sigue en pantalla para guardarla "
                                 "otra vez (Enter o F9).")
                      .arg(r.error, fiscalClose ? QStringLiteral("El documento ya se cerró en la impresora. ") : QString()));
        return false;
    }
    // A result that is neither Failed nor Stored still counts as success, but leaves no key to
    // print. lastSale_ outlives this sale because reprint() uses it.
    if (r.kind == StoreResult::Kind::Stored && r.key) {
        justStored_ = r.key;
        lastSale_ = r.key;
    }
    if (!r.notice.isEmpty())
        showInfo(r.notice);
    // The printed close belonged to the sale now stored; left true, it would make the next
    // document skip its own close.
    s_.cierreImpreso = false;
    s_.saleStored = true;
    s_.LNFAC = QStringLiteral("000000");
    s_.edita = false;
    return true;
}

void SaleDocument::printTicket(std::optional<int> key)
{
    if (!key)
        return;
    // The screen is cleared only after a successful print, so a failed ticket leaves the sale
    // visible.
    const report::Result r = services_.devices.printTicket(*key);
    if (!r) {
        showError(r.error);
        return;
    }
    if (o_.borrarpantalla)
        s_.clearScreen();
}

void SaleDocument::afterStore()
{
    const auto& sw = o_.impresora;
    if (sw.plainTicketInUse() && o_.CHKPRES) {
        // With CHKSOLOPANT set no ticket is printed, but the document still ends.
        if (!sw.CHKSOLOPANT && session())
            printTicket(justStored_);
        s_.Chk_estado = false;
    }
    // The non-fiscal kind is left out because its clearing happens in printTicket(), after the
    // ticket has been printed.
    if (o_.borrarpantalla && sw.TipoImpresora != printers::kNoFiscalKind)
        s_.clearScreen();
    s_.BfactuEnabled = s_.EcodEnabled = s_.EditpagoparEnabled = s_.EdCantEnabled = false;
    s_.finalConsumer(QStringLiteral("Ninguno"));
}

bool SaleDocument::payWithChange()
{
    // A sale already ended (F8 enables the cash field again) is not closed or stored a second time.
    if (s_.ended())
        return false;
    if (!session())
        return false;
    s_.voucherNoticeVisible = false;
    const double total = s_.total();
    const double efectivo = s_.Editpagopar;
    // Compared in cents, so that a double sum such as 0.1 + 0.2, slightly above 0.3, does not
    // refuse an exact payment of 0.30. Exact cash passes with no change due.
    if (sale::toCents(efectivo) < sale::toCents(total)) {
        showInfo(QStringLiteral("El efectivo entregado ($ %1) es menor que el total de la venta ($ %2).")
                     .arg(sale::amountText(efectivo), sale::amountText(total)));
        s_.focus = sale::Focus::Editpagopar;
        return false;
    }
    s_.Label25 = sale::amountText(efectivo - total);
    QString afterClose;
    if (printerCloses()) {
        const PrinterOutcome r = printer_.closeWithCash(efectivo, total);
        // Nothing has been stored yet, so returning here keeps the sale and the document ready for
        // another attempt.
        if (!r.closed) {
            showError(closeFailed(r.error));
            return false;
        }
        // Set before store(), which may fail: the flag is what stops a retry from closing on the
        // printer again.
        s_.cierreImpreso = true;
        // A close can succeed and still bring an error text. It is kept until the end so that its
        // dialog does not hold up the storing.
        afterClose = r.error;
    }
    if (!store())
        return false;
    invoicePending_ = false;
    s_.printerHoldsNothing = false;
    afterStore();
    s_.Chk_estado = false;
    if (o_.CHK_AUTO_TICKET)
        openTicket(false);

    s_.Ecod.clear();
    s_.EditpagoparEnabled = s_.EcodEnabled = s_.EdCantEnabled = s_.BTotalEnabled = s_.BTN_KalvoEnabled = false;
    s_.bticketEnabled = true;
    s_.LLetra = QStringLiteral("C");
    s_.Chk_estado = false;
    try {
        services_.session.commit();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
    if (!afterClose.isEmpty())
        showError(afterClose);
    return true;
}

bool SaleDocument::total()
{
    // A second F9 on a sale already ended finds nothing to close or store.
    if (s_.ended())
        return false;
    const double total = s_.total();
    if (!session())
        return false;
    QString afterClose;
    if (printerCloses()) {
        const PrinterOutcome r = printer_.closeTotal(total);
        if (!r.closed) {
            showError(closeFailed(r.error));
            return false;
        }
        s_.cierreImpreso = true;
        afterClose = r.error;
    }
    // A sale of zero is closed on the printer but not stored, and afterStore() does not run for it
    // either.
    if (total > 0) {
        if (!store())
            return false;
        afterStore();
    }
    invoicePending_ = false;
    // store() clears this flag only when it runs, so a zero sale needs it cleared here.
    s_.cierreImpreso = false;
    s_.printerHoldsNothing = false;
    s_.Chk_estado = false;
    if (o_.CHK_AUTO_TICKET)
        openTicket(false);

    s_.BTotalEnabled = s_.EditpagoparEnabled = s_.EcodEnabled = s_.EdCantEnabled = false;
    s_.LESTADO.clear();
    s_.LLetra = QStringLiteral("C");
    s_.Chk_estado = false;
    s_.bticketEnabled = true;
    if (!afterClose.isEmpty())
        showError(afterClose);
    return true;
}

void SaleDocument::reprint()
{
    if (!session())
        return;
    // The last sale stored by this object comes first; the devices are asked for the till's last
    // sale only when there is none.
    std::optional<int> key = lastSale_;
    if (!key) {
        bool ok = false;
        // " 2 " gives till 2. A failed conversion leaves 0 in caja, which is why text that is not
        // a number is replaced by till 1.
        int caja = o_.ncaja.trimmed().toInt(&ok);
        if (!ok)
            caja = 1;
        try {
            key = services_.devices.lastSaleOfTill(caja);
        } catch (const std::exception& e) {
            showError(errorText(e));
            return;
        }
    }
    if (!key) {
        showInfo(QStringLiteral("No hay una venta de esta caja para reimprimir."));
        return;
    }
    // Shares printTicket() with the normal close, so a successful reprint also clears the screen
    // when borrarpantalla is set.
    printTicket(key);
}

void SaleDocument::openDrawer()
{
    const auto& sw = o_.impresora;
    if (!sw.tienecajon)
        return;
    // A non-fiscal kind with USAR off has its drawer opened through the port in pcom, and a
    // failure comes back as a result. In other cases the drawer is opened by the document printer,
    // whose failures arrive as exceptions, hence the two ways of reporting.
    if (sw.TipoImpresora == printers::kNoFiscalKind && !sw.USAR) {
        const report::Result r = services_.devices.kickDrawer(sw.pcom);
        if (!r)
            showError(r.error);
        return;
    }
    try {
        printer_.openFiscalDrawer();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

} // namespace document
