#include "data/DataSource.h"

namespace data {

DataSource::DataSource(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent)
    , dataset_(dataset)
{
    connect(dataset, &Dataset::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // One field changed: that cell and the computed fields, which may depend on it.
    connect(dataset, &Dataset::valueChanged, this, [this](int row, int field) {
        if (row < 0 || row >= rowCount())
            return;
        emit dataChanged(index(row, field), index(row, field));
        const int computed = dataset_->columnCount();
        if (computed < columnCount())
            emit dataChanged(index(row, computed), index(row, columnCount() - 1));
    });
    connect(dataset, &Dataset::currentChanged, this, &DataSource::currentRowChanged);
}

int DataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_ || !dataset_->active() ? 0 : dataset_->recordCount();
}

int DataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_ || !dataset_->active() ? 0 : int(dataset_->fieldNames().size());
}

QVariant DataSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !dataset_)
        return {};
    return dataset_->valueAt(index.row(), dataset_->fieldNames().value(index.column()));
}

QVariant DataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !dataset_)
        return QAbstractTableModel::headerData(section, orientation, role);
    return dataset_->fieldNames().value(section);
}

bool DataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !dataset_ || !dataset_->canModify())
        return false;
    dataset_->moveTo(index.row());
    dataset_->edit();
    dataset_->setValue(dataset_->fieldNames().value(index.column()), value);
    return true;
}

Qt::ItemFlags DataSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (dataset_ && dataset_->canModify() && index.column() < dataset_->fieldNames().size()
        && index.column() >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace data
