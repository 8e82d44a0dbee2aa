#pragma once
// The main window's purchase buttons: what each opens. Set once at start-up; windows created on demand
// are created when their button is pressed.

namespace backoffice {

class TForm2;
class Tdm;

void setPurchaseCommands(TForm2& main, Tdm& dm);

} // namespace backoffice
