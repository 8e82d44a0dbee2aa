/*
 * Lists one column with an item for each row, in row order, so that an item's index is also its
 * row number. A choice by the user moves the dataset to that row, and a move of the dataset
 * selects the matching item. Changed rows or values rebuild the whole list.
 */
#include "data/FinderCombo.h"

#include <QSignalBlocker>

namespace data {

FinderCombo::FinderCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEnabled(false);
    // activated comes from the user's choice and not from setCurrentIndex, so following the
    // dataset does not move it again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (dataset_ && dataset_->active() && !loading_)
            dataset_->moveTo(index);
    });
}

void FinderCombo::setDataset(Dataset* dataset, const QString& field)
{
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    field_ = field;
    if (dataset) {
        connect(dataset, &Dataset::reset, this, &FinderCombo::reload);
        connect(dataset, &Dataset::rowChanged, this, &FinderCombo::reload);
        connect(dataset, &Dataset::valueChanged, this, &FinderCombo::reload);
        connect(dataset, &Dataset::currentChanged, this, &FinderCombo::follow);
    }
    reload();
}

void FinderCombo::reload()
{
    loading_ = true;
    {
        // Listeners on the combo get no index changes from the rebuilding.
        const QSignalBlocker block(this);
        clear();
        if (dataset_ && dataset_->active()) {
            for (int r = 0; r < dataset_->recordCount(); ++r)
                addItem(dataset_->valueAt(r, field_).toString());
            setCurrentIndex(dataset_->recNo());
        }
    }
    setEnabled(dataset_ && dataset_->active());
    loading_ = false;
}

void FinderCombo::follow(int row)
{
    const QSignalBlocker block(this);
    // A row outside the list, such as -1, leaves the selection as it is.
    if (row >= 0 && row < count())
        setCurrentIndex(row);
}

} // namespace data
