/*
 * Supplies the column, order and pattern texts for an article search and marks one article for
 * re-order. The texts are worked out from the arguments alone; the mark runs as a unit inside the
 * caller's transaction, which the caller still has to commit.
 */
#include "ArticleSearch.h"

#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/UnitRunner.h"

namespace backoffice {

QString ArticleSearch::column(SearchBox box)
{
    switch (box) {
    case SearchBox::Code: return QStringLiteral("CODFAB");
    case SearchBox::Description: return QStringLiteral("ARTZIP");
    case SearchBox::Category: return QStringLiteral("RUBRO");
    }
    return {};
}

QString ArticleSearch::order(SearchBox box)
{
    // The description box matches ARTZIP but its rows sort by ARTICULO; the other boxes sort by
    // the column they match.
    return box == SearchBox::Description ? QStringLiteral("ARTICULO") : column(box);
}

QString ArticleSearch::likePattern(const QString& typed)
{
    return db::likeLiteral(typed) + u'%';
}

bool ArticleSearch::mark(db::Transaction& transaction, qint64 id, const QDate& today)
{
    qint64 changed = 0;
    // Tills mark the same rows: a conflict with one of them runs the mark again.
    db::UnitRunner(transaction).run(QStringLiteral("MARCAR"), [&] {
        // COALESCE turns a null counter into 0, so a first mark stores 1; null + 1 would stay
        // null.
        db::Query q(transaction, QStringLiteral(
            "UPDATE articulos SET PEDIR = :S, CANT_V_PEDIDO = COALESCE(CANT_V_PEDIDO, 0) + 1, FECHA_U_PED = :F "
            "where ID = :I"));
        q.setParam(QStringLiteral("S"), QStringLiteral("S"));
        q.setParam(QStringLiteral("F"), today);
        q.setParam(QStringLiteral("I"), id);
        q.exec();
        // Assigned, not added, so a repeated run replaces the earlier count.
        changed = q.rowsAffected();
    });
    return changed > 0;
}

} // namespace backoffice
