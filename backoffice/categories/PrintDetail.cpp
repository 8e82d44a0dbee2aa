/*
 * Flips the current category's flag in one edit and post; null counts as unchecked and becomes 1.
 */
#include "PrintDetail.h"

#include "data/Dataset.h"

namespace backoffice {

void PrintDetail::toggle(data::Dataset& categories)
{
    const QString field = QStringLiteral("IMPRIME_DETALLE");
    categories.edit();
    categories.setValue(field, checked(categories.value(field)) ? 0 : 1);
    categories.post();
}

} // namespace backoffice
