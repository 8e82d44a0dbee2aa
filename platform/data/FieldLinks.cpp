/*
 * Carries values both ways between linked widgets and the current row of a dataset. Dataset
 * signals lead to refresh, which fills the widgets; the user's changes go through typed and write,
 * which opens the row for edit and sets the field; and submit runs before a post to bring over
 * what the widgets still hold. The shared loading_ flag marks a transfer in progress, so that one
 * direction does not set off the other. Widgets and the source are held by QPointer and tested
 * before use, since they may be destroyed before the links.
 */
#include "data/FieldLinks.h"

#include "data/ErrorHandler.h"
#include "data/PictureBox.h"
#include "db/Database.h"
#include "ui/DialogService.h"
#include "ui/UpperCaseValidator.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace data {

FieldLinks::FieldLinks(DataSource* source, QObject* parent)
    : QObject(parent)
    , source_(source)
{
    // The source must be non-null and already have its dataset: the connections are made here,
    // once.
    Dataset* d = source->dataset();
    // Without the flag, the signal from a write would reformat the edit under the user's cursor:
    // "3" typed into a Number field would become "3.00" at once.
    auto reload = [this] {
        if (!loading_)
            refresh();
    };
    connect(d, &Dataset::reset, this, reload);
    connect(d, &Dataset::currentChanged, this, reload);
    connect(d, &Dataset::rowChanged, this, reload);
    connect(d, &Dataset::stateChanged, this, reload);
    // A value the program sets while the row is edited shows at once, so the post does not put the
    // widget's older text back over it.
    connect(d, &Dataset::valueChanged, this, [this, d](int, int field) {
        // An index outside the field names gives an empty name, which refreshes every link.
        if (!loading_)
            refresh(d->fieldNames().value(field));
    });
    // The callback below is not a connection that ends with this object, so it tests a guarded
    // pointer and does nothing once the links are gone.
    QPointer<FieldLinks> self(this);
    // A walk's rows are not the one the widgets show.
    d->on(DatasetEvent::BeforePost, [self](Dataset& ds) {
        if (self && !ds.walking())
            self->submit();
    });
}

void FieldLinks::add(Link link)
{
    if (link.caption.isEmpty() && source_)
        link.caption = source_->caption(link.field);
    links_.push_back(std::move(link));
    refresh();
}

void FieldLinks::link(QLineEdit* edit, const QString& field, FieldKind kind, const QString& caption)
{
    // A validator already on the edit is kept; readTyped still upper-cases the value.
    if (kind == FieldKind::UpperCase && !edit->validator())
        edit->setValidator(new ui::UpperCaseValidator(edit));
    add({Widget::Edit, edit, field, kind, caption});
    // A copy, because a later add may reallocate links_ and leave a reference dangling. It is
    // taken after add, which may have filled in the caption.
    const Link l = links_.back();
    // textEdited comes from the user's edits and not from setText, so no loading_ test is needed,
    // unlike for the combo and the memo.
    connect(edit, &QLineEdit::textEdited, this, [this, l] { typed(l); });
}

void FieldLinks::link(QComboBox* combo, const QString& field)
{
    add({Widget::Combo, combo, field, FieldKind::Text, {}});
    const Link l = links_.back();
    connect(combo, &QComboBox::currentTextChanged, this, [this, l] {
        if (!loading_)
            typed(l);
    });
}

void FieldLinks::link(QCheckBox* box, const QString& field)
{
    add({Widget::Check, box, field, FieldKind::WholeNumber, {}});
    const Link l = links_.back();
    // clicked is not emitted by setChecked, so a refresh cannot write the field. A refused write
    // reloads the widgets, which returns the box to the field's value.
    connect(box, &QCheckBox::clicked, this, [this, l](bool checked) {
        if (!write(l, checked ? 1 : 0))
            refresh();
        else if (auto* b = qobject_cast<QCheckBox*>(l.widget))
            b->setChecked(checked);
    });
}

void FieldLinks::link(QPlainTextEdit* memo, const QString& field)
{
    add({Widget::Memo, memo, field, FieldKind::Text, {}});
    const Link l = links_.back();
    connect(memo, &QPlainTextEdit::textChanged, this, [this, l] {
        if (!loading_)
            typed(l);
    });
}

void FieldLinks::link(PictureBox* box, const QString& field)
{
    add({Widget::Picture, box, field, FieldKind::Text, {}});
    const Link l = links_.back();
    connect(box, &PictureBox::pasteRequested, this, [this, l] { pastePicture(l); });
}

bool FieldLinks::editing() const
{
    const Dataset* d = source_ ? source_->dataset() : nullptr;
    return d && (d->state() == DatasetState::Edit || d->state() == DatasetState::Insert);
}

// False when the dataset is closed, or when edit or setValue threw and the error has been
// reported; callers then restore what the widget showed.
bool FieldLinks::write(const Link& link, const QVariant& value)
{
    Dataset* d = source_ ? source_->dataset() : nullptr;
    if (!d || !d->active())
        return false;
    loading_ = true;
    const bool ok = runReported(link.widget ? link.widget->window() : nullptr, [&] {
        // The row must be in edit or insert state before setValue; a row already there is not
        // opened again.
        if (!editing())
            d->edit(); // an empty table gets a new row
        d->setValue(link.field, value);
    });
    // Reached after a failure too, because runReported catches what the action throws.
    loading_ = false;
    return ok;
}

QString FieldLinks::heldText(const Link& link) const
{
    switch (link.type) {
    case Widget::Edit: return static_cast<QLineEdit*>(link.widget.data())->text();
    case Widget::Combo: return static_cast<QComboBox*>(link.widget.data())->currentText();
    case Widget::Memo: return static_cast<QPlainTextEdit*>(link.widget.data())->toPlainText();
    case Widget::Check:
    case Widget::Picture: break;
    }
    return {};
}

void FieldLinks::typed(const Link& link)
{
    if (!link.widget)
        return;
    const std::optional<QVariant> value = readTyped(heldText(link), link.kind);
    // For an unreadable text, such as "12a" in a number field, the field's present value is
    // written back merely to open the row for edit. The text stays out of the buffer until submit
    // meets it and throws.
    if (!value) {
        // Kept in the widget; the post refuses it.
        if (!editing() && source_)
            write(link, source_->dataset()->value(link.field));
        return;
    }
    if (!write(link, *value))
        refresh();
}

void FieldLinks::pastePicture(const Link& link)
{
    Dataset* d = source_ ? source_->dataset() : nullptr;
    if (!d || !d->active() || !link.widget)
        return;
    QWidget* window = link.widget->window();
    // Unlike typing, a paste does not open the row for edit by itself.
    if (!editing()) {
        ui::DialogService::instance().info(
            window, QStringLiteral("Coloque el registro en modo de edición, y pegue la imágen desde el portapapeles."));
        return;
    }
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        ui::DialogService::instance().info(window, QStringLiteral("El portapapeles no contiene una imagen."));
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // write holds back the refresh that would show the new value, so the box is filled here, and
    // only once the field has taken the PNG.
    if (write(link, png))
        static_cast<PictureBox*>(link.widget.data())->setPicture(image);
}

// Does nothing unless the row is in edit or insert state. It stops at the first unreadable text,
// so links added earlier may already have reached the buffer while later ones have not.
void FieldLinks::submit()
{
    Dataset* d = source_ ? source_->dataset() : nullptr;
    if (!d || !d->active() || !editing())
        return;
    for (const Link& l : links_) {
        if (!l.widget)
            continue;
        QVariant value;
        if (l.type == Widget::Check) {
            const bool checked = static_cast<QCheckBox*>(l.widget.data())->isChecked();
            // NULL counts as 0 here, so an unchecked box over a NULL field leaves it NULL instead
            // of writing 0.
            if ((d->value(l.field).toInt() == 1) == checked)
                continue;
            value = checked ? 1 : 0;
        } else if (l.type == Widget::Picture) {
            continue; // written when pasted
        } else {
            const QString text = heldText(l);
            // Compared as shown and not as stored: 3.456 shows as "3.46", and comparing the values
            // would round the field to 3.46 at a post where nobody touched it.
            if (text == shownText(d->value(l.field), l.kind))
                continue; // untouched fields are not rewritten
            const std::optional<QVariant> read = readTyped(text, l.kind);
            if (!read)
                throw db::DbError(unreadableText(l.kind, l.caption));
            value = *read;
        }
        loading_ = true;
        try {
            d->setValue(l.field, value);
        } catch (...) {
            // Left set, the flag would block the reloads on later dataset signals.
            loading_ = false;
            throw;
        }
        loading_ = false;
    }
}

void FieldLinks::refresh()
{
    refresh(QString());
}

void FieldLinks::refresh(const QString& onlyField)
{
    const Dataset* d = source_ ? source_->dataset() : nullptr;
    const bool active = d && d->active();
    // A row in edit or insert state is shown even if the dataset counts as empty.
    const bool row = active && (editing() || !d->isEmpty());
    // Combos and memos also signal changes made by code; without the flag, filling them would
    // write the values back and put the row in edit state.
    loading_ = true;
    for (const Link& l : links_) {
        // Field names match without regard to case.
        if (!l.widget || (!onlyField.isEmpty() && l.field.compare(onlyField, Qt::CaseInsensitive) != 0))
            continue;
        l.widget->setEnabled(active);
        show(l, row ? d->value(l.field) : QVariant());
    }
    loading_ = false;
}

void FieldLinks::show(const Link& l, const QVariant& value)
{
    switch (l.type) {
    case Widget::Edit: {
        auto* edit = static_cast<QLineEdit*>(l.widget.data());
        const QString text = shownText(value, l.kind);
        // setText moves the cursor to the end and drops the undo history, so an equal text is left
        // alone.
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case Widget::Combo: static_cast<QComboBox*>(l.widget.data())->setCurrentText(value.toString()); break;
    case Widget::Check: static_cast<QCheckBox*>(l.widget.data())->setChecked(value.toInt() == 1); break;
    case Widget::Memo: {
        auto* memo = static_cast<QPlainTextEdit*>(l.widget.data());
        if (memo->toPlainText() != value.toString())
            memo->setPlainText(value.toString());
        break;
    }
    case Widget::Picture:
        static_cast<PictureBox*>(l.widget.data())->setPicture(QImage::fromData(value.toByteArray()));
        break;
    }
}

} // namespace data
