#pragma once
// The printer settings of the options window as plain data, held by the sale screen, and the rules
// that change them. Every printer step asks here which back end it talks to.

#include "printers/PrinterKind.h"

#include <QString>
#include <optional>

namespace printers {

struct PrinterSwitches {
    int TipoImpresora = kNoFiscalKind; // item index of `Cimpresora`
    bool USAR = false;           // a fiscal printer is in use
    bool nofis = false;          // the plain ticket printer is in use
    bool CheckIMP = true;        // items go to the Ostrak or Epson printer as they are entered
    bool CHK_IMP_PRESUP = false; // quotes print as non-fiscal documents on an Ostrak printer
    bool CHKSOLOPANT = false;    // the non-fiscal ticket is only shown
    bool tienecajon = true;      // the drawer opens at the close of a sale
    bool Checkdir = false;       // the buyer's address goes with the Ostrak buyer data
    bool CheckLargas = false;    // descriptions from ARTZIP, Ostrak DescripcionesLargas false
    bool ponercodfab = false;    // printed descriptions start with the article code
    int Rimpre = 1;              // 0 fiscal printer, 1 non-fiscal printer
    QString Edfiscal = QStringLiteral("2"); // kind restored when a ticket or invoice is opened
    QString Epuerto = QStringLiteral("1");  // serial port of the Ostrak and Epson printers
    QString c1, c2, c3, c4;                 // Ostrak header lines 1 to 4
    QString renglones = QStringLiteral("3"); // blank lines after plain printouts
    QString pcom = QStringLiteral("COM1");   // device of the plain drawer kick
    QString dispositivoTexto;                // plain text printer: file, /dev/ device or "lp[:queue]"; empty: a file

    // Which back end a step talks to.
    bool ostrakInUse() const { return USAR && isOstrakKind(TipoImpresora); }
    bool epsonInUse() const { return USAR && TipoImpresora == kEpsonKind; }
    bool bematechInUse() const { return USAR && TipoImpresora == kBematechKind; }
    bool plainTicketInUse() const { return nofis && !USAR && TipoImpresora == kNoFiscalKind; }
    std::optional<BackEnd> activeBackEnd() const;

    // `Epuerto` as a number; none when it is not one.
    std::optional<int> port() const;

    // A kind chosen in the combo: kinds 0, 3, 4 and 5 also become the restored kind.
    void chooseKind(int kind);
    // An item of `Rimpre`: 0 ticks USAR and unticks nofis, 1 the opposite.
    void chooseRimpre(int item);
    // Ticket or invoice opening: the kind comes back from `Edfiscal`; by the keys F10/F12 and with a
    // fiscal kind there, USAR and CheckIMP are ticked and nofis unticked. False, and nothing changed,
    // when `Edfiscal` holds no kind.
    bool restoreKind(bool byKey);
    // A quote opened without fiscal quote printing: the plain printer until the next restore.
    void switchToNonFiscal();

    QString openingLetter() const { return TipoImpresora == kNoFiscalKind ? QStringLiteral("P") : QStringLiteral("C"); }
    bool invoiceButtonEnabled() const { return Rimpre != 1; } // when the sale screen is activated
    bool descripcionesLargas() const { return !CheckLargas; }
    QString descriptionColumn() const { return CheckLargas ? QStringLiteral("ARTZIP") : QStringLiteral("ARTICULO"); }
};

} // namespace printers
