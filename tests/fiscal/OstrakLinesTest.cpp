// The Ostrak header and trailer lines the till writes, as they reach a virtual printer.

#include "FiscalTestUtil.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/OstrakLines.h"

#include <gtest/gtest.h>

using printers::OstrakLines;

namespace {
// Each call starts with a new printer, so its journal holds only these lines. The count and the
// order of the writes are compared as well as their text.
QStringList sentLines(const std::vector<printers::PrinterLine>& lines)
{
    fiscal::VirtualOstrak o;
    OstrakLines::send(o, lines);
    return o.journal().sent();
}

QStringList emptiedCalls(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QStringLiteral("FijarLineaEncabezado(%1, \"\\x7F\")").arg(n);
    return out;
}
} // namespace

TEST(OstrakLines, EmptiedLinesAroundEachSale)
{
    EXPECT_EQ(printers::emptyLineText(), QString(QChar(0x7F)));
    EXPECT_EQ(sentLines(OstrakLines::atOpening()), emptiedCalls(10, 11));
    EXPECT_EQ(sentLines(OstrakLines::afterSale()), emptiedCalls(11, 19));
    EXPECT_EQ(sentLines(OstrakLines::beforeDayClosing()), emptiedCalls(12, 14));
    EXPECT_EQ(OstrakLines::collected(true), printers::PrinterLine(12, "*** FACTURA COBRADA ***"));
    EXPECT_EQ(OstrakLines::collected(false), printers::PrinterLine(12, "*** FACTURA A COBRAR ***"));
}

TEST(OstrakLines, HeaderLinesReachThePrinterAndTrailerLinesAreEmptied)
{
    fiscal::VirtualOstrak o;
    OstrakLines::send(o, OstrakLines::header("SUPER LA ESQUINA", "CUIT 30-71234567-4", "SAN MARTIN 100", "IVA RESP. INSC."));
    OstrakLines::send(o, {{10, "CHEQUE 123"}, {11, "TARJETA 50.00"}, OstrakLines::collected(true)});
    OstrakLines::send(o, OstrakLines::afterSale());
    EXPECT_EQ(o.line(1), QString("SUPER LA ESQUINA"));
    EXPECT_EQ(o.line(4), QString("IVA RESP. INSC."));
    EXPECT_EQ(o.line(10), QString("CHEQUE 123")); // line 10 stays after a sale
    for (int n = 11; n <= 19; ++n)
        EXPECT_EQ(o.line(n), std::nullopt) << n;
}

TEST(OstrakLines, PrinterExceptionEndsTheSending)
{
    fiscal::VirtualOstrak o;
    o.failures().failOn("FijarLineaEncabezado", 3);
    EXPECT_FALSE(errorOf([&] { OstrakLines::send(o, OstrakLines::afterSale()); }).isEmpty());
    EXPECT_EQ(o.journal().sent().size(), 3);
}
