#pragma once
// Running sums of dataset columns over the rows the dataset shows (after its filter and master link),
// kept up to date as rows are read, filtered, posted, cancelled or deleted. Empty values count as 0.

#include "data/Dataset.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

namespace data {

class SumList : public QObject {
    Q_OBJECT
public:
    explicit SumList(QObject* parent = nullptr);
    SumList(Dataset* dataset, QStringList fields, QObject* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return dataset_; }
    void setFields(QStringList fields);
    const QStringList& fields() const { return fields_; }

    double sum(int index) const { return sums_.value(index); }
    double sum(const QString& field) const;
    void recalculate();

signals:
    void changed();

private:
    QPointer<Dataset> dataset_;
    QStringList fields_;
    QVector<double> sums_;
};

} // namespace data
