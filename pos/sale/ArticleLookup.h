#pragma once
// The article a sale line is priced from, and the lookups of the sale screen. Every text typed at the
// till reaches the database as a bound parameter and is compared by equality.

#include "db/Database.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace sale {

struct Articulo {
    qint64 id = 0;
    QString codfab;
    QString barcode;
    QString articulo;
    QString artzip;
    std::optional<double> prun[3]; // lists 1 to 3; NULL: the article has no price to read
    double costoIva = 0;
    std::optional<double> piva;    // NULL is kept apart: the stored text is empty
    double impint = 0;
    int pesable = 0;
    int oferta = 0;
    double cantMinOferta = 0;
    double descuento = 0;
    double cantMinOferta2 = 0;
    double oferta2 = 0;
    double cantMinOferta3 = 0;
    double oferta3 = 0;

    // ARTZIP with long descriptions (`CheckLargas`), ARTICULO otherwise.
    const QString& description(bool largas) const { return largas ? artzip : articulo; }
    // List 0, 1 or 2 (`Rlistas`); other items read list 1.
    std::optional<double> listPrice(int lista) const { return prun[lista >= 0 && lista < 3 ? lista : 0]; }
};

// The lookup statements kept prepared between entries: preparing costs far more than the indexed read.
// A statement is used with the transaction object it was made for, on the attachment it was prepared on.
// When either differs all are prepared again: a reconnect hands out a new transaction, possibly at the
// old address, but always a new attachment handle (the client library does not reuse a closed one's).
class ArticleStatements {
public:
    db::Query& query(db::Transaction& transaction, const QString& sql);
    void clear() { queries_.clear(); }

private:
    db::Transaction* tr_ = nullptr;
    std::uintptr_t attachment_ = 0;
    std::map<QString, std::unique_ptr<db::Query>> queries_;
};

class ArticleLookup {
public:
    // Without statements each lookup prepares its own query.
    explicit ArticleLookup(db::Transaction& transaction, ArticleStatements* statements = nullptr)
        : tr_(transaction), statements_(statements)
    {
    }

    // The article whose CODFAB or BARCODE is the entry (the first one when several match).
    std::optional<Articulo> byCode(const QString& entry);
    // The article whose CODFAB is the article number of a scale label.
    std::optional<Articulo> byCodfab(const QString& codfab);
    std::optional<Articulo> byId(qint64 id);
    // The price of the bottle-voucher article "ENVASE"; none when there is no such article.
    std::optional<double> bottlePrice();
    // The article's picture (IMAGEN) for the photo panel; empty when it has none.
    QByteArray image(qint64 id);

private:
    static QString articleSql(const QString& where); // the columns of a line, from ARTICULOS
    std::optional<Articulo> first(const QString& sql, const QVariant& value);
    template <typename Read>
    auto run(const QString& sql, const QString& param, const QVariant& value, Read read);
    db::Transaction& tr_;
    ArticleStatements* statements_;
};

} // namespace sale
