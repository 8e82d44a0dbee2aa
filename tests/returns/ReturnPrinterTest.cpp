// What a return sends to the Epson printer under each letter: the amount as the item step sends it,
// in whole cents, net of the article's own rate only on invoice A.
#include "TestSupport.h"

#include "fiscal/VirtualEpson.h"
#include "printers/EpsonObject.h"
#include "printers/FiscalDocument.h"

#include <gtest/gtest.h>

namespace {

// Sends the same return, two units at 12.10, to a virtual Epson printer under different letters
// and VAT rates, and looks for the expected command in its journal. Each case installs new virtual
// printers, opens the kind of document its letter calls for, marks the journal and then returns
// the item through FiscalDocument. The order matters, because the return goes into the document
// already open.
TEST(ReturnPrinterTest, EpsonAmountsByLetterAndRate)
{
    // Amounts are cents sent as text. On A the VAT comes off: 2420 / 1.21 = 2000 and 2420 / 1.105
    // = 2190. B and C keep the full 2420, and C uses the ticket command.
    const struct {
        const char* letra;
        double rate;
        const char* sent;
    } cases[] = {
        {"A", 21, "PagoFactura(\"DEVOLUCION\", \"2000\", \"D\")"},
        {"A", 10.5, "PagoFactura(\"DEVOLUCION\", \"2190\", \"D\")"},
        {"A", 0, "PagoFactura(\"DEVOLUCION\", \"2420\", \"D\")"},
        {"B", 21, "PagoFactura(\"DEVOLUCION\", \"2420\", \"D\")"},
        {"C", 10.5, "PagoTicket(\"DEVOLUCION\", \"2420\", \"D\")"},
    };
    printers::PrinterSwitches sw;
    sw.TipoImpresora = printers::kEpsonKind;
    sw.USAR = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letra) + " " + std::to_string(c.rate));
        fiscal::VirtualPrinters* vp = testsupport::installVirtualPrinters();
        auto& e = printers::ImpresoraEpson().renew();
        const QString letra = QLatin1String(c.letra);
        if (letra == QLatin1String("C"))
            e.AbrirTicket(letra);
        else
            e.AbrirFactura(QStringLiteral("T"), QStringLiteral("C"), letra, QStringLiteral("1"), QStringLiteral("F"),
                QStringLiteral("17"), QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("Comprador SA"), {},
                QStringLiteral("C"), QStringLiteral("20123456789"), QStringLiteral("N"), QStringLiteral("Calle 1"), {},
                {}, {}, {}, QStringLiteral("C"));
        // Taken after the document is open, so that the opening commands are not among those
        // compared.
        const std::size_t mark = testsupport::journalMark(&vp->virtualEpson());
        // Two of a 12.10 article.
        const QString error = printers::FiscalDocument::forSwitches(sw)->returnItem(letra,
            printers::ReturnItem{QStringLiteral("ACEITE"), 2, 12.10, c.rate});
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const QStringList sent = testsupport::sentSince(&vp->virtualEpson(), mark);
        // The command only has to be among those sent; others may accompany it.
        EXPECT_TRUE(sent.contains(QLatin1String(c.sent))) << sent.join('\n').toStdString();
        printers::ImpresoraEpson().release();
    }
    // The checks in the loop do not stop the test when they fail, so this is reached and later
    // tests get the usual printers and dialogs back.
    testsupport::restorePrintersAndDialogs();
}

} // namespace
