/*
 * Looks up the typed text in one field of the dataset at each keystroke and emits notFound when
 * locate fails. The dataset's state signal keeps the edit enabled only while the dataset is open.
 */
#include "data/FinderEdit.h"

namespace data {

FinderEdit::FinderEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setEnabled(false);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Clearing the text starts no search.
        if (!dataset_ || !dataset_->active() || text.isEmpty())
            return;
        if (!dataset_->locate(field_, text, LocateOption::PartialKey | LocateOption::CaseInsensitive))
            emit notFound(text);
    });
}

void FinderEdit::setDataset(Dataset* dataset, const QString& field)
{
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    field_ = field;
    auto follow = [this] { setEnabled(dataset_ && dataset_->active()); };
    if (dataset)
        connect(dataset, &Dataset::stateChanged, this, follow);
    follow();
}

} // namespace data
