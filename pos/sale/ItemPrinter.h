#pragma once
// One sale item on the printer of the open document, by the printer switches and the document letter.
// The caller adds the line to the grid only when the item was accepted.

#include "printers/FiscalDocument.h"
#include "printers/PrinterSwitches.h"

#include <QString>

#include <functional>

namespace sale {

using PrinterItem = printers::DocumentItem;

struct ItemOutcome {
    bool accepted = true;
    QString error; // the printer's text when refused
};

class ItemPrinter {
public:
    // `pause` paces the Epson printer after its port is set (2 ms at the till).
    explicit ItemPrinter(std::function<void()> pause = {}) : pause_(std::move(pause)) {}

    // Nothing sent (no printer for items, a quote without fiscal quote printing) counts as accepted.
    ItemOutcome print(const printers::PrinterSwitches& s, const QString& letra, const PrinterItem& item) const;

    // Whether items go to a printer that takes only 19 characters of description.
    static bool cutsDescription(const printers::PrinterSwitches& s) { return s.CheckIMP && !s.ostrakInUse(); }

private:
    std::function<void()> pause_;
};

} // namespace sale
