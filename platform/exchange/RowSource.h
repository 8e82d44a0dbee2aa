#pragma once
// Rows handed to a writer: a fixed set of columns and a forward walk that can start again (some
// formats need the widths before the first row is written).

#include "exchange/Column.h"

#include <QVariant>

#include <vector>

namespace exchange {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual const std::vector<Column>& columns() const = 0;
    virtual qint64 rowCount() const = 0;
    virtual void restart() = 0;      // before the first row
    virtual bool next() = 0;         // false past the last row
    virtual QVariant value(int column) const = 0; // null QVariant for NULL
};

} // namespace exchange
