#pragma once
// The options a sale line reads, taken from the options window when a line is entered.

#include "printers/PrinterSwitches.h"
#include "sale/ScaleLabel.h"

#include <QString>

namespace sale {

struct SaleSettings {
    int Rlistas = 0;                          // price list item: 0 list 1, 1 list 2, 2 list 3
    ScalePrefixes balanza;                    // `EBALpeso`, `EBALuni`
    QString Editiva1 = QStringLiteral("21");  // default VAT rate
    bool CHK_pide_CANT = false;               // ask the quantity of each article sold by unit
    double max_total = 1000;                  // maximum sale total
    QString ncaja = QStringLiteral("1");      // till number
    printers::PrinterSwitches impresora;      // USAR, kind, CheckIMP, CHK_IMP_PRESUP, ponercodfab, CheckLargas, Epuerto
};

// A change of the sale screen's `Edlista`: "1", "2" or "3" choose item 0, 1 or 2 of `Rlistas`; any
// other text changes nothing.
std::optional<int> priceListFromEdlista(const QString& text);

} // namespace sale
