#pragma once
// Cancelling the sale on screen once an administrator authorised it: the open document cancelled on the
// printer of the kind in use (or the "cancelled" slip on the plain printer), then the screen cleared.
// Nothing is written to the database. When the printer refuses, the sale, its pending-sale mark and the
// open document stay as they were, so the cancel can be tried again.

#include "document/TillSale.h"

#include <QStringList>

namespace payment {

class SaleCancellation {
public:
    explicit SaleCancellation(const document::TillSale& sale) : sale_(sale) {}

    static QString noCodeMessage(); // "NO PUEDE CANCELAR SIN EL CODIGO APROPIADO"
    static QString errorMessage();  // "Error: No puede cancelar en el estado actual."
    // The slip of the plain printer; `renglones` + 1 dot lines (none when negative).
    static QStringList cancelledSlip(int renglones);

    // Runs on the sale screen's state. True when the sale was cancelled and the screen cleared; false
    // with the error shown, the sale kept.
    bool cancel();

private:
    // Empty when the document was cancelled (or none was open on the printer), else what went wrong.
    QString cancelOnPrinter();
    void clearScreen();

    document::TillSale sale_;
};

} // namespace payment
