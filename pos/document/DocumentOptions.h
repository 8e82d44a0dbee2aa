#pragma once
// The options a sale's opening and closing read (and the two they write), taken from the options
// window TFopciones.

#include "printers/PrinterSwitches.h"

#include <QString>

namespace document {

struct DocumentOptions {
    printers::PrinterSwitches impresora; // kind, USAR, nofis, CheckIMP, CHK_IMP_PRESUP, CHKSOLOPANT, tienecajon, Edfiscal, Epuerto, pcom
    bool CHKPRES = true;          // store sales
    bool borrarpantalla = false;  // clear the screen after the total
    bool CHK_AUTO_TICKET = false; // open the next ticket by itself
    QString ncaja = QStringLiteral("1"); // till number
    bool CHECKSTOCKPEDIDO = false; // a completed quote books no sold quantities
    // Written by the openings.
    QString Cab9;                 // buyer's address holder, emptied at each opening
    QString Cimpresora;           // the kind combo's text, set to the kind's caption
};

} // namespace document
