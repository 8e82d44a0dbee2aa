#pragma once
// What widgets bind to: a table model over a dataset, one column per field. The data-aware grid is a
// view of it. Edits through the model put the dataset in edit state; moving to another row posts them,
// as the components did. Each field may have a caption, a kind that reads typed text, a function that
// gives its shown text, and may refuse editing in place.

#include "data/Dataset.h"
#include "data/FieldKind.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <functional>

namespace data {

struct FieldDisplay {
    QString caption;                                // column title and the field's name in messages
    FieldKind kind = FieldKind::Text;               // how typed text is read
    std::function<QString(const QVariant&)> shown;  // shown text in place of the value
    bool editable = true;                           // edited in place
};

class DataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSource(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return dataset_; }
    int fieldColumn(const QString& field) const { return dataset_ ? dataset_->fieldIndex(field) : -1; }

    void setFieldDisplay(const QString& field, FieldDisplay display);
    QString caption(const QString& field) const; // the field's name when it has none

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRowChanged(int row);

private:
    const FieldDisplay* display(int column) const;

    QPointer<Dataset> dataset_;
    QHash<QString, FieldDisplay> displays_; // upper-case field name
};

} // namespace data
