/*
 * Picks the printer family that answers a document's operations and turns the configured port into
 * a number. Both factories map the kind to a family in the same way, but the sale one looks at the
 * plain ticket and at USAR first. The objects they return keep a reference to the switches, which
 * must outlive them.
 */
#include "printers/FiscalDocument.h"

#include "printers/BematechDocument.h"
#include "printers/EpsonDocument.h"
#include "printers/OstrakDocument.h"
#include "printers/PlainTicketDocument.h"

#include "fiscal/FiscalError.h"

namespace printers {

std::unique_ptr<FiscalDocument> FiscalDocument::forSwitches(const PrinterSwitches& switches,
    std::function<void()> pause)
{
    // Tested before USAR, so a plain ticket in use wins even with USAR off.
    if (switches.plainTicketInUse())
        return std::make_unique<PlainTicketDocument>(switches);
    if (!switches.USAR)
        return std::make_unique<FiscalDocument>(switches);
    // A kind without a family counts as NoFiscal and ends in the base class, which prints nothing.
    switch (backEndFor(switches.TipoImpresora).value_or(BackEnd::NoFiscal)) {
    case BackEnd::Ostrak: return std::make_unique<OstrakDocument>(switches);
    case BackEnd::Epson: return std::make_unique<EpsonDocument>(switches, std::move(pause));
    case BackEnd::Bematech: return std::make_unique<BematechDocument>(switches);
    case BackEnd::NoFiscal: break;
    }
    return std::make_unique<FiscalDocument>(switches);
}

std::unique_ptr<FiscalDocument> FiscalDocument::forClosings(const PrinterSwitches& switches)
{
    switch (backEndFor(switches.TipoImpresora).value_or(BackEnd::NoFiscal)) {
    case BackEnd::Ostrak: return std::make_unique<OstrakDocument>(switches);
    case BackEnd::Epson: return std::make_unique<EpsonDocument>(switches, std::function<void()>());
    case BackEnd::Bematech: return std::make_unique<BematechDocument>(switches);
    case BackEnd::NoFiscal: break;
    }
    return std::make_unique<FiscalDocument>(switches);
}

int FiscalDocument::port() const
{
    if (auto p = sw_.port())
        return *p;
    throw fiscal::FiscalError(QStringLiteral("Puerto"),
        QStringLiteral("El puerto serie de la impresora \"%1\" no es un número. Corríjalo en Opciones.").arg(sw_.Epuerto));
}

} // namespace printers
