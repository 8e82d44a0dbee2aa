#pragma once
// What the price comparison does to the suppliers' offers (REF rows), apart from any window: the
// statements of its lists, the key and article every post takes, the offer copied from another
// article found by its code.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Transaction;
}

namespace data {
class Dataset;
class QueryDataset;
}

namespace backoffice {

class OfferBook {
public:
    // The offer lists: the cheapest first (FIELD_1 = the lowest cost), the offers by cost, and a
    // supplier's articles (on a click; with the distinct list of "&MOSTRAR ...").
    static void readCheapest(data::QueryDataset& query, qint64 article);
    static void readByCost(data::QueryDataset& query, qint64 article);
    static void readSupplierArticles(data::QueryDataset& query, const QVariant& supplier, bool distinct);

    // A new REF.ID from the database's generator: higher than every ID taken, by this office or another.
    static qint64 nextId(db::Transaction& transaction);

    // Before every post of an offer, new or edited: refuses an offer without a cost (the row stays in
    // edit), then sets ID to a new number and IDART to the article.
    static void prepare(data::Dataset& offer, qint64 article, db::Transaction& transaction);

    // The article whose CODFAB is exactly this code, as an offer: its main supplier, cost and date.
    struct Offer {
        QVariant supplier;  // CODPROV
        QVariant name;      // NOMBREPRO
        QVariant cost;      // COSTO
        QVariant code;      // CODFAB
        QVariant date;      // FECHA
    };
    static std::optional<Offer> articleOffer(db::Transaction& transaction, const QString& code);
};

} // namespace backoffice
