#pragma once
// The article column that holds the price of each of the three price lists.

#include <QString>

namespace pos {

// Item 0, 1 or 2 of the options' list choice: "prun", "prun2" or "prun3"; any other item: "prun".
QString priceColumnForList(int item);

} // namespace pos
