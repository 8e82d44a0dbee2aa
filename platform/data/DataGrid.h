#pragma once
// The data-aware grid: a table view over a data source whose current row follows the dataset's and
// moves it when the user picks another row.

#include "data/DataSource.h"

#include <QPointer>
#include <QTableView>

namespace data {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    // Shows only these fields, in this order (all when empty).
    void setVisibleFields(const QStringList& fields);

private:
    void followDataset(int row);
    void applyFields();

    QPointer<DataSource> source_;
    QStringList fields_;
    bool syncing_ = false;
};

} // namespace data
