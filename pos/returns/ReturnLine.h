#pragma once
// The negative line of a return or of an item cancelled on the printer, and how it joins the sale: after
// the last line, with the total, the VAT and the entry fields of the screen updated.

#include "sale/LineaVenta.h"
#include "sale/SaleLinePricer.h"

#include <QString>

#include <vector>

namespace sale {
class SaleState;
}

namespace returns {

struct ReturnLineInput {
    QString descripcion;     // column 0
    QString cantidad;        // column 1, as shown
    double bruto = 0;        // quantity x unit price, with VAT
    sale::VatSplit iva;      // of `bruto`
    double piva = 0;         // the article's rate
    QString idArticulo = QStringLiteral("0");
    QString codigo;          // column 9
    QString comprador;       // column 10
    QString cajero;          // column 13
    int porcentajeInterno = 0; // column 15: the article's own IMPINT
    QString caja;            // column 17
};

class ReturnLine {
public:
    // A returned article: its amounts split by its own rate, as a sale line's are.
    static ReturnLineInput forArticle(const sale::Articulo& a, double cantidad, double precio);
    static sale::LineaVenta build(const ReturnLineInput& in);
    // The line of a cancelled item: the item's own amounts with the sign turned.
    static ReturnLineInput mirroring(const sale::LineaVenta& item);

    // The lines the printer holds as items, oldest first: the sale's positive lines (new lines go in
    // above the older ones; returns and vouchers are negative).
    static std::vector<int> itemRows(const sale::SaleState& state);

    // After the last line of both grids; the total, its buttons and the VAT follow, and the code and
    // quantity fields are disabled.
    static void add(sale::SaleState& state, const sale::LineaVenta& line);
};

} // namespace returns
