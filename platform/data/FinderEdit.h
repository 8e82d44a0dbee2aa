#pragma once
// The incremental finder: as text is typed, the dataset moves to the first row whose field begins with
// it (without regard to case). Disabled while its dataset is closed.

#include "data/Dataset.h"

#include <QLineEdit>
#include <QPointer>

namespace data {

class FinderEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FinderEdit(QWidget* parent = nullptr);
    void setDataset(Dataset* dataset, const QString& field);
    const QString& field() const { return field_; }

signals:
    void notFound(const QString& text);

private:
    QPointer<Dataset> dataset_;
    QString field_;
};

} // namespace data
