#pragma once
// The fields an export writes, in the chosen order and under the chosen captions, over a whole source.
// Picture columns are never offered; unknown names are dropped.

#include "exchange/ExportOptions.h"
#include "exchange/RowSource.h"

namespace exchange {

class FieldSelection : public RowSource {
public:
    FieldSelection(RowSource& source, const std::vector<ExportField>& fields);
    static std::vector<Column> offered(const RowSource& source); // every column but the pictures

    const std::vector<Column>& columns() const override { return columns_; }
    qint64 rowCount() const override { return source_.rowCount(); }
    void restart() override { source_.restart(); }
    bool next() override { return source_.next(); }
    QVariant value(int column) const override { return source_.value(map_[size_t(column)]); }

private:
    RowSource& source_;
    std::vector<Column> columns_;
    std::vector<int> map_;
};

} // namespace exchange
