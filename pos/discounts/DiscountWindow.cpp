/*
 * Chooses the discount window from the printer switches: with USAR on the kind alone decides, and
 * an unlisted kind gives None; with USAR off only a plain ticket printer gets one.
 */
#include "discounts/DiscountWindow.h"

namespace discounts {

DiscountWindow discountWindowFor(const printers::PrinterSwitches& s)
{
    if (s.USAR) {
        if (printers::isOstrakKind(s.TipoImpresora))
            return DiscountWindow::Descrec;
        if (s.TipoImpresora == printers::kEpsonKind)
            return DiscountWindow::Epson;
        if (s.TipoImpresora == printers::kBematechKind)
            return DiscountWindow::NoAdjustments;
        return DiscountWindow::None;
    }
    return s.plainTicketInUse() ? DiscountWindow::Descrec : DiscountWindow::None;
}

} // namespace discounts
