/*
 * Keeps a table view and a dataset on the same row and lays out the chosen fields as columns. Row
 * changes travel both ways: the data source's signal moves the grid's current cell, and a row
 * picked in the grid moves the dataset, with a flag that stops the first from triggering the
 * second. Column definitions are split up: captions, kinds, shown-value functions and editability
 * go to the data source, while pick lists and field order stay in the grid. The layout is applied
 * again after each model reset.
 */
#include "data/DataGrid.h"

#include "data/ErrorHandler.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace data {

namespace {

// Pick-list columns edit through a combo of their items.
class PickListDelegate : public QStyledItemDelegate {
public:
    explicit PickListDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    // The list is looked up for each edit, so new columns take effect without replacing the
    // delegate. A column without a list gets the standard editor, and the casts in the next two
    // methods tell the two cases apart.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList items = grid_.pickList(index.column());
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->addItems(items);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The choice is passed on as a string, so the data source reads it by the field's kind
        // just like typed text.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DataGrid& grid_;
};

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate is a child of the grid, so its reference to the grid stays valid for as long as
    // it is used.
    setItemDelegate(new PickListDelegate(*this));
    horizontalHeader()->setStretchLastSection(true);
}

DataGrid::DataGrid(DataSource* source, std::vector<GridColumn> columns, QWidget* parent)
    : DataGrid(parent)
{
    // The source must be set first: setColumns stores captions and the other display settings in
    // it.
    setDataSource(source);
    setColumns(std::move(columns));
}

void DataGrid::setDataSource(DataSource* source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    // setModel installs a new selection model, so the connection to selectionModel() below has to
    // come after it.
    setModel(source);
    if (!source)
        return;
    connect(source, &DataSource::currentRowChanged, this, &DataGrid::followDataset);
    // A reset may bring other fields or rows, so the layout is redone and the dataset's row made
    // current again.
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        applyFields();
        if (source_ && source_->dataset())
            followDataset(source_->dataset()->recNo());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::rowPicked);
    applyFields();
}

void DataGrid::setVisibleFields(const QStringList& fields)
{
    fields_ = fields;
    applyFields();
}

// Replaces the earlier pick lists and field order. Taken by value because each shown function is
// moved out into the data source.
void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    QStringList fields;
    pickLists_.clear();
    for (GridColumn& c : columns) {
        fields << c.field;
        if (!c.pickList.isEmpty())
            pickLists_.insert(c.field.toUpper(), c.pickList);
        if (source_)
            source_->setFieldDisplay(c.field, FieldDisplay{c.caption, c.kind, std::move(c.shown), c.editable});
    }
    setVisibleFields(fields);
}

// The column is the model's, not the position on screen, so moved sections don't matter. An
// unknown column or a closed source gives an empty list.
QStringList DataGrid::pickList(int column) const
{
    const Dataset* d = source_ ? source_->dataset() : nullptr;
    return d ? pickLists_.value(d->fieldNames().value(column).toUpper()) : QStringList();
}

QString DataGrid::text(int row, const QString& field) const
{
    // An unknown field has column -1, which makes an invalid index and so an empty string.
    return source_ ? source_->data(source_->index(row, column(field))).toString() : QString();
}

QStringList DataGrid::captions() const
{
    QStringList out;
    if (!source_)
        return out;
    // Walks the header in screen order, since moved sections keep their model column number.
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int c = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(c))
            out << source_->headerData(c, Qt::Horizontal).toString();
    }
    return out;
}

// Hides every column, then shows and moves the wanted ones. With model columns A, B, C and fields
// B, A, B moves to visual place 0, A to 1, and C stays hidden.
void DataGrid::applyFields()
{
    if (!source_ || fields_.isEmpty())
        return;
    const int columns = source_->columnCount();
    for (int c = 0; c < columns; ++c)
        setColumnHidden(c, true);
    int visual = 0;
    for (int position = 0; position < fields_.size(); ++position) {
        const int c = source_->fieldColumn(fields_[position]);
        // A field the dataset lacks takes no visual place, but its position still counts, so
        // hiddenPositions_ keeps matching the order given to the grid.
        if (c < 0)
            continue;
        setColumnHidden(c, hiddenPositions_.contains(position));
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(c), visual++);
    }
}

void DataGrid::setPositionShown(int position, bool shown)
{
    if (shown)
        hiddenPositions_.remove(position);
    else
        hiddenPositions_.insert(position);
    applyFields();
}

void DataGrid::followDataset(int row)
{
    if (!source_ || row < 0 || row >= source_->rowCount())
        return;
    // setCurrentIndex emits the signal rowPicked listens to; the flag makes rowPicked ignore it.
    syncing_ = true;
    // Keeps the user's column when there is one, otherwise takes the first in screen order.
    const int column = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    setCurrentIndex(source_->index(row, column));
    syncing_ = false;
}

void DataGrid::rowPicked(const QModelIndex& current)
{
    Dataset* d = source_ ? source_->dataset() : nullptr;
    if (syncing_ || !d || !d->active() || !current.isValid() || current.row() == d->recNo())
        return;
    // When the move is refused, the grid's current cell has already changed, so it is put back on
    // the row the dataset reports.
    if (!runReported(window(), [&] { d->moveTo(current.row()); }))
        followDataset(d->recNo());
}

} // namespace data
