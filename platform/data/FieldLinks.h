#pragma once
// Binds edits, combos, check boxes, memos and pictures to fields of a data source's current row, by
// field name, as the data-aware controls did: each shows its field, and typing into it puts the row
// in edit state and writes the value. An edit's text is read by its field's kind; a text that cannot
// be read stays in the edit and stops the post with a message naming the field, so nothing typed is
// lost. Before every post what the widgets hold reaches the edit buffer; an empty text is NULL.

#include "data/DataSource.h"

#include <QPointer>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace data {

class PictureBox;

class FieldLinks : public QObject {
    Q_OBJECT
public:
    explicit FieldLinks(DataSource* source, QObject* parent = nullptr);

    // `caption` names the field in messages (else the data source's caption for it).
    void link(QLineEdit* edit, const QString& field, FieldKind kind = FieldKind::Text, const QString& caption = {});
    void link(QComboBox* combo, const QString& field);   // its current text
    void link(QCheckBox* box, const QString& field);     // 1 checked, 0 unchecked
    void link(QPlainTextEdit* memo, const QString& field);
    void link(PictureBox* box, const QString& field);    // pasted from the clipboard while editing, stored as PNG

    void refresh(); // shows the current row
    // What the widgets hold to the edit buffer; throws db::DbError naming a field whose text cannot be read.
    void submit();

private:
    enum class Widget { Edit, Combo, Check, Memo, Picture };
    struct Link {
        Widget type;
        QPointer<QWidget> widget;
        QString field;
        FieldKind kind;
        QString caption;
    };
    bool editing() const;
    void refresh(const QString& onlyField); // all fields when empty
    bool write(const Link& link, const QVariant& value);
    void typed(const Link& link);
    void pastePicture(const Link& link);
    QString heldText(const Link& link) const;
    void show(const Link& link, const QVariant& value);
    void add(Link link);

    QPointer<DataSource> source_;
    std::vector<Link> links_;
    bool loading_ = false;
};

} // namespace data
