/*
 * Copies the current row of a source into a Row, and walks rows held in memory with a cursor that
 * begins before the first.
 */
#include "report/DataSource.h"

namespace report {

Row Row::capture(const DataSource& source)
{
    Row row;
    for (int i = 0; i < source.columnCount(); ++i)
        row.set(source.columnName(i), source.value(i));
    return row;
}

MemoryDataSource::MemoryDataSource(QStringList columns) : columns_(std::move(columns)) {}

void MemoryDataSource::addRow(QVariantList values)
{
    rows_.push_back(std::move(values));
}

void MemoryDataSource::clear()
{
    rows_.clear();
    current_ = -1;
}

bool MemoryDataSource::next()
{
    // The cursor stops at the row count, so further calls keep returning false and value() stays
    // null.
    if (current_ < int(rows_.size()))
        ++current_;
    return current_ < int(rows_.size());
}

QVariant MemoryDataSource::value(int index) const
{
    if (current_ < 0 || current_ >= int(rows_.size()))
        return {};
    return rows_[size_t(current_)].value(index);
}

} // namespace report
