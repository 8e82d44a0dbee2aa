#pragma once
// The components of a combo article, rows of COMBOS: what the combos window lists, adds and removes.
// Keys are the highest ID + 1 (the table has no generator); the unique key refuses one taken meanwhile.
// Nothing is committed here: the rows ride on the program's next commit.

#include <QString>
#include <QVariant>

#include <optional>

namespace data {
class Session;
}

namespace backoffice {

// The article the picker found: every component column comes from it.
struct FoundArticle {
    qint64 id = 0;
    QString code;        // CODFAB
    QString description; // ARTICULO
};

class ComboComponents {
public:
    explicit ComboComponents(data::Session& session) : session_(session) {}

    // "select max(id) from combos", 0 when there is none.
    qint64 highestId() const;
    // Inserts one component of combo `comboId` and returns its ID. Throws db::DbError (key taken).
    qint64 add(qint64 comboId, const FoundArticle& article, double quantity);
    void remove(qint64 id);

    // Why a component cannot be added, or nothing when it can.
    static std::optional<QString> refusal(const QVariant& comboId, const std::optional<FoundArticle>& article,
                                          const QString& quantity, double* readQuantity);

private:
    data::Session& session_;
};

} // namespace backoffice
