/*
 * Turns the indexes and value of an article choice into a statement over ARTICULOS and opens it on
 * the caller's dataset. The caption lists shown to the user and the column lists used in the SQL
 * are matched by position alone.
 */
#include "ArticleListQuery.h"

#include "data/QueryDataset.h"

namespace backoffice {

namespace {
// Same order as orderItems(): index 3, "NOMBRE DEL PROVEEDOR", sorts by NOMBREPRO. A new entry
// must take the same place in both lists.
const QStringList kOrderColumns{QStringLiteral("CODFAB"), QStringLiteral("ARTICULO"), QStringLiteral("FECHA"),
                                QStringLiteral("NOMBREPRO"), QStringLiteral("RUBRO")};
// Same order as filterItems(), so index 0, "PROVEEDOR", filters on NOMBREPRO.
const QStringList kFilterColumns{QStringLiteral("NOMBREPRO"), QStringLiteral("MARCA"), QStringLiteral("RUBRO")};
} // namespace

const QStringList& ArticleListQuery::orderItems()
{
    static const QStringList items{QStringLiteral("CODIGO DE FABRICANTE"), QStringLiteral("DESCRIPCION"),
                                   QStringLiteral("FECHA"), QStringLiteral("NOMBRE DEL PROVEEDOR"), QStringLiteral("RUBRO")};
    return items;
}

const QStringList& ArticleListQuery::filterItems()
{
    static const QStringList items{QStringLiteral("PROVEEDOR"), QStringLiteral("MARCA"), QStringLiteral("RUBRO")};
    return items;
}

void ArticleListQuery::open(data::QueryDataset& articles, const ArticleListChoice& choice)
{
    QStringList sql{QStringLiteral("select * from ARTICULOS")};
    articles.close();
    articles.clearParams();
    // Column names come from the fixed lists only; the typed value travels as a parameter.
    if (choice.filter >= 0 && choice.filter < kFilterColumns.size()) {
        sql << QStringLiteral("where %1 = :v").arg(kFilterColumns.at(choice.filter));
        // A chosen filter with a blank value still restricts the rows, to those whose column
        // equals the blank text.
        articles.setParam(QStringLiteral("v"), choice.value);
    }
    const QString order = choice.order >= 0 && choice.order < kOrderColumns.size() ? kOrderColumns.at(choice.order)
                                                                                     : kOrderColumns.first();
    // ID settles ties, so articles of equal rank keep a fixed order. Order 4 with filter 1 gives
    // "where MARCA = :v order by RUBRO, ID".
    sql << QStringLiteral("order by %1, ID").arg(order);
    articles.setSql(sql);
    articles.open();
}

} // namespace backoffice
