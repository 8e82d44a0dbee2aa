#pragma once
// Puts the initial-data, sub-category and payment-means windows in the start-up order and behind
// their buttons on the main window's page "&Tablas del sistema". Call before the windows are created.

namespace backoffice {

void registrarVentanasIniciales();

} // namespace backoffice
