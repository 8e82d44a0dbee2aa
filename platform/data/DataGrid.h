#pragma once
// The data-aware grid: a table view over a data source whose current row follows the dataset's and
// moves it when the user picks another row (leaving an edited row posts it; when that fails the grid
// stays on the row). Its columns give the fields shown, in order, with their captions, pick lists
// (edited through a combo), shown-value functions and whether they are edited in place.

#include "data/DataSource.h"

#include <QPointer>
#include <QSet>
#include <QTableView>

#include <vector>

namespace data {

struct GridColumn {
    QString field;
    QString caption = {};
    FieldKind kind = FieldKind::Text;
    QStringList pickList = {};
    std::function<QString(const QVariant&)> shown = {};
    bool editable = true;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    DataGrid(DataSource* source, std::vector<GridColumn> columns, QWidget* parent = nullptr);
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    // Shows only these fields, in this order (all when empty).
    void setVisibleFields(const QStringList& fields);
    // Shows these columns (on the data source, set first: their captions, kinds, shown values, editing).
    void setColumns(std::vector<GridColumn> columns);
    // Hides or shows the shown field at this position (0-based, in the order set); kept across re-reads.
    void setPositionShown(int position, bool shown);
    bool positionShown(int position) const { return !hiddenPositions_.contains(position); }

    int column(const QString& field) const { return source_ ? source_->fieldColumn(field) : -1; }
    QStringList pickList(int column) const;
    QString text(int row, const QString& field) const; // what the cell shows
    QStringList captions() const;                      // of the shown columns, in order

private:
    void followDataset(int row);
    void rowPicked(const QModelIndex& current);
    void applyFields();

    QPointer<DataSource> source_;
    QStringList fields_;
    QHash<QString, QStringList> pickLists_; // upper-case field name
    QSet<int> hiddenPositions_;
    bool syncing_ = false;
};

} // namespace data
