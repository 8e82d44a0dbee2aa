/*
 * Reads and completes the suppliers' offers kept in REF, without state of its own. Each list
 * function closes the query it is given, replaces its SQL, binds the parameter and reopens it, so
 * one query can serve article after article. prepare completes an offer just before it is posted,
 * with a key from nextId, and articleOffer turns an article row into the values of a new offer.
 * Nothing here commits; that is left to the caller.
 */
#include "OfferBook.h"

#include "data/QueryDataset.h"
#include "db/Database.h"

#include <stdexcept>

namespace backoffice {

void OfferBook::readCheapest(data::QueryDataset& query, qint64 article)
{
    query.close();
    // COSTO is itself grouped, so FIELD_1 is each row's own cost; it is the order by that puts the
    // cheapest first. With costs 12.5 and 9, row 0 has FIELD_1 = 9.
    query.setSql({QStringLiteral("select ID, IDART, REFPROID, CODFAB, FECHA, NOMBRE, COSTO, min(COSTO) as FIELD_1 from REF"),
                  QStringLiteral("where IDART = :numero"),
                  QStringLiteral("group by ID, IDART, REFPROID, CODFAB, FECHA, NOMBRE, COSTO"),
                  QStringLiteral("order by COSTO")});
    query.setParam(QStringLiteral("numero"), article);
    query.open();
}

void OfferBook::readByCost(data::QueryDataset& query, qint64 article)
{
    query.close();
    query.setSql(QStringLiteral("select * from REF where IDART =:NID ORDER By COSTO"));
    query.setParam(QStringLiteral("NID"), article);
    query.open();
}

// A null supplier gives an empty list, because an SQL comparison with null is never true.
void OfferBook::readSupplierArticles(data::QueryDataset& query, const QVariant& supplier, bool distinct)
{
    query.close();
    if (distinct)
        query.setSql({QStringLiteral("Select DISTINCT r.codfab, r.refproid, r.idart, r.costo, a.id, a.articulo, "
                                     "a.codfab as CODFAB_1 from REF r, articulos a"),
                      QStringLiteral("where r.refproid =:Rp and a.id = r.IdArt")});
    else
        query.setSql({QStringLiteral("select r.REFPROID, r.CODFAB, r.IDART, r.COSTO, a.CODFAB as CODFAB_1, a.ARTICULO"),
                      QStringLiteral("from REF r join ARTICULOS a on a.ID = r.IDART"),
                      QStringLiteral("where r.REFPROID = :Rp order by a.ARTICULO")});
    query.setParam(QStringLiteral("Rp"), supplier);
    query.open();
}

qint64 OfferBook::nextId(db::Transaction& transaction)
{
    // Generators stand outside transactions: a number taken for a post that then fails is not
    // given back, so gaps in ID are normal.
    db::Query q(transaction, QStringLiteral("select gen_id(GEN_REF_ID, 1) from RDB$DATABASE"));
    q.exec();
    q.next();
    return q.value(0).toLongLong();
}

void OfferBook::prepare(data::Dataset& offer, qint64 article, db::Transaction& transaction)
{
    // Checked before nextId, so a refused offer uses up no number.
    if (offer.value(QStringLiteral("COSTO")).isNull())
        throw std::runtime_error("La oferta necesita un costo (COSTO).");
    // The highest ID + 1 read by each office could hand two offices one number; the generator cannot.
    offer.setValue(QStringLiteral("ID"), nextId(transaction));
    offer.setValue(QStringLiteral("IDART"), article);
}

std::optional<OfferBook::Offer> OfferBook::articleOffer(db::Transaction& transaction, const QString& code)
{
    db::Query q(transaction, QStringLiteral("Select CODPROV, NOMBREPRO, COSTO, CODFAB, FECHA from articulos "
                                            "where codfab =:Rp"));
    q.setParam(QStringLiteral("Rp"), code);
    q.exec();
    // Only the first row is read, even if several articles share the code.
    if (!q.next())
        return std::nullopt;
    auto value = [&q](int i) { return q.isNull(i) ? QVariant() : q.value(i); };
    return Offer{value(0), value(1), value(2), value(3), value(4)};
}

} // namespace backoffice
