/*
 * Shows the two grids held by SaleState as one table, joined by row number, and changes them with
 * the signals the views need. It stores no lines itself, only a running total in cents that
 * insertions, removals and edits of a Total cell adjust by the line concerned. Code that changes
 * the grids directly has to call reset afterwards, which refreshes the views and adds the total up
 * again.
 */
#include "sale/SaleLinesModel.h"

#include "sale/SaleState.h"

#include <algorithm>

namespace sale {

int SaleLinesModel::rowCount(const QModelIndex& parent) const
{
    // The longer grid decides, because removeLines shortens only Grid1.
    return parent.isValid() ? 0 : int(std::max(state_.Grid1.size(), state_.MiniGrid1.size()));
}

int SaleLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LineaVenta::kColumnas + 2;
}

QVariant SaleLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const std::size_t r = std::size_t(index.row());
    const int col = index.column();
    // A row past the end of one grid reads as empty text there while the other grid still shows
    // its own cells.
    if (col < LineaVenta::kColumnas)
        return r < state_.Grid1.size() ? state_.Grid1[r][col] : QString();
    return r < state_.MiniGrid1.size() ? state_.MiniGrid1[r][std::size_t(col - kMiniDescripcion)] : QString();
}

bool SaleLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const std::size_t r = std::size_t(index.row());
    const int col = index.column();
    if (col < LineaVenta::kColumnas) {
        if (r >= state_.Grid1.size())
            return false;
        LineaVenta& line = state_.Grid1[r];
        if (col == LineaVenta::Total) {
            // The old amount has to leave the sum before its text is overwritten: changing 10.00
            // to 12.50 takes off 1000 cents and adds 1250.
            totalCents_ -= centsOf(line);
            line[col] = value.toString();
            totalCents_ += centsOf(line);
        } else {
            line[col] = value.toString();
        }
        // Only Total cells feed this sum, so an edited quantity or price leaves it as it was.
        state_.setTotal(state_.linesTotal());
    } else {
        if (r >= state_.MiniGrid1.size())
            return false;
        state_.MiniGrid1[r][std::size_t(col - kMiniDescripcion)] = value.toString();
    }
    emit dataChanged(index, index);
    return true;
}

QVariant SaleLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case LineaVenta::Descripcion: return QStringLiteral("DESCRIPCION");
    case LineaVenta::Cantidad: return QStringLiteral("CANTIDAD");
    case LineaVenta::PrecioUnitario: return QStringLiteral("PRECIO");
    case LineaVenta::Total: return QStringLiteral("TOTAL");
    default: return QString();
    }
}

Qt::ItemFlags SaleLinesModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void SaleLinesModel::insertAt(int row, int miniRow, const LineaVenta& line, const std::array<QString, 2>& mini)
{
    // Both grids gain the row at the same place while they are alike; otherwise the views read them anew.
    const bool alike = state_.Grid1.size() == state_.MiniGrid1.size() && row == miniRow;
    // Above an existing row the views are told of a row after it and of both rows' new contents: the
    // current row then stays where it is and shows the new line, so no view moves its current row and
    // lays itself out again for every line.
    const bool below = alike && std::size_t(row) < state_.Grid1.size();
    // With three lines, an insert at row 1 announces row 2 as new and later reports rows 1 and 2
    // as changed; an insert at row 3 announces row 3 itself.
    if (alike)
        beginInsertRows({}, below ? row + 1 : row, below ? row + 1 : row);
    else
        beginResetModel();
    // Both positions must lie between 0 and the size of their grid; SaleState sees to that before
    // calling.
    state_.Grid1.insert(state_.Grid1.begin() + row, line);
    totalCents_ += centsOf(line);
    state_.MiniGrid1.insert(state_.MiniGrid1.begin() + miniRow, mini);
    if (alike)
        endInsertRows();
    else
        endResetModel();
    // Sent after endInsertRows, since row + 1 may not be a valid index until the insertion is
    // complete.
    if (below)
        emit dataChanged(index(row, 0), index(row + 1, columnCount() - 1));
}

void SaleLinesModel::removeLines(const std::set<int>& rows)
{
    // A reset rather than a row removal, as the table's row count may stay the same when MiniGrid1
    // keeps its rows.
    beginResetModel();
    // Goes from the highest row down because each erase shifts the rows after it: removing 1
    // before 3 would take the former row 4. Rows outside Grid1 are skipped.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && std::size_t(*it) < state_.Grid1.size()) {
            totalCents_ -= centsOf(state_.Grid1[std::size_t(*it)]);
            state_.Grid1.erase(state_.Grid1.begin() + *it);
        }
    endResetModel();
}

long long SaleLinesModel::centsOf(const LineaVenta& line) { return toCents(cellValue(line[LineaVenta::Total])); }

void SaleLinesModel::reset()
{
    beginResetModel();
    totalCents_ = 0;
    for (const LineaVenta& line : state_.Grid1)
        totalCents_ += centsOf(line);
    endResetModel();
}

} // namespace sale
