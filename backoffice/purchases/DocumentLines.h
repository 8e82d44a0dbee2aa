#pragma once
// The lines of a purchase invoice, a purchase order or a budget before they are stored: a grid of
// cells whose numbers are held as values and shown in the document's format. A row is a line when the
// document's rule says so (an article number, a description); other rows are skipped by totals and saves.

#include <QAbstractTableModel>
#include <QVector>

#include <functional>
#include <optional>

namespace backoffice {

class DocumentLines : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Shown {
        Text,       // as typed
        Amount,     // two decimals, thousands grouped ("1,234.50")
        Decimals2,  // two decimals
        Quantity,   // up to three decimals
        Whole,      // integer (keys)
    };
    struct Column {
        QString caption;
        Shown shown = Shown::Text;
    };
    using LineRule = std::function<bool(const QAbstractItemModel&, int row)>;

    DocumentLines(QVector<Column> columns, LineRule isLine, QObject* parent = nullptr);

    // Inserts a row at `at` (the selected row; outside the rows: at the end) and returns it.
    int insertLine(int at, const QHash<int, QVariant>& cells);
    void removeLine(int row);
    void clear();
    void setEditable(bool editable) { editable_ = editable; }

    bool isLine(int row) const { return isLine_(*this, row); }
    QVariant cell(int row, int column) const;
    QString text(int row, int column) const;
    // The cell as a number: nothing when it holds a text that is no number.
    std::optional<double> number(int row, int column) const;
    void setCell(int row, int column, const QVariant& value);
    double sum(int column) const; // over the lines; empty cells count 0

    struct BadCell {
        int row;
        int column;
        QString text;
    };
    // The first line cell of these columns that holds no number, from the top, column by column.
    std::optional<BadCell> firstBadCell(const QVector<int>& numericColumns) const;
    QString badCellMessage(const BadCell& bad) const;

    static QString amountText(double value); // the Amount format

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString shown(const QVariant& value, Shown how) const;

    QVector<Column> columns_;
    LineRule isLine_;
    QVector<QVector<QVariant>> rows_;
    bool editable_ = false;
};

} // namespace backoffice
