/*
 * Sends one sale item to the document chosen from the switches, and turns a returned error text or
 * a thrown exception into a refused outcome.
 */
#include "sale/ItemPrinter.h"

#include "ui/ErrorText.h"

#include <exception>

namespace sale {

ItemOutcome ItemPrinter::print(const printers::PrinterSwitches& s, const QString& letra, const PrinterItem& item) const
{
    try {
        const QString error = printers::FiscalDocument::forSwitches(s, pause_)->item(letra, item);
        if (!error.isEmpty())
            return {false, error};
    } catch (const std::exception& e) {
        return {false, ui::errorText(e)};
    }
    return {};
}

} // namespace sale
