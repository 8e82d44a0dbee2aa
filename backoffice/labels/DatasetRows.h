#pragma once
// A dataset's visible rows as report rows, noting the article IDs the report walked over, so that
// only those lose their label mark once their output has printed.

#include "data/Dataset.h"
#include "report/DataSource.h"

#include <QList>

namespace backoffice {

class DatasetRows : public report::DataSource {
public:
    explicit DatasetRows(data::Dataset& dataset) : dataset_(dataset) {}

    void restart() override;
    bool next() override;
    int columnCount() const override { return int(names_.size()); }
    QString columnName(int index) const override { return names_.value(index); }
    QVariant value(int index) const override;

    const QList<qint64>& ids() const { return ids_; }

private:
    data::Dataset& dataset_;
    QStringList names_;
    QList<qint64> ids_;
    int row_ = -1;
};

} // namespace backoffice
