/*
 * Shows chosen dataset columns in a table view and keeps the view's current row and the dataset's
 * record in step. The model holds no rows: it reads each cell from the dataset by row number and
 * field, and turns the dataset's reset, rowChanged and stateChanged signals into model signals. An
 * edit goes from the delegate to setData, which moves the dataset to the row, puts it in edit
 * state and sets the value. Row moves run both ways through filaElegida and seguirDataset, with
 * siguiendo_ keeping one from answering the other.
 */
#include "GrillaDatos.h"

#include "ErrorDictionary.h"
#include "data/Dataset.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace backoffice {

namespace {

// Pick-list columns edit through a combo of their items.
class DelegadoLista : public QStyledItemDelegate {
public:
    // Keeps a reference, so the model must outlive the delegate; GrillaDatos creates both as its
    // own children.
    DelegadoLista(const ModeloGrilla& modelo, QObject* parent) : QStyledItemDelegate(parent), modelo_(modelo) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList& items = modelo_.columna(index.column()).lista;
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->addItems(items);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const ModeloGrilla& modelo_;
};

} // namespace

ModeloGrilla::ModeloGrilla(data::Dataset* dataset, std::vector<ColumnaGrilla> columnas, QWidget* ventana, QObject* parent)
    : QAbstractTableModel(parent)
    , dataset_(dataset)
    , columnas_(std::move(columnas))
    , ventana_(ventana)
{
    connect(dataset, &data::Dataset::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataset, &data::Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // A state change carries no row number, so the whole table is announced. The rowCount test
    // keeps an empty table from asking for row -1.
    connect(dataset, &data::Dataset::stateChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

int ModeloGrilla::columna(const QString& campo) const
{
    // The first match wins, ignoring case; an unknown field gives -1, which callers must expect.
    for (size_t c = 0; c < columnas_.size(); ++c)
        if (columnas_[c].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

int ModeloGrilla::rowCount(const QModelIndex& parent) const
{
    // A valid parent gives 0 because cells have no child rows. A destroyed or closed dataset also
    // counts as empty, so views ask for no cells.
    return parent.isValid() || !dataset_ || !dataset_->active() ? 0 : dataset_->recordCount();
}

int ModeloGrilla::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloGrilla::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !dataset_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const ColumnaGrilla& c = columna(index.column());
    const QVariant v = dataset_->valueAt(index.row(), c.campo);
    // Both the display and the edit role get the text from mostrar, so a column that has it does
    // not hand out the stored value here.
    if (c.mostrar)
        return c.mostrar(v);
    return v;
}

QVariant ModeloGrilla::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < columnCount())
        return columna(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModeloGrilla::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !dataset_ || !dataset_->canModify())
        return false;
    const ColumnaGrilla& c = columna(index.column());
    if (!c.editable)
        return false;
    QVariant v = value;
    // Blank text becomes a null value in any kind of column. In an entero column " 12 " gives 12,
    // while "12a" leaves ok false and stops before the dataset is touched.
    if (value.toString().trimmed().isEmpty()) {
        v = QVariant();
    } else if (c.entero) {
        bool ok = false;
        v = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return guarded(ventana_, [&] {
                throw db::DbError(QStringLiteral("%1 debe ser un número entero.").arg(c.titulo));
            });
    }
    return guarded(ventana_, [&] {
        // moveTo must come first, because edit and setValue act on the current row. It also posts
        // an edited row that is being left; if that throws, nothing is written to the target row.
        dataset_->moveTo(index.row());
        dataset_->edit();
        dataset_->setValue(c.campo, v);
    });
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && dataset_ && dataset_->canModify() && columna(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

GrillaDatos::GrillaDatos(data::Dataset* dataset, std::vector<ColumnaGrilla> columnas, QWidget* parent)
    : QTableView(parent)
    , modelo_(new ModeloGrilla(dataset, std::move(columnas), parent, this))
{
    setModel(modelo_);
    setItemDelegate(new DelegadoLista(*modelo_, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, since that call gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { filaElegida(current); });
    connect(dataset, &data::Dataset::currentChanged, this, &GrillaDatos::seguirDataset);
    // A reset clears the view's current index, so the dataset's current row is selected again.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        if (modelo_->dataset())
            seguirDataset(modelo_->dataset()->recNo());
    });
}

QString GrillaDatos::texto(int row, const QString& campo) const
{
    // An unknown campo gives column -1, hence an invalid index and an empty string.
    return modelo_->data(modelo_->index(row, modelo_->columna(campo))).toString();
}

void GrillaDatos::seguirDataset(int row)
{
    if (row < 0 || row >= modelo_->rowCount())
        return;
    // setCurrentIndex emits currentRowChanged before it returns; the flag makes filaElegida ignore
    // that signal, so following the dataset does not move it again.
    siguiendo_ = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(modelo_->index(row, column));
    siguiendo_ = false;
}

void GrillaDatos::filaElegida(const QModelIndex& current)
{
    data::Dataset* d = modelo_->dataset();
    if (siguiendo_ || !current.isValid() || !d || !d->active() || current.row() == d->recNo())
        return;
    // Leaving an edited row posts it; when that fails the grid stays on the row.
    if (!guarded(window(), [&] { d->moveTo(current.row()); }))
        seguirDataset(d->recNo());
}

} // namespace backoffice
