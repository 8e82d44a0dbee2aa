/*
 * Builds a row of tool buttons indexed by the Button enum and turns a click into a call on the
 * source's dataset. After an action, and on the dataset's reset, row and state signals,
 * updateButtons works out again which buttons are enabled. With error reporting on, a failed
 * action goes through runReported; otherwise its exception leaves the click handler.
 */
#include "data/Navigator.h"

#include "data/ErrorHandler.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace data {

Navigator::Navigator(QWidget* parent)
    : QWidget(parent)
{
    // Both arrays are in the order of the enum, and i serves as index and as Button value; a new
    // button needs an entry in each at the same position.
    static const char* const names[Count] = {"First", "Prior", "Next", "Last", "Insert", "Delete", "Edit",
                                             "Post", "Cancel", "Refresh"};
    static const char* const glyphs[Count] = {"|<", "<", ">", ">|", "+", "-", "^", "\u2713", "x", "\u21bb"};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < Count; ++i) {
        buttons_[i] = new QToolButton(this);
        buttons_[i]->setObjectName(QString::fromLatin1(names[i]));
        buttons_[i]->setText(QString::fromUtf8(glyphs[i]));
        layout->addWidget(buttons_[i]);
        connect(buttons_[i], &QToolButton::clicked, this, [this, i] {
            // run updates the buttons as its last step, which an exception skips, so a reported
            // failure updates them here.
            if (!reportErrors_)
                run(Button(i));
            else if (!runReported(this, [this, i] { run(Button(i)); }))
                updateButtons();
        });
    }
    updateButtons();
}

void Navigator::setDataSource(DataSource* source)
{
    // Must come before source_ is replaced, since the old dataset is reached through it.
    if (source_ && source_->dataset())
        disconnect(source_->dataset(), nullptr, this, nullptr);
    source_ = source;
    if (Dataset* d = source ? source->dataset() : nullptr) {
        connect(d, &Dataset::reset, this, &Navigator::updateButtons);
        connect(d, &Dataset::currentChanged, this, &Navigator::updateButtons);
        connect(d, &Dataset::stateChanged, this, &Navigator::updateButtons);
    }
    updateButtons();
}

void Navigator::setVisibleButtons(const QVector<Button>& visible)
{
    // Buttons missing from the list are hidden, so an empty list hides them all.
    for (int i = 0; i < Count; ++i)
        buttons_[i]->setVisible(visible.contains(Button(i)));
}

void Navigator::run(Button which)
{
    Dataset* d = source_ ? source_->dataset() : nullptr;
    if (!d)
        return;
    switch (which) {
    case First: d->first(); break;
    case Prior: d->prior(); break;
    case Next: d->next(); break;
    case Last: d->last(); break;
    case Insert: d->insert(); break;
    case Delete:
        if (!confirmDelete_ || confirmDelete_())
            d->remove();
        break;
    case Edit: d->edit(); break;
    case Post: d->post(); break;
    case Cancel: d->cancel(); break;
    case Refresh: d->refresh(); break;
    case Count: break;
    }
    updateButtons();
}

void Navigator::updateButtons()
{
    const Dataset* d = source_ ? source_->dataset() : nullptr;
    const bool active = d && d->active();
    const bool editing = active && (d->state() == DatasetState::Edit || d->state() == DatasetState::Insert);
    // While a row is being edited, Post and Cancel alone are enabled.
    const bool browsing = active && !editing;
    const bool rows = active && !d->isEmpty();
    const bool canModify = active && d->canModify();
    const bool notFirst = rows && d->recNo() > 0;
    // recNo counts from 0: with 3 rows, row 2 turns off Next and Last, and row 0 turns off First
    // and Prior.
    const bool notLast = rows && d->recNo() < d->recordCount() - 1;
    buttons_[First]->setEnabled(browsing && notFirst);
    buttons_[Prior]->setEnabled(browsing && notFirst);
    buttons_[Next]->setEnabled(browsing && notLast);
    buttons_[Last]->setEnabled(browsing && notLast);
    // Insert needs no existing row, so it works on an empty table; Delete and Edit need one.
    buttons_[Insert]->setEnabled(canModify && browsing);
    buttons_[Delete]->setEnabled(canModify && browsing && rows);
    buttons_[Edit]->setEnabled(canModify && browsing && rows);
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
    buttons_[Refresh]->setEnabled(browsing);
}

} // namespace data
