#pragma once
// The document steps' names for the sale state.

#include "sale/SaleState.h"

namespace document {

using SaleScreenState = sale::SaleState;
// One row of Grid1: its 20 text columns (column 0 the description, 3 the line's VAT).
using GridRow = sale::LineaVenta;
using MiniRow = sale::MiniRow;
using Focus = sale::Focus;

// Amounts as the sale screen shows them: two decimals, "." and no grouping.
inline QString amountText(double value) { return sale::amountText(value, 2); }
// A label's or cell's amount; anything that is not a number reads 0.
inline double amountOf(const QString& text) { return sale::cellValue(text); }

} // namespace document
