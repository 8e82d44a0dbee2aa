#include "data/DataGrid.h"

#include <QHeaderView>

namespace data {

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void DataGrid::setDataSource(DataSource* source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    setModel(source);
    if (!source)
        return;
    connect(source, &DataSource::currentRowChanged, this, &DataGrid::followDataset);
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        applyFields();
        if (source_ && source_->dataset())
            followDataset(source_->dataset()->recNo());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Dataset* d = source_ ? source_->dataset() : nullptr;
                if (!syncing_ && d && d->active() && current.isValid() && current.row() != d->recNo())
                    d->moveTo(current.row());
            });
    applyFields();
}

void DataGrid::setVisibleFields(const QStringList& fields)
{
    fields_ = fields;
    applyFields();
}

void DataGrid::applyFields()
{
    if (!source_ || fields_.isEmpty())
        return;
    const int columns = source_->columnCount();
    for (int c = 0; c < columns; ++c)
        setColumnHidden(c, true);
    int visual = 0;
    for (const QString& field : fields_) {
        const int c = source_->fieldColumn(field);
        if (c < 0)
            continue;
        setColumnHidden(c, false);
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(c), visual++);
    }
}

void DataGrid::followDataset(int row)
{
    if (!source_ || row < 0 || row >= source_->rowCount())
        return;
    syncing_ = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(source_->index(row, column));
    syncing_ = false;
}

} // namespace data
