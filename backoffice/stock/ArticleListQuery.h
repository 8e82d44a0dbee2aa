#pragma once
// The articles a price list or the catalogue prints: its own query over ARTICULOS in the chosen order,
// restricted to one supplier, brand or category. The shared article table is left as it is, so the
// finders of other windows keep seeing every article.

#include <QString>
#include <QStringList>

namespace data {
class QueryDataset;
}

namespace backoffice {

struct ArticleListChoice {
    int order = -1;  // index into orderItems(), -1 none chosen (by code)
    int filter = -1; // index into filterItems(), -1 no filter
    QString value;   // what the filter's column must equal
};

class ArticleListQuery {
public:
    static const QStringList& orderItems();  // "CODIGO DE FABRICANTE", "DESCRIPCION", ...
    static const QStringList& filterItems(); // "PROVEEDOR", "MARCA", "RUBRO"

    // Sets the query's statement and value and opens it; the value is bound, never part of the SQL.
    static void open(data::QueryDataset& articles, const ArticleListChoice& choice);
};

} // namespace backoffice
