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
        const int n = v.LNFAC.trimmed().toInt(&ok);
        out.numero = ok ? n : 0;
        return out;
    }
    if (!ostrak) {
        out.problema = QStringLiteral("no hay impresora Ostrak");
        return out;
    }
    try {
        out.numero = factura ? ostrak->UltimaFactura() : ostrak->UltimoTicket();
        if (out.numero <= 0) {
            out.problema = QStringLiteral("la impresora no informó número (%1)").arg(out.numero);
            out.numero = 0;
        }
    } catch (const fiscal::FiscalError& e) {
        out.numero = 0;
        out.problema = QStringLiteral("%1: %2").arg(e.call(), e.message());
    } catch (const std::exception& e) {
        out.numero = 0;
        out.problema = ui::errorText(e);
    }
    return out;
}

} // namespace store
