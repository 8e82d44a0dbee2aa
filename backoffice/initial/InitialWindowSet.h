#pragma once
// Puts the initial-data, sub-category and payment-means windows in the start-up order and behind
// their buttons on the main window's page "&Tablas del sistema". The library registers it with the
// start-up itself; a program that does not link the library whole calls it before the windows are
// created.

namespace backoffice {

void registerInitialWindows();

} // namespace backoffice
