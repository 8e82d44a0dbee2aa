/*
 * Looks an article up by its code and opens its movements through the PKARDEX procedure with the
 * ID found. The lookup runs in the given transaction, while the history goes into the caller's
 * dataset.
 */
#include "KardexQuery.h"

#include "data/QueryDataset.h"
#include "db/Database.h"

#include <QDate>

namespace backoffice {

KardexArticle KardexQuery::open(db::Transaction& transaction, data::QueryDataset& movements, const QString& code)
{
    KardexArticle article;
    article.code = code;
    qint64 id = 0;
    {
        db::Query q(transaction, QStringLiteral("select id, articulo from ARTICULOS where codfab = :i"));
        q.setParam(QStringLiteral("i"), code);
        q.exec();
        // Only the first row is read, so the code is taken to identify one article.
        if (q.next()) {
            article.found = true;
            id = q.value(0).toLongLong();
            article.description = q.value(1).toString();
        }
    }
    // Closed before the check, so an unknown code leaves no earlier history open.
    movements.close();
    if (!article.found)
        return article;
    // Day numbers 30000 and 99999 from 30/12/1899: the whole history.
    const QDate base(1899, 12, 30);
    movements.setSql(QStringLiteral("select * from PKARDEX(:IDPROD,:DEFECHA,:AFECHA)"));
    movements.setParam(QStringLiteral("IDPROD"), QString::number(id));
    // Day 30000 is 18/02/1982 and day 99999 is 13/10/2173.
    movements.setParam(QStringLiteral("DEFECHA"), base.addDays(30000));
    movements.setParam(QStringLiteral("AFECHA"), base.addDays(99999));
    movements.open();
    return article;
}

} // namespace backoffice
