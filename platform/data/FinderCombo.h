#pragma once
// A drop-down list of one column of a dataset; choosing an item moves the dataset to that row. It is
// disabled while its dataset is closed and enabled once it opens.

#include "data/Dataset.h"

#include <QComboBox>
#include <QPointer>

namespace data {

class FinderCombo : public QComboBox {
    Q_OBJECT
public:
    explicit FinderCombo(QWidget* parent = nullptr);
    void setDataset(Dataset* dataset, const QString& field);
    Dataset* dataset() const { return dataset_; }

private:
    void reload();
    void follow(int row);

    QPointer<Dataset> dataset_;
    QString field_;
    bool loading_ = false;
};

} // namespace data
