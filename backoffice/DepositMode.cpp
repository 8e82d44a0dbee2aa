/*
 * Stores the deposit-mode flag for the whole process; requireFullMode combines the test with the
 * warning, so a caller only has to return when it yields false.
 */
#include "DepositMode.h"

#include "FixedTexts.h"
#include "ui/DialogService.h"

namespace backoffice {

namespace {
bool deposit = false;
}

bool depositMode() { return deposit; }
void enterDepositMode() { deposit = true; }
void resetDepositMode() { deposit = false; }

bool requireFullMode(QWidget* parent)
{
    if (!deposit)
        return true;
    ui::DialogService::instance().warning(parent, QStringLiteral("Esta función no está disponible en modo depósito."),
                                          applicationTitle());
    return false;
}

} // namespace backoffice
