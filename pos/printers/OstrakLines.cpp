/*
 * Builds numbered text lines for the printer's header and trailer and sends them to the control in
 * list order. Building is kept apart from sending, so a list can be made without a printer.
 */
#include "printers/OstrakLines.h"

#include "fiscal/Ostrak.h"

namespace printers {

QString emptyLineText() { return QString(QChar(0x7F)); }

std::vector<PrinterLine> OstrakLines::header(const QString& c1, const QString& c2, const QString& c3, const QString& c4)
{
    return {{1, c1}, {2, c2}, {3, c3}, {4, c4}};
}

// Both ends are included: 10 to 17 gives eight lines, and from greater than to gives none.
std::vector<PrinterLine> OstrakLines::emptied(int from, int to)
{
    std::vector<PrinterLine> lines;
    for (int n = from; n <= to; ++n)
        lines.emplace_back(n, emptyLineText());
    return lines;
}

PrinterLine OstrakLines::collected(bool paid)
{
    return {kCollected, paid ? QStringLiteral("*** FACTURA COBRADA ***") : QStringLiteral("*** FACTURA A COBRAR ***")};
}

void OstrakLines::send(fiscal::TOSTRAK& printer, const std::vector<PrinterLine>& lines)
{
    for (const auto& [n, text] : lines)
        printer.FijarLineaEncabezado(n, text);
}

} // namespace printers
