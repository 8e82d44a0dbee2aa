/*
 * Maps a price-list choice to its article column; an unknown item falls back to "prun".
 */
#include "PriceList.h"

namespace pos {

QString priceColumnForList(int item)
{
    switch (item) {
    case 1:
        return QStringLiteral("prun2");
    case 2:
        return QStringLiteral("prun3");
    default:
        return QStringLiteral("prun");
    }
}

} // namespace pos
