#pragma once
// One sale item on the printer of the open document: the Ostrak control, the Epson object of the
// document or the Bematech library, by the printer switches and the document letter. The caller adds
// the line to the grid only when the item was accepted.

#include "printers/PrinterSwitches.h"

#include <QString>

#include <functional>

namespace sale {

struct PrinterItem {
    QString descripcion; // as printed (already cut when the printer takes short texts)
    QString codigo;      // the line's code column (Bematech)
    double cantidad = 0;
    double precio = 0;   // unit price with VAT, before the offer
    double tasaIva = 0;
    double descuento = 0; // offer discount of the line; an adjustment follows the item when not 0
};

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
    void ostrak(const printers::PrinterSwitches& s, const QString& letra, const PrinterItem& item) const;
    void epson(const printers::PrinterSwitches& s, const QString& letra, const PrinterItem& item) const;
    ItemOutcome bematech(const PrinterItem& item) const;

    std::function<void()> pause_;
};

} // namespace sale
