#pragma once
// The pending sales at the till, beside their list window: opening the list (Ctrl+F4), loading a sale
// into the grid (CargarPendiente), sending its lines to the printer ("Mandar a impresor Fiscal", which
// also completes a quote) and leaving it. Every step runs on the sale as its windows reach it.

#include "document/TillSale.h"
#include "options/TillOptions.h"

#include <QString>

#include <set>

namespace pending {

class PendingSales {
public:
    PendingSales(const document::TillSale& sale, pos::TillOptions& options);

    // Ctrl+F4: true when no sale is on screen; otherwise the cashier is told and the screen's lines go.
    bool mayList();
    // The list was empty or could not be read: told, and the screen holds no pending sale.
    void noneToList();

    // CargarPendiente: the sale's lines replace the grid's and the sale is marked loaded. A load that
    // fails leaves an empty grid and no sale loaded. True when it loaded.
    bool CargarPendiente(int saleId);
    // "Mandar a impresor Fiscal": each loaded line not yet printed goes once through the printer's item
    // step under the document letter; a refused line stops the send, and the next send resumes there.
    // A quote is then completed and closed.
    void MandarAImpresorFiscal();
    // The list's Enter sends the loaded lines on at once while items go to the printer (`CheckIMP`).
    bool printsOnLoad() const;
    // Esc and Insert of the list: the screen without a pending sale.
    void dropLoaded();

    // The list's statement: every pending sale with a talon, oldest first.
    static QString listSql();

    static QString openSaleText() { return QStringLiteral("TERMINANDO EL COMPROBANTE ACTUAL, ANTES DE ABRIR OTRO!"); }
    static QString noneText() { return QStringLiteral("No hay ventas pendientes de cobro!!!"); }

private:
    void emptyScreen();
    bool sendLines();
    void completeQuote();

    document::TillSale sale_;
    pos::TillOptions& options_;
    int printedSale_ = 0;       // the loaded sale whose lines printed_ holds
    std::set<qint64> printed_;  // DETALLE keys of the lines already on the printer
};

} // namespace pending
