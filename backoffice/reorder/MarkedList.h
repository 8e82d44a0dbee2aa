#pragma once
// The articles marked for re-order between two mark dates, for every supplier or for one: the one
// statement the re-order window lists and prints, and the order quantity it computes per row.

#include <QDate>
#include <QString>

namespace data {
class QueryDataset;
}

namespace backoffice {

class MarkedList {
public:
    // Declares DIFERENCIA on the query: the quantity to order (reorderQuantity of CANT_MIN and STOCK).
    static void addQuantityField(data::QueryDataset& query);

    // Sets the statement and parameters and opens the query. An empty supplier lists every supplier;
    // a name lists the articles whose NOMBREPRO is exactly that name (no pattern). A missing date
    // lists nothing.
    static void select(data::QueryDataset& query, const QString& supplier, const QDate& from, const QDate& to);
};

} // namespace backoffice
