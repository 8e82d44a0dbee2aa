#pragma once
// Rows kept in memory: the benchmark's and the tests' lists, and the clipboard's copy of a source.

#include "exchange/RowSource.h"

#include <QVariantList>

namespace exchange {

class MemoryRowSource : public RowSource {
public:
    explicit MemoryRowSource(std::vector<Column> columns) : columns_(std::move(columns)) {}
    void addRow(QVariantList values) { rows_.push_back(std::move(values)); }

    const std::vector<Column>& columns() const override { return columns_; }
    qint64 rowCount() const override { return qint64(rows_.size()); }
    void restart() override { current_ = -1; }
    bool next() override { return ++current_ < qint64(rows_.size()); }
    QVariant value(int column) const override { return rows_[size_t(current_)].value(column); }

private:
    std::vector<Column> columns_;
    std::vector<QVariantList> rows_;
    qint64 current_ = -1;
};

} // namespace exchange
