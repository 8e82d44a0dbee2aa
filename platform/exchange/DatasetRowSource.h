#pragma once
// A dataset as it stands (its filter, order and computed fields) as export rows. Columns take their
// kind from the table's declared columns where given, else from the values read.

#include "data/Dataset.h"
#include "exchange/RowSource.h"

namespace exchange {

class DatasetRowSource : public RowSource {
public:
    DatasetRowSource(const data::Dataset& dataset, const std::vector<Column>& declared = {});

    const std::vector<Column>& columns() const override { return columns_; }
    qint64 rowCount() const override { return dataset_.recordCount(); }
    void restart() override { row_ = -1; }
    bool next() override { return ++row_ < dataset_.recordCount(); }
    QVariant value(int column) const override;

private:
    const data::Dataset& dataset_;
    std::vector<Column> columns_;
    QStringList fields_;
    int row_ = -1;
};

} // namespace exchange
