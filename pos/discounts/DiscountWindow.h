#pragma once
// Which discount window the administrator's card opens, by the printer in use.

#include "printers/PrinterSwitches.h"

namespace discounts {

enum class DiscountWindow {
    Descrec,       // TFDESCREC: the Ostrak kinds and the plain ticket printer
    Epson,         // TFdesc_R_ep
    NoAdjustments, // the Bematech printer takes none: the cashier is told
    None,          // no printer in use
};

DiscountWindow discountWindowFor(const printers::PrinterSwitches& s);

} // namespace discounts
