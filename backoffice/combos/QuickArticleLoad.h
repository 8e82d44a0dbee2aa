#pragma once
// A new article in one step from code, description, cost, VAT, margin, price and quantity: the check
// of its code and the insert (ID = highest + 1, refused by the key when taken meanwhile). The caller
// commits.

#include <QString>
#include <QVariant>

#include <optional>

namespace data {
class Session;
}

namespace backoffice {

struct QuickArticleTexts {
    QString code, description, cost, vat, margin, price, quantity;
};

struct NewArticle {
    QString code;
    QString description;
    double cost = 0;
    double vat = 0;
    QVariant margin;   // null where no margin or price is set (deposit mode)
    QVariant price;
    double quantity = 0;
    QVariant supplier; // CODPROV
};

class QuickArticleLoad {
public:
    explicit QuickArticleLoad(data::Session& session) : session_(session) {}

    // "select count(id) from articulos where codfab = :cod" (an empty code counts the empty codes).
    int countCode(const QString& code) const;
    // Inserts the article and returns its ID. Throws db::DbError.
    qint64 save(const NewArticle& article);

    // The boxes read as numbers; the first that is no number is named in `message`. Without prices,
    // margin and price are left null.
    static std::optional<NewArticle> read(const QuickArticleTexts& texts, bool withPrices, QString* message);
    // The price the margin gives, or nothing while margin or cost is no number (message set) or the
    // margin is not above 0 (message empty).
    static std::optional<double> priceForMargin(const QString& cost, const QString& margin, QString* message);

    static QString shortDescription(const QString& description) { return description.left(30); }
    static QString notRegistered(const QString& code);
    static QString registered();

private:
    data::Session& session_;
};

} // namespace backoffice
