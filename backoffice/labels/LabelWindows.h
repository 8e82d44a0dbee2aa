#pragma once
// Puts the label window and the offer window in the start-up order and behind their buttons on the
// main window's page "&Utilidades".

namespace backoffice {

void registerLabelWindows();

} // namespace backoffice
