#pragma once
// The articles missing from the shelves: stock below its minimum or at most zero, by code; all of them
// or those of one category (compared by equality, so "%" or "_" in a name matches only itself).

#include <QString>

namespace data {
class QueryDataset;
}

namespace backoffice {

class ShortageQuery {
public:
    // Rebuilds and opens the stock list's query; an empty category lists every category.
    static void open(data::QueryDataset& stockList, const QString& category = {});
};

} // namespace backoffice
