#pragma once
// What the closings read from the options window and the manual-line window when a button is pressed.

#include "printers/PrinterSwitches.h"

#include <QString>

namespace closing {

struct ClosingOptions {
    printers::PrinterSwitches impresora; // TipoImpresora, USAR, nofis, Epuerto, renglones, dispositivoTexto
    QString ncaja = QStringLiteral("1"); // till number
    QString p1;                          // cashier's name
    QString p3;                          // the time the cash was opened ("HH:mm:ss")
    QString ECOV;                        // seller field of TFmanual: the logged-in cashier's number
};

} // namespace closing
