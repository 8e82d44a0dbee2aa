#pragma once
// Tessaly's maintenance windows stay on top and open centred on the screen.

class QWidget;

namespace basic {

void centreOnScreen(QWidget* window);

} // namespace basic
