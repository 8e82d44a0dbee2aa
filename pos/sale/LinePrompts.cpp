/*
 * Runs the two prompt windows modally and reads the edit only after an accepted close. The windows
 * are reused from line to line, so resetPrice has to set the price back to 0.
 */
#include "sale/LinePrompts.h"

#include "sale/Tfrmcanti.h"
#include "sale/Tfrmprecio.h"
#include "ui/DialogService.h"

#include <QDoubleSpinBox>

namespace sale {

std::optional<double> WindowPrompts::askPrice(QWidget*)
{
    if (ui::DialogService::instance().execDialog(&precio_) != QDialog::Accepted)
        return std::nullopt;
    return precio_.precio0->value();
}

std::optional<double> WindowPrompts::askQuantity(QWidget*)
{
    if (ui::DialogService::instance().execDialog(&canti_) != QDialog::Accepted)
        return std::nullopt;
    return canti_.Ecantidad->value();
}

void WindowPrompts::resetPrice() { precio_.precio0->setValue(0); }

} // namespace sale
