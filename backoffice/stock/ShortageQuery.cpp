/*
 * Rebuilds the stock list's statement for all categories or for one, and opens it on the caller's
 * dataset.
 */
#include "ShortageQuery.h"

#include "data/QueryDataset.h"

namespace backoffice {

void ShortageQuery::open(data::QueryDataset& stockList, const QString& category)
{
    stockList.close();
    stockList.clearParams();
    if (category.isEmpty()) {
        stockList.setSql(QStringList{QStringLiteral("SELECT * From Articulos"),
                                     QStringLiteral("Where (stock<CANT_MIN) or (Stock<=0)"), QStringLiteral("ORDER By codfab")});
    } else {
        // The outer parentheses are needed because "and" binds tighter than "or": without them,
        // articles at zero stock would appear from every category. Stock 3 with minimum 5 is
        // listed, 5 with 5 is not.
        stockList.setSql(QStringList{QStringLiteral("SELECT * From Articulos"),
                                     QStringLiteral("Where (RUBRO = :r) and ((stock<CANT_MIN) or (Stock<=0))"),
                                     QStringLiteral("ORDER By codfab")});
        stockList.setParam(QStringLiteral("r"), category);
    }
    stockList.open();
}

} // namespace backoffice
