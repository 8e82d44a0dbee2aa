/*
 * Turns a search box and its typed text into an opened query over ARTICULOS. Each search replaces
 * the statement, binds the new pattern and opens again, so one object serves all searches of a
 * window.
 */
#include "ArticleSearchQuery.h"

namespace backoffice {

ArticleSearchQuery::ArticleSearchQuery(data::Session& session, QString name, QObject* parent)
    : QueryDataset(session, std::move(name), parent)
{
    // The table gives the photo's row by its key; nothing is written through this query.
    setWriteTable(QStringLiteral("ARTICULOS"));
    setReadOnly(true);
}

void ArticleSearchQuery::search(SearchBox box, const QString& typed)
{
    QStringList columns;
    // IMAGEN goes into the select list as its placeholder, which spares a search from reading the
    // photo of every match.
    for (const QString& c : tableMeta().columns)
        columns << (deferredColumns().contains(c) ? deferredPlaceholder(c) : c);
    setSql(QStringList{QStringLiteral("select %1 from ARTICULOS").arg(columns.join(QStringLiteral(", "))),
                       QStringLiteral("where %1 like :T escape '\\'").arg(ArticleSearch::column(box)),
                       QStringLiteral("order by %1").arg(ArticleSearch::order(box))});
    setParam(QStringLiteral("T"), ArticleSearch::likePattern(typed));
    open();
}

} // namespace backoffice
