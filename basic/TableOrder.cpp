/*
 * Changes a table's index fields, which needs it closed, and reopens it only if it was open.
 */
#include "TableOrder.h"

namespace basic {

void reorder(data::TableDataset& table, const QString& indexFieldNames)
{
    const bool wasOpen = table.active();
    if (wasOpen)
        table.checkBrowseMode();
    table.close();
    table.setIndexFieldNames(indexFieldNames);
    if (wasOpen)
        table.open();
}

} // namespace basic
