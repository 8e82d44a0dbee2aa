#pragma once
// Everything storing a sale reads, gathered from the sale screen, the options and the dialogs that hold
// part of the sale (payment means, buyer, manual line), so that storing runs the same with or without
// windows. Values keep the texts the controls show; storing reads them.

#include "printers/PrinterSwitches.h"
#include "sale/LineaVenta.h"

#include <QString>
#include <vector>

namespace store {

struct SaleToStore {
    // Options (TFopciones).
    bool CHKPRES = true;                 // store sales at all
    QString ncaja = QStringLiteral("1"); // till number
    printers::PrinterSwitches impresora; // USAR and TipoImpresora pick where the document number comes from

    // Sale screen (TForm1).
    QString LLetra = QStringLiteral("C");
    std::vector<sale::LineaVenta> Grid1;
    QString LabTOTAL;  // only compared with the lines in the log: the lines are what is stored
    QString Ednombre;
    QString EdCuit;
    bool ChkPag = false;
    QString LNFAC = QStringLiteral("000000");

    // Payment-means dialog (TFormapago): the current row's ID and the two fields.
    int MEDIO = 0;
    QString ecomp; // document number of the payment
    QString edes;  // name, bank or description

    // Buyer dialog (TFAC_cli): customer number and zone.
    QString id = QStringLiteral("0");
    QString edz;

    // Manual-line dialog (TFmanual): talon and seller.
    QString ETALON = QStringLiteral("0");
    QString ECOV;
};

} // namespace store
