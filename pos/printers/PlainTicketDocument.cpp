/*
 * Handles a cancelled sale on the plain printer by building a short text voucher and printing it
 * as its own job.
 */
#include "printers/PlainTicketDocument.h"

#include "printers/PlainTextPrinter.h"

namespace printers {

QStringList PlainTicketDocument::cancelledVoucher(int renglones)
{
    QStringList lines{QStringLiteral("  "), QStringLiteral("  -------------------------------"),
        QStringLiteral("   *** COMPROBANTE CANCELADO *** "), QStringLiteral("  -------------------------------")};
    // The bound is inclusive: a setting of "3" gives four dot lines, and text that is no number
    // reads as 0 and gives one.
    for (int i = 0; i <= renglones; ++i)
        lines << QStringLiteral(".");
    return lines;
}

QString PlainTicketDocument::cancel(const QString&, double)
{
    const report::Result r = PlainTextPrinter(sw_.dispositivoTexto)
                                   .print(cancelledVoucher(sw_.renglones.trimmed().toInt()), QStringLiteral("Comprobante cancelado"));
    return r ? QString() : r.error;
}

} // namespace printers
