#pragma once
// The sale screen's controls that opening, totalling and closing a sale read and write, as plain data
// under the controls' names. The sale screen copies its widgets in before a step and shows the result
// after it, so that the steps run the same with or without a window.

#include "sale/LineaVenta.h"

#include <QString>

#include <array>
#include <vector>

namespace document {

// One row of Grid1: its 20 text columns (column 0 the description, 3 the line's VAT).
using GridRow = sale::LineaVenta;
// One row of MiniGrid1: description and line total.
using MiniRow = std::array<QString, 2>;

enum class Focus { None, Ecod, EdCant, Editpagopar };

struct SaleScreenState {
    // The sale.
    std::vector<GridRow> Grid1;
    std::vector<MiniRow> MiniGrid1;
    QString LabTOTAL = QStringLiteral("0");
    QString Label16 = QStringLiteral("0"); // total on the photo panel
    QString Label25 = QStringLiteral("0"); // change, main panel
    QString Label15 = QStringLiteral("0"); // change, photo panel
    double Editpagopar = 0;                // cash tendered
    QString eiva = QStringLiteral("0");
    QString LLetra = QStringLiteral("C");
    bool Chk_estado = false;               // a document is open
    bool edita = false;                    // a pending sale is loaded
    QString LNFAC = QStringLiteral("000000");
    QString Edlista = QStringLiteral("1");
    bool ChkPag = true;
    QString LESTADO;

    // Buyer.
    QString Ednombre = QStringLiteral("Consumidor Final");
    QString EdCuit = QStringLiteral("00000000");
    QString DOMICILIO = QStringLiteral("DOMICILIO");
    QString Comboiva = QStringLiteral("5  Consumidor Final");
    QString Combodoc = QStringLiteral("7  Sin calificador ");
    QString NUMCLI = QStringLiteral("1");

    // Entry fields and buttons.
    QString Ecod;
    double EdCant = 1;
    bool EcodEnabled = true;
    bool EdCantEnabled = true;
    bool EditpagoparEnabled = true;
    bool BTotalEnabled = true;
    bool BTN_KalvoEnabled = true;
    bool bticketEnabled = true;
    bool BfactuEnabled = true;
    bool voucherNoticeVisible = false; // Panel_img1, Panel_img2, imgenv, Imgenv2
    Focus focus = Focus::None;

    // Not a control: the printer already closed the document on screen, but storing it failed. The
    // next payment or total stores it again without sending a second close.
    bool cierreImpreso = false;

    // Sums of the sale, read from the texts the screen shows.
    double total() const;
    double vatOfLines() const; // column 3 of Grid1
    void emptyGrids();

    // The open-document reset of the openings: totals and change "0", cash 0 and enabled, grids
    // emptied, quantity 1, code field enabled and focused (the quote also empties it).
    void openDocumentReset(bool emptyCode);
    // Screen clearing after a sale (the option "Borrar pantalla después del total").
    void clearScreen();
    // The final-consumer buyer after a ticket opening or a sale, with the address given.
    void finalConsumer(const QString& domicilio);
};

// Amounts as the sale screen shows them: two decimals, "." and no grouping.
inline QString amountText(double value) { return sale::amountText(value, 2); }
// A label's or cell's amount; anything that is not a number reads 0.
inline double amountOf(const QString& text) { return sale::cellValue(text); }

} // namespace document
