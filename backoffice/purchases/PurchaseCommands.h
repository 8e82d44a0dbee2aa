#pragma once
// The main window's purchase buttons and the links between the purchase windows: what each opens.
// Set once at start-up; windows created on demand are created when their button is pressed.

namespace backoffice {

class TForm2;
class TFprov;
class Tdm;

void setPurchaseCommands(TForm2& main, Tdm& dm, TFprov& suppliers);
// Shows the purchase query window, creating it when none is open.
void openPurchaseQuery(TForm2& main, Tdm& dm);

} // namespace backoffice
