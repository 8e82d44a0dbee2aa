/*
 * Presents a dataset as a Qt table model and turns cell edits into dataset edits. The dataset's
 * signals are translated into model signals, so attached views refresh without knowing the
 * dataset. Values are fetched from the dataset on demand and pass through the field's display
 * settings, which are looked up by upper-case name. An edit takes the opposite path: text is read
 * by the field's kind, then the dataset is moved to the row, put in edit state and given the
 * value.
 */
#include "data/DataSource.h"

#include "data/ErrorHandler.h"
#include "db/Database.h"

#include <QApplication>

namespace data {

DataSource::DataSource(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent)
    , dataset_(dataset)
{
    connect(dataset, &Dataset::reset, this, [this] {
        // The model holds no rows of its own, so nothing happens between the two calls; they only
        // tell views to drop what they know and ask again.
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
        // Computed fields follow the stored ones. With 5 stored columns out of 7 fields, columns 5
        // and 6 are refreshed as well.
        const int computed = dataset_->columnCount();
        if (computed < columnCount())
            emit dataChanged(index(row, computed), index(row, columnCount() - 1));
    });
    connect(dataset, &Dataset::currentChanged, this, &DataSource::currentRowChanged);
}

int DataSource::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a child of a cell, and a table has none. A closed or destroyed dataset
    // counts as empty.
    return parent.isValid() || !dataset_ || !dataset_->active() ? 0 : dataset_->recordCount();
}

int DataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_ || !dataset_->active() ? 0 : int(dataset_->fieldNames().size());
}

void DataSource::setFieldDisplay(const QString& field, FieldDisplay display)
{
    // A second call for the same field replaces all its settings. The upper-case key lets callers
    // write the name in any case.
    displays_.insert(field.toUpper(), std::move(display));
    // With no columns the last section would be -1, so nothing is emitted.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString DataSource::caption(const QString& field) const
{
    const auto it = displays_.find(field.toUpper());
    return it == displays_.end() || it->caption.isEmpty() ? field : it->caption;
}

// Null means no settings were given, and callers then treat the field as editable text. The
// pointer leads into displays_, so don't keep it across setFieldDisplay.
const FieldDisplay* DataSource::display(int column) const
{
    if (!dataset_ || displays_.isEmpty())
        return nullptr;
    const auto it = displays_.find(dataset_->fieldNames().value(column).toUpper());
    return it == displays_.end() ? nullptr : &*it;
}

QVariant DataSource::data(const QModelIndex& index, int role) const
{
    // Both roles get the same answer, so an editor starts from the shown text when the field has a
    // shown function.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !dataset_)
        return {};
    const QVariant value = dataset_->valueAt(index.row(), dataset_->fieldNames().value(index.column()));
    const FieldDisplay* d = display(index.column());
    return d && d->shown ? QVariant(d->shown(value)) : value;
}

QVariant DataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's defaults, such as row numbers counted from 1.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !dataset_)
        return QAbstractTableModel::headerData(section, orientation, role);
    return caption(dataset_->fieldNames().value(section));
}

bool DataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !dataset_ || !dataset_->canModify())
        return false;
    const QString field = dataset_->fieldNames().value(index.column());
    const FieldDisplay* d = display(index.column());
    if (d && !d->editable)
        return false;
    QVariant v = value;
    // Only strings are parsed; a value that already has another type goes to the dataset as it is.
    if (value.typeId() == QMetaType::QString) {
        const FieldKind kind = d ? d->kind : FieldKind::Text;
        const std::optional<QVariant> read = readTyped(value.toString(), kind);
        // Thrown inside the callable so unreadable text is reported the same way as a dataset
        // error, and before the dataset has been moved or put in edit state.
        if (!read)
            return runReported(QApplication::activeWindow(),
                               [&] { throw db::DbError(unreadableText(kind, caption(field))); });
        v = *read;
    }
    // The order matters: edit() and setValue() act on the current row, so the dataset must first
    // stand on the edited cell's row. If moveTo throws, neither of them runs.
    return runReported(QApplication::activeWindow(), [&] {
        dataset_->moveTo(index.row());
        dataset_->edit();
        dataset_->setValue(field, v);
    });
}

Qt::ItemFlags DataSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const FieldDisplay* d = display(index.column());
    // The column range test keeps an invalid index, whose column is -1, from being marked
    // editable. The canModify and editable tests match those in setData, so views don't offer an
    // editor whose result would be refused there.
    if (dataset_ && dataset_->canModify() && index.column() < dataset_->fieldNames().size() && index.column() >= 0
        && (!d || d->editable))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace data
