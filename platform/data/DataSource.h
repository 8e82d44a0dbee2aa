#pragma once
// What widgets bind to: a table model over a dataset. A QTableView on it is the data-aware grid and a
// QDataWidgetMapper on it binds edits, combos and check boxes to the current row. Edits through the
// model put the dataset in edit state; moving to another row posts them, as the components did.

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace data {

class DataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSource(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return dataset_; }
    int fieldColumn(const QString& field) const { return dataset_ ? dataset_->fieldIndex(field) : -1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRowChanged(int row);

private:
    QPointer<Dataset> dataset_;
};

} // namespace data
