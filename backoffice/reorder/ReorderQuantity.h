#pragma once
// The quantity to re-order of an article: what is missing up to its minimum, at least one unit.

namespace backoffice {

// stock = CANT_INI + CANTC - CANTV; an article already at or above CANT_MIN is still asked for once.
inline double reorderQuantity(double minimum, double stock)
{
    const double missing = minimum - stock;
    return missing > 0 ? missing : 1;
}

} // namespace backoffice
