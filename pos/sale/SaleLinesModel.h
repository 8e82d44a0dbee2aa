#pragma once
// The sale's lines as one table model: columns 0 to 19 are Grid1's row (the line's cells), the last two
// MiniGrid1's row in the same place. Ctrl+Del leaves MiniGrid1 alone, so it can have more rows; each
// view hides the rows its grid does not have. A cell edited through a view writes the line and recomputes the total.

#include "sale/LineaVenta.h"

#include <QAbstractTableModel>

#include <array>
#include <set>

namespace sale {

class SaleState;

class SaleLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMiniDescripcion = 20;
    static constexpr int kMiniTotal = 21;

    explicit SaleLinesModel(SaleState& state) : state_(state) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // SaleState's edits, each with the signals its views need.
    void insertAt(int row, int miniRow, const LineaVenta& line, const std::array<QString, 2>& mini);
    void removeLines(const std::set<int>& rows); // Grid1's rows only

    void reset();

    // Column Total of every line in cents, kept as the lines change, so a line costs the same at any
    // length of the sale.
    long long totalCents() const { return totalCents_; }

private:
    static long long centsOf(const LineaVenta& line);
    SaleState& state_;
    long long totalCents_ = 0;
};

} // namespace sale
