#pragma once
// One line of the sale being built: a row of the sale grid's 20 text columns. Every writer of the grid
// (code entry, scale, manual lines, returns, discounts, pending sales) builds its rows here, and every
// reader of amounts goes through the readers below, so a cell means the same thing to all of them.

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace sale {

struct LineaVenta {
    enum Col {
        Descripcion = 0,
        Cantidad = 1,
        PrecioUnitario = 2,
        Iva = 3,
        ImpuestoInterno = 4,
        Total = 5,
        IdArticulo = 6,
        TotalLinea = 7, // same as Total; stored as DETALLE.DESCUEN
        Neto = 8,
        Codigo = 9,
        Comprador = 10,
        IvaArticulo = 11,
        Costo = 12,
        Cajero = 13,
        Oferta = 14,
        PorcentajeInterno = 15,
        TasaIva = 16,
        Caja = 17,
        Descuento = 18,
        PrecioNeto = 19,
    };
    static constexpr int kColumnas = 20;

    std::array<QString, kColumnas> cells;
    // The DETALLE row a pending sale's line was loaded from; 0 for a line entered at the till.
    qint64 detalle = 0;

    QString& operator[](int col) { return cells[std::size_t(col)]; }
    const QString& operator[](int col) const { return cells[std::size_t(col)]; }
    // A row with an empty description is not a line.
    bool isLine() const { return !cells[Descripcion].isEmpty(); }
};

// Number texts of the grid: "." decimals, no grouping, never an exponent, exactly `decimals` decimals.
QString amountText(double value, int decimals = 2);
QString quantityText(double value); // 3 decimals: quantity and unit price of a code entry
// Shortest decimal form ("21", "10.5"): rates and stored values shown as text.
QString shortText(double value);

// A cell read as a number: "." decimals; a cell that carries grouping dots before its two decimals
// ("1.234.50") reads as 1234.50; an empty cell is 0. None when the text is not a number.
std::optional<double> readCell(const QString& text);
// The same, with anything that is not a number counting as 0 (totals never stop on one bad cell).
double cellValue(const QString& text);

// Rounded to cents, the way the sums and the guards compare amounts.
long long toCents(double value);

} // namespace sale
