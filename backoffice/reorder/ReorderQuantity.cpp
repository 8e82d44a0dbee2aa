/*
 * Gives what is missing up to the minimum: 10 against stock 4 gives 6, against 12 gives 1.
 */
#include "ReorderQuantity.h"

namespace backoffice {

double reorderQuantity(double minimum, double stock)
{
    const double missing = minimum - stock;
    return missing > 0 ? missing : 1;
}

} // namespace backoffice
