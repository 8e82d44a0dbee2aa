#pragma once
// The bulk price commands of the article list: each rewrites one price or the cost of every article
// the table shows (its filter included), from a percentage or another column, one post per article.

#include <QDate>
#include <QString>

namespace data {
class Dataset;
}

namespace backoffice {

class BulkPriceChange {
public:
    enum class Command {
        SalePrice,           // PRUN × (1 + p)
        SalePriceFromCost,   // PRUN := COSTO × (1 + p)
        SalePriceFromMargin, // PRUN := COSTO × (1 + MARGEN)
        Cost,                // COSTO × (1 + p), and the comparison references when asked
        CostFromSalePrice,   // COSTO := PRUN × (1 + p)
        ListFromCost,        // list := COSTO × (1 + p)
        ListFromList1,       // list := PRUN × (1 + p)
        ListFromList2,       // list := PRUN2 × (1 + p)
        ListFromList3,       // list := PRUN3 × (1 + p)
        ListWithoutDecimals, // list := whole part of PRUN
        ListRounded,         // list := PRUN to the nearest whole, halves to even
    };
    enum class List { Two, Three };

    struct Options {
        double percent = 0;
        List list = List::Two;
        bool updateReferences = false; // Cost: "Update ref ..." per article with a code
        QDate today;
    };

    explicit BulkPriceChange(data::Dataset& table) : table_(table) {}

    // Starts the transaction when needed, opens the table and walks it; commits-retaining at the end
    // for the commands that do. Database errors (db::DbError) stop it with the rows before posted.
    void run(Command command, const Options& options);

    static bool takesPercent(Command command);
    static bool commitsAtEnd(Command command);
    static QString column(Command command, List list); // the column written

private:
    data::Dataset& table_;
};

} // namespace backoffice
