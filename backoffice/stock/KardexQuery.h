#pragma once
// The whole movement history of one article, found by its code, from the database procedure PKARDEX.

#include <QString>

namespace data {
class QueryDataset;
}
namespace db {
class Transaction;
}

namespace backoffice {

struct KardexArticle {
    bool found = false;
    QString code;
    QString description;
};

class KardexQuery {
public:
    // Finds the article of `code` and fills `movements` with its history; an unknown code closes
    // `movements` and returns found = false, so no other article's rows stay on show.
    static KardexArticle open(db::Transaction& transaction, data::QueryDataset& movements, const QString& code);
};

} // namespace backoffice
