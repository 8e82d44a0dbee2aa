#pragma once
// How much of a marked article to order: what is missing up to its minimum, else one unit. The order
// report of the marked articles and the purchase-order proposal both ask this.

namespace backoffice {

// stock = CANT_INI + CANTC - CANTV; minimum = CANT_MIN (NULL read as 0).
double reorderQuantity(double minimum, double stock);

} // namespace backoffice
