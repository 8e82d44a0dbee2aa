#pragma once
// Binds edits, combos, memos and check boxes to fields of a data source's current row, by field name,
// through QDataWidgetMapper. Typed values reach the dataset's edit buffer when a widget is left and
// before every post; an empty text is an empty (NULL) field.

#include "data/DataSource.h"

#include <QDataWidgetMapper>
#include <QPointer>
#include <QVector>

namespace data {

class FieldLinks : public QObject {
    Q_OBJECT
public:
    explicit FieldLinks(DataSource* source, QObject* parent = nullptr);

    // QLineEdit (text), QComboBox (current text), QPlainTextEdit (text), QCheckBox (checked as 1/0), or
    // any widget with a user property.
    void link(QWidget* widget, const QString& field);
    void submit(); // widgets to the edit buffer
    QDataWidgetMapper* mapper() const { return mapper_; }

private:
    void remap();

    QPointer<DataSource> source_;
    QDataWidgetMapper* mapper_;
    QVector<std::pair<QPointer<QWidget>, QString>> links_;
};

} // namespace data
