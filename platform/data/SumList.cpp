/*
 * Keeps one total per field name, at the same index, and recomputes all of them whenever the
 * dataset signals a change or the dataset or field list is replaced. The changed signal goes out
 * only when the new totals differ from the previous ones.
 */
#include "data/SumList.h"

namespace data {

SumList::SumList(QObject* parent)
    : QObject(parent)
{
}

SumList::SumList(Dataset* dataset, QStringList fields, QObject* parent)
    : QObject(parent)
{
    fields_ = std::move(fields);
    setDataset(dataset);
}

void SumList::setDataset(Dataset* dataset)
{
    // Without this the old dataset would go on triggering recalculations here.
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    if (dataset_) {
        connect(dataset_, &Dataset::reset, this, &SumList::recalculate);
        connect(dataset_, &Dataset::rowChanged, this, &SumList::recalculate);
        connect(dataset_, &Dataset::stateChanged, this, &SumList::recalculate);
    }
    recalculate();
}

void SumList::setFields(QStringList fields)
{
    fields_ = std::move(fields);
    recalculate();
}

double SumList::sum(const QString& field) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return sums_.value(i);
    return 0;
}

void SumList::recalculate()
{
    QVector<double> sums(fields_.size(), 0.0);
    if (dataset_ && dataset_->active()) {
        const int rows = dataset_->recordCount();
        for (int f = 0; f < fields_.size(); ++f)
            for (int r = 0; r < rows; ++r)
                sums[f] += dataset_->valueAt(r, fields_[f]).toDouble();
    }
    // Vectors of different length differ too, so adding a field whose total is 0 still emits.
    const bool differs = sums != sums_;
    sums_ = std::move(sums);
    if (differs)
        emit changed();
}

} // namespace data
