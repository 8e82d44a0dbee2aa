/*
 * Holds document lines as an editable Qt table model in which numbers stay numeric values and are
 * turned into text only for display. Typed text that fails to parse is kept, so totals count it as
 * 0 while firstBadCell finds it for a save to refuse. The rule passed to the constructor decides
 * which rows are lines. It is given this same model, and totals and checks ask it afresh for each
 * row.
 */
#include "DocumentLines.h"

#include "numbers/Rounding.h"

#include <QLocale>

namespace backoffice {

DocumentLines::DocumentLines(QVector<Column> columns, LineRule isLine, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns))
    , isLine_(std::move(isLine))
{
}

int DocumentLines::insertLine(int at, const QHash<int, QVariant>& cells)
{
    // A position equal to rowCount is valid and appends; with 3 rows, -1 and 7 both become 3.
    if (at < 0 || at > rowCount())
        at = rowCount();
    beginInsertRows({}, at, at);
    // Every row is as wide as columns_, which cell and setCell rely on when they index. Keys
    // outside the columns are dropped, and columns without a key stay invalid, read as empty.
    QVector<QVariant> row(columns_.size());
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.key() >= 0 && it.key() < row.size())
            row[it.key()] = it.value();
    rows_.insert(at, row);
    endInsertRows();
    return at;
}

void DocumentLines::removeLine(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

void DocumentLines::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

QVariant DocumentLines::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return rows_[row][column];
}

QString DocumentLines::text(int row, int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    return shown(cell(row, column), columns_[column].shown);
}

std::optional<double> DocumentLines::number(int row, int column) const
{
    const QVariant v = cell(row, column);
    // Empty, missing and blank cells count as 0; only non-blank text that parseNumber rejects
    // gives no number.
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().isEmpty() ? std::optional<double>(0.0) : numbers::parseNumber(v.toString());
    return v.toDouble();
}

void DocumentLines::setCell(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    rows_[row][column] = value;
    // Views repaint through this signal; the write itself is not limited by editable_.
    emit dataChanged(index(row, column), index(row, column));
}

double DocumentLines::sum(int column) const
{
    double total = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (isLine(r))
            total += number(r, column).value_or(0);
    return total;
}

std::optional<DocumentLines::BadCell> DocumentLines::firstBadCell(const QVector<int>& numericColumns) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (!isLine(r))
            continue;
        for (int c : numericColumns)
            if (!number(r, c))
                return BadCell{r, c, cell(r, c).toString()};
    }
    return std::nullopt;
}

QString DocumentLines::badCellMessage(const BadCell& bad) const
{
    // Rows count from 0 but the user sees them from 1; an unknown column gives an empty caption.
    return QStringLiteral("La línea %1, columna \"%2\", no tiene un número válido: \"%3\". No se guardó nada.")
        .arg(bad.row + 1)
        .arg(columns_.value(bad.column).caption)
        .arg(bad.text);
}

QString DocumentLines::amountText(double value)
{
    // The English locale is fixed so that grouping does not follow the machine's settings: 1234.5
    // gives "1,234.50" everywhere.
    return QLocale(QLocale::English).toString(numbers::roundHalfAway(value, 2), 'f', 2);
}

QString DocumentLines::shown(const QVariant& value, Shown how) const
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString || how == Shown::Text)
        return value.toString();
    const double v = value.toDouble();
    switch (how) {
    case Shown::Amount: return amountText(v);
    case Shown::Decimals2: return QString::number(numbers::roundHalfAway(v, 2), 'f', 2);
    case Shown::Quantity: return numbers::formatMaxDecimals(v, 3);
    case Shown::Whole: return QString::number(qint64(v));
    case Shown::Text: break;
    }
    return value.toString();
}

int DocumentLines::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a cell has no children, as Qt asks of table models.
    return parent.isValid() ? 0 : int(rows_.size());
}

int DocumentLines::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DocumentLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = cell(index.row(), index.column());
    // Edited as a plain number, so that what is typed back is read the same way.
    if (role == Qt::EditRole && v.isValid() && v.typeId() != QMetaType::QString
        && columns_[index.column()].shown != Shown::Text)
        return numbers::formatMaxDecimals(v.toDouble(), 4);
    return text(index.row(), index.column());
}

bool DocumentLines::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString typed = value.toString();
    QVariant held = typed;
    // Numbers stay values; a text that is no number is kept as typed, and a save names it.
    if (columns_[index.column()].shown != Shown::Text)
        if (const auto n = numbers::parseNumber(typed))
            held = *n;
    setCell(index.row(), index.column(), held);
    // Text that is no number is accepted in a number column too, so the user's entry is not lost;
    // firstBadCell finds it later.
    return true;
}

Qt::ItemFlags DocumentLines::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DocumentLines::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace backoffice
