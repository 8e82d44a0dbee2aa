/*
 * Walks a dataset by row index for a report, without moving the dataset's current row itself, and
 * collects the IDs passed on the way.
 */
#include "DatasetRows.h"

namespace backoffice {

void DatasetRows::restart()
{
    // Stands before the first row, so the first next() gives row 0.
    row_ = -1;
    ids_.clear();
    names_ = dataset_.active() ? dataset_.fieldNames() : QStringList();
}

bool DatasetRows::next()
{
    if (!dataset_.active() || row_ + 1 >= dataset_.recordCount())
        return false;
    ++row_;
    // Rows of a procedure carry no key.
    if (dataset_.fieldIndex(QStringLiteral("ID")) >= 0)
        ids_ << dataset_.valueAt(row_, QStringLiteral("ID")).toLongLong();
    return true;
}

QVariant DatasetRows::value(int index) const
{
    return dataset_.valueAt(row_, names_.value(index));
}

} // namespace backoffice
