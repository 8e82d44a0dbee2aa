/*
 * Supplies the SELECT texts for finding articles and carries out the re-order mark. Both searches
 * take their fields from columns(), so their rows have the same layout.
 */
#include "manual/ArticleSearch.h"

#include "db/LikePattern.h"
#include "db/UnitRunner.h"

namespace manual {

QString ArticleSearch::columns()
{
    return QStringLiteral("ID, CODFAB, ARTICULO, PRUN, PRUN2, PRUN3, RUBRO, ESTANTE, STOCK_ACTUAL, STOCK, ARTZIP, "
                          "BARCODE, NOMBREPRO, CANT_V_PEDIDO, COSTO, PEDIR, IMPINT");
}

QString ArticleSearch::descriptionSql()
{
    return QStringLiteral("select %1 from ARTICULOS where ARTICULO like :T escape '\\' order by ARTICULO").arg(columns());
}

QString ArticleSearch::descriptionPattern(const QString& typed)
{
    // Typing COLA gives %COLA%.
    return QLatin1Char('%') + db::likeLiteral(typed) + QLatin1Char('%');
}

QString ArticleSearch::codeSql()
{
    return QStringLiteral("select %1 from ARTICULOS where CODFAB = :bar order by ARTICULO").arg(columns());
}

QString ArticleSearch::priceColumn(int lista)
{
    switch (lista) {
    case 1: return QStringLiteral("PRUN2");
    case 2: return QStringLiteral("PRUN3");
    default: return QStringLiteral("PRUN");
    }
}

bool ArticleSearch::mark(db::Transaction& transaction, qint64 id)
{
    qint64 changed = 0;
    // The office and other tills mark the same rows: a conflict runs the mark again.
    db::UnitRunner(transaction).run(QStringLiteral("MARCAR"), [&] {
        // The count is raised from the stored value, not from one read earlier, so marks from two
        // tills both count. A null count becomes 0 + 1 = 1.
        db::Query q(transaction, QStringLiteral(
            "UPDATE articulos SET PEDIR = :S, cant_v_pedido = COALESCE(cant_v_pedido, 0) + 1 where ID = :I"));
        q.setParam(QStringLiteral("S"), QStringLiteral("S"));
        q.setParam(QStringLiteral("I"), id);
        q.exec();
        // Assigned, not added up, so a repeated run reports only its own rows.
        changed = q.rowsAffected();
    });
    transaction.commitRetaining();
    return changed > 0;
}

} // namespace manual
