#pragma once
// Deposit mode: a storeroom user enters with a reduced set of functions until the program ends.
// Restricted actions check it themselves, whatever button or key reached them.

class QWidget;

namespace backoffice {

bool depositMode();
void enterDepositMode();
void resetDepositMode(); // a new run of the start-up (tests start the program more than once)
// False, after telling the user, when deposit mode forbids the action.
bool requireFullMode(QWidget* parent);

} // namespace backoffice
