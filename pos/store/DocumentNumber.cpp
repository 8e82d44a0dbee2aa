/*
 * Decides which number a document carries: the printer's last invoice or ticket for those letters,
 * or the number typed in LNFAC when no Ostrak is in use. Printer errors are turned into number 0
 * with a reason, so they do not stop the sale from being stored.
 */
#include "store/DocumentNumber.h"

#include "fiscal/FiscalError.h"
#include "fiscal/Ostrak.h"
#include "schema/ValueCodes.h"
#include "ui/ErrorText.h"

namespace store {

DocumentNumber readDocumentNumber(const SaleToStore& v, fiscal::TOSTRAK* ostrak)
{
    using namespace codes::document;
    const QString& letra = v.LLetra;
    const bool factura = letra == QLatin1String(InvoiceA) || letra == QLatin1String(InvoiceB);
    const bool ticket = letra == QLatin1String(FinalConsumer) || letra == QLatin1String(Quote);
    DocumentNumber out;
    if (!factura && !ticket)
        return out; // delivery notes and other letters always take the database's number

    if (!v.impresora.ostrakInUse()) {
        bool ok = false;
        // " 152 " gives 152; an empty or non-numeric text gives 0, with no problem noted.
        const int n = v.LNFAC.trimmed().toInt(&ok);
        out.number = ok ? n : 0;
        return out;
    }
    if (!ostrak) {
        out.problem = QStringLiteral("no hay impresora Ostrak");
        return out;
    }
    try {
        out.number = factura ? ostrak->UltimaFactura() : ostrak->UltimoTicket();
        if (out.number <= 0) {
            // The text is built before the number is reset, so the log shows what the printer
            // answered, for example -1.
            out.problem = QStringLiteral("la impresora no informó número (%1)").arg(out.number);
            out.number = 0;
        }
    } catch (const fiscal::FiscalError& e) {
        out.number = 0;
        out.problem = QStringLiteral("%1: %2").arg(e.call(), e.message());
    } catch (const std::exception& e) {
        out.number = 0;
        out.problem = ui::errorText(e);
    }
    return out;
}

} // namespace store
