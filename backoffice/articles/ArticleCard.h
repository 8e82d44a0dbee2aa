#pragma once
// What the article card does to its table, apart from any widget: the price calculation, the copy
// of an article, the save with its stamps, the last numbers and codes, the duplicate-code test.
// Other windows (purchases, quick load, comparison) reach the card's table and its current article
// through it.

#include "PriceModel.h"

#include <QDate>
#include <QTime>
#include <QVariantMap>

namespace data {
class Dataset;
}

namespace backoffice {

class ArticleCard {
public:
    explicit ArticleCard(data::Dataset& table) : table_(table) {}
    data::Dataset& table() const { return table_; }

    // The price calculation on the current row: puts it into edit, writes the cost with VAT into the
    // row's copy only (the database computes the stored one), PRECIO_IVA, PRUN2 and PRUN3, and posts.
    // The inputs are read before anything is written; PRUN is never touched.
    PriceResult calculatePrice(const PriceInputs& inputs);

    // Stamps HORA_CAMBIO and FECHA on a row being edited or inserted and posts it. A new article
    // whose CODFAB another article has is refused (false), nothing posted.
    bool save(const QDate& today, const QTime& now);

    // A new row holding the current one's values as they are, ID = highest + 1, CANTC and CANTV at 0.
    void duplicate();

    qint64 highestId() const;                  // "select MAX(ID) from ARTICULOS"
    QString lastCode() const;                  // the last CODFAB by CODFAB
    // The article with this ID: its CODFAB and ARTICULO, empty when there is none.
    std::pair<QString, QString> article(qint64 id) const;
    // Another article already has this code (an empty code is no code).
    bool codeTaken(const QString& code) const;
    // The category ID for a category name, from the categories list.
    static QVariant categoryId(data::Dataset& categories, const QString& name);

    // The columns a copy takes.
    static const QStringList& copiedColumns();

private:
    QVariant scalar(const QString& sql, const QVariantMap& params = {}) const;
    data::Dataset& table_;
};

} // namespace backoffice
