#include "document/DocumentPrinter.h"

namespace document {

std::unique_ptr<printers::FiscalDocument> DocumentPrinter::document() const
{
    return printers::FiscalDocument::forSwitches(o_.impresora);
}

void DocumentPrinter::showStatus(printers::FiscalDocument& doc)
{
    if (auto status = doc.takeStatus())
        s_.LESTADO = *status;
}

namespace {

// The status a printer call left is shown even when a later call of the same step failed.
struct StatusShown {
    DocumentPrinter& printer;
    printers::FiscalDocument& doc;
    ~StatusShown() { printer.showStatus(doc); }
};

} // namespace

void DocumentPrinter::start()
{
    document()->start();
}

void DocumentPrinter::openTicket()
{
    const auto doc = document();
    const StatusShown shown{*this, *doc};
    doc->openTicket([this] {
        s_.NUMCLI = QStringLiteral("1");
        o_.Cab9.clear();
        s_.BTotalEnabled = s_.BTN_KalvoEnabled = true;
    });
}

void DocumentPrinter::prepareInvoice()
{
    bool cleared = false;
    const auto clearSale = [this, &cleared] {
        s_.NUMCLI = QStringLiteral("1");
        o_.Cab9.clear();
        s_.emptyGrids();
        s_.LNFAC = QStringLiteral("000000");
        s_.edita = false;
        s_.LabTOTAL = s_.Label15 = s_.Label16 = s_.Label25 = QStringLiteral("0");
        cleared = true;
    };
    document()->prepareInvoice(clearSale);
    // Also where the printer takes no invoice now, the invoice starts from an empty sale: lines left on
    // screen are the closed document's, and the invoice's printer would never get them. A loaded pending
    // sale is this invoice's own and is sent to the printer after it.
    if (!cleared && !s_.edita)
        clearSale();
}

void DocumentPrinter::openInvoice(const BuyerData& b)
{
    printers::DocumentBuyer buyer;
    buyer.facturaA = b.letra == QLatin1Char('A');
    buyer.nombre = b.nombre;
    buyer.numero = b.numero;
    buyer.domicilio1 = b.domicilio1;
    buyer.domicilio2 = b.domicilio2;
    buyer.Comboiva = b.Comboiva;
    buyer.Combodoc = b.Combodoc;
    const auto doc = document();
    const StatusShown shown{*this, *doc};
    doc->openInvoice(buyer);
}

bool DocumentPrinter::openQuote()
{
    const auto doc = document();
    if (!doc->printsQuotes())
        return false;
    doc->openQuote();
    return true;
}

bool DocumentPrinter::openDeliveryNote()
{
    return document()->openDeliveryNote();
}

printers::SaleClose DocumentPrinter::closeData(double efectivo, double total) const
{
    printers::SaleClose c;
    c.letra = s_.LLetra;
    c.total = total;
    c.efectivo = efectivo;
    c.LabTOTAL = s_.LabTOTAL;
    c.Label25 = s_.Label25;
    c.ChkPag = s_.ChkPag;
    return c;
}

PrinterOutcome DocumentPrinter::closeWithCash(double efectivo, double total)
{
    const auto doc = document();
    const StatusShown shown{*this, *doc};
    return doc->payCashAndClose(closeData(efectivo, total));
}

PrinterOutcome DocumentPrinter::closeTotal(double total)
{
    const auto doc = document();
    const StatusShown shown{*this, *doc};
    return doc->closeTotal(closeData(total, total));
}

PrinterOutcome DocumentPrinter::closeOnAccount(double total)
{
    const auto doc = document();
    const StatusShown shown{*this, *doc};
    return doc->closeOnAccount(closeData(total, total));
}

PrinterOutcome DocumentPrinter::closeWithMeans(const printers::MeansPayment& pago, double total)
{
    const auto doc = document();
    const StatusShown shown{*this, *doc};
    return doc->payByMeansAndClose(closeData(s_.Editpagopar, total), pago);
}

void DocumentPrinter::openFiscalDrawer()
{
    document()->drawer();
}

} // namespace document
