/*
 * Stores and deletes the component rows of combos through the session's transaction, and checks
 * the input for a new one. refusal is static and touches no table: a caller runs it first, takes
 * the parsed quantity from it, and then calls add.
 */
#include "ComboComponents.h"

#include "data/FieldKind.h"
#include "data/Session.h"

namespace backoffice {

qint64 ComboComponents::highestId() const
{
    db::Query q(session_.transaction(), QStringLiteral("select max(id) from combos"));
    q.exec();
    // On an empty table max returns one row holding null, which converts to 0, so the first
    // component gets ID 1.
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 ComboComponents::add(qint64 comboId, const FoundArticle& article, double quantity)
{
    const qint64 id = highestId() + 1;
    // The insert names no columns, so the values must keep the column order of the table. ida
    // takes the combo's ID and id_hijo that of the article inside it.
    db::Query q(session_.transaction(),
                QStringLiteral("insert into combos values(:id, :cod, :ida, :producto, :id_hijo, :cant)"));
    q.setParam(QStringLiteral("id"), id);
    q.setParam(QStringLiteral("cod"), article.code);
    q.setParam(QStringLiteral("ida"), comboId);
    q.setParam(QStringLiteral("producto"), article.description);
    q.setParam(QStringLiteral("id_hijo"), article.id);
    q.setParam(QStringLiteral("cant"), quantity);
    q.exec();
    return id;
}

void ComboComponents::remove(qint64 id)
{
    db::Query q(session_.transaction(), QStringLiteral("delete from combos where id = :num "));
    q.setParam(QStringLiteral("num"), id);
    q.exec();
}

std::optional<QString> ComboComponents::refusal(const QVariant& comboId, const std::optional<FoundArticle>& article,
                                                const QString& quantity, double* readQuantity)
{
    if (comboId.isNull() || !comboId.isValid())
        return QStringLiteral("Busque primero el combo al que se agrega el artículo.");
    if (!article)
        return QStringLiteral("No se encontró el artículo a incluir: búsquelo por su código.");
    const std::optional<QVariant> v = data::readTyped(quantity, data::FieldKind::Number);
    if (!v || v->isNull())
        return data::unreadableText(data::FieldKind::Number, QStringLiteral("Cantidad"));
    // Written only when all checks have passed, and the caller may pass null if it needs just the
    // verdict.
    if (readQuantity)
        *readQuantity = v->toDouble();
    return std::nullopt;
}

} // namespace backoffice
