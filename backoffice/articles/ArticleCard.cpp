/*
 * Works on the current row of the article table, and asks the database directly for what the
 * loaded rows cannot tell, such as the highest ID or whether a code is in use. Those queries run
 * in the table session's own transaction, so they also see its uncommitted changes. Nothing here
 * commits.
 */
#include "ArticleCard.h"

#include "data/Dataset.h"
#include "data/Session.h"

namespace backoffice {

PriceResult ArticleCard::calculatePrice(const PriceInputs& inputs)
{
    const PriceResult r = PriceModel::calculate(inputs);
    table_.edit();
    table_.setValue(QStringLiteral("PRECIO_IVA"), r.priceWithVat);
    table_.setValue(QStringLiteral("PRUN2"), r.price2);
    table_.setValue(QStringLiteral("PRUN3"), r.price3);
    table_.post();
    return r;
}

// With no edit pending there is nothing to store, which counts as success. The code is tested only
// on insert, because an edited article would find its own stored row. A refusal comes before the
// stamps and leaves the row in insert, so the code can be corrected.
bool ArticleCard::save(const QDate& today, const QTime& now)
{
    const data::DatasetState state = table_.state();
    if (state != data::DatasetState::Edit && state != data::DatasetState::Insert)
        return true;
    if (state == data::DatasetState::Insert && codeTaken(table_.asString(QStringLiteral("CODFAB"))))
        return false;
    table_.setValue(QStringLiteral("HORA_CAMBIO"), now);
    table_.setValue(QStringLiteral("FECHA"), today);
    table_.post();
    return true;
}

const QStringList& ArticleCard::copiedColumns()
{
    static const QStringList columns = {
        "ARTICULO", "ARTZIP", "CODFAB", "MARGEN", "MARGEN2", "MARGEN3", "IMPINT", "DESCUENTO2", "DESCUENTO3",
        "IMPINT_PORC", "IMPINT_FIJO", "PRECIO_IVA", "COSTO", "PRUN", "PRUN2", "PRUN3", "PIVA"};
    return columns;
}

void ArticleCard::duplicate()
{
    // The values are read before append(), which makes the new empty row the current one.
    QVariantMap values;
    for (const QString& c : copiedColumns())
        values.insert(c, table_.value(c));
    const qint64 next = highestId() + 1;
    table_.append();
    table_.setValue(QStringLiteral("ID"), next);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        table_.setValue(it.key(), it.value());
    table_.setValue(QStringLiteral("CANTC"), 0);
    table_.setValue(QStringLiteral("CANTV"), 0);
}

QVariant ArticleCard::scalar(const QString& sql, const QVariantMap& params) const
{
    db::Query q(table_.session().transaction(), sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

// On an empty table MAX gives null, which converts to 0.
qint64 ArticleCard::highestId() const
{
    return scalar(QStringLiteral("select MAX(ID) from ARTICULOS")).toLongLong();
}

QString ArticleCard::lastCode() const
{
    return scalar(QStringLiteral("Select first 1 CODFAB from articulos where CODFAB is not null Order by CODFAB desc")).toString();
}

std::pair<QString, QString> ArticleCard::article(qint64 id) const
{
    db::Query q(table_.session().transaction(), QStringLiteral("Select CODFAB, ARTICULO from articulos where ID = :i;"));
    q.setParam(QStringLiteral("i"), id);
    q.exec();
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// Blank codes are never taken, so several articles may lack one. Trimming serves this test only;
// the query compares the code as given.
bool ArticleCard::codeTaken(const QString& code) const
{
    if (code.trimmed().isEmpty())
        return false;
    return scalar(QStringLiteral("Select count(*) from articulos Where codfab = :cod"), {{QStringLiteral("cod"), code}}).toInt() > 0;
}

// The match is exact, including case, and the first row wins. A closed list or an unknown name
// gives an invalid QVariant.
QVariant ArticleCard::categoryId(data::Dataset& categories, const QString& name)
{
    if (!categories.active())
        return {};
    for (int row = 0; row < categories.recordCount(); ++row)
        if (categories.valueAt(row, QStringLiteral("RUBRO")).toString() == name)
            return categories.valueAt(row, QStringLiteral("ID"));
    return {};
}

} // namespace backoffice
