#pragma once
// Re-orders a table as closing it, setting its index fields and opening it did, but posts a row still
// in edit first: a post that is refused leaves row, edit and order as they were.

#include "data/TableDataset.h"

namespace basic {

void reorder(data::TableDataset& table, const QString& indexFieldNames);

} // namespace basic
