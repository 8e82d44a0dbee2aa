/*
 * Holds the table that ties each barcode symbology to its caption, and looks a caption up in it.
 */
#include "report/Symbology.h"

namespace report {

const std::vector<SymbologyInfo>& symbologies()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<SymbologyInfo> list = {
        {Symbology::Codabar, QStringLiteral("CodaBar")},
        {Symbology::Code128A, QStringLiteral("Code 128 A")},
        {Symbology::Code128B, QStringLiteral("Code 128 B")},
        {Symbology::Code128C, QStringLiteral("Code 128 C")},
        {Symbology::Interleaved2of5, QStringLiteral("Code 25 Interleaved")},
        {Symbology::Code39, QStringLiteral("Code 39")},
        {Symbology::Ean13, QStringLiteral("EAN 13")},
        {Symbology::Ean8, QStringLiteral("EAN 8")},
        {Symbology::UpcA, QStringLiteral("UPCA")},
        {Symbology::UpcE, QStringLiteral("UPCE")},
    };
    return list;
}

QString symbologyCaption(Symbology symbology)
{
    // Symbology::Ean13 yields "EAN 13"; a value with no entry yields an empty string.
    for (const SymbologyInfo& info : symbologies())
        if (info.symbology == symbology)
            return info.caption;
    return {};
}

} // namespace report
