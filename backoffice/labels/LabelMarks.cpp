/*
 * Clears the marks of a list of articles in one transaction, with a single commit after the last
 * update.
 */
#include "LabelMarks.h"

#include <QSet>

namespace backoffice {

void LabelMarks::clearPrinted(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    session_.startIfInactive();
    db::Query q(session_.transaction(),
        QStringLiteral("update ARTICULOS set IMPRIME_ETIQUETA = 0 where ID = :ID and IMPRIME_ETIQUETA <> 0"));
    // A list may name an article twice, as when its roll label was made twice; it is updated once.
    QSet<qint64> done;
    for (qint64 id : ids) {
        if (done.contains(id))
            continue;
        done.insert(id);
        q.setParam(QStringLiteral("ID"), id);
        q.exec();
        q.close();
    }
    session_.commitRetaining();
}

} // namespace backoffice
