#include "data/FieldLinks.h"

#include <QCheckBox>
#include <QMetaProperty>
#include <QStyledItemDelegate>

namespace data {

namespace {

// What a widget holds as a field value: no text is NULL, a check box is 1 or 0.
class FieldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* check = qobject_cast<QCheckBox*>(editor)) {
            check->setChecked(index.data(Qt::EditRole).toLongLong() != 0);
            return;
        }
        const QByteArray name = editor->metaObject()->userProperty().name();
        const QVariant value = index.data(Qt::EditRole);
        editor->setProperty(name, value.isNull() ? QVariant(QString()) : QVariant(value.toString()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QVariant value;
        if (auto* check = qobject_cast<QCheckBox*>(editor)) {
            value = check->isChecked() ? 1 : 0;
        } else {
            value = editor->property(editor->metaObject()->userProperty().name());
            if (value.toString().isEmpty())
                value = QVariant();
        }
        // Untouched fields are not rewritten.
        const QVariant old = index.data(Qt::EditRole);
        if (old.isNull() ? value.isNull() : (!value.isNull() && old.toString() == value.toString()))
            return;
        model->setData(index, value, Qt::EditRole);
    }
};

} // namespace

FieldLinks::FieldLinks(DataSource* source, QObject* parent)
    : QObject(parent)
    , source_(source)
    , mapper_(new QDataWidgetMapper(this))
{
    mapper_->setModel(source);
    mapper_->setItemDelegate(new FieldDelegate(mapper_));
    mapper_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    Dataset* d = source->dataset();
    connect(d, &Dataset::reset, this, &FieldLinks::remap);
    connect(d, &Dataset::currentChanged, this, [this](int row) { mapper_->setCurrentIndex(row); });
    QPointer<FieldLinks> self(this);
    // A walk's rows are not the one the widgets show.
    d->on(DatasetEvent::BeforePost, [self](Dataset& ds) {
        if (self && !ds.walking())
            self->submit();
    });
}

void FieldLinks::link(QWidget* widget, const QString& field)
{
    links_.append({widget, field});
    remap();
}

void FieldLinks::remap()
{
    if (!source_)
        return;
    mapper_->clearMapping();
    for (const auto& [widget, field] : links_) {
        const int column = source_->fieldColumn(field);
        if (widget && column >= 0)
            mapper_->addMapping(widget, column);
        if (widget)
            widget->setEnabled(column >= 0);
    }
    const Dataset* d = source_->dataset();
    mapper_->setCurrentIndex(d && d->active() ? d->recNo() : -1);
}

void FieldLinks::submit()
{
    Dataset* d = source_ ? source_->dataset() : nullptr;
    if (!d || !d->active() || d->recNo() < 0)
        return;
    mapper_->submit();
}

} // namespace data
