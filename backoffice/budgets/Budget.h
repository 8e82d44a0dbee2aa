#pragma once
// A customer's budget: its line grid, the line price by the customer's price list, and the save of
// MINIFAC and MINIDET (with the sold quantities raised when stock is booked) as one unit.

#include "DocumentLines.h"
#include "db/Database.h"

#include <QDate>

#include <functional>
#include <memory>

namespace backoffice {

struct BudgetHeader {
    QString customerName;
    QString document;
    QString number = QStringLiteral("0000000"); // as typed; stored in the numeric MINIFAC.NRO
    QDate date;
    double total = 0;
    bool bookStock = true; // CheckStock
};

struct BudgetLineInput {
    qint64 articleId = 0;
    QString description;
    QString code; // CODFAB
    double quantity = 1;
    double price = 0;
    qint64 supplierId = 0; // CODPROV
    QString customerName;
    QDate today;
};

class Budget {
public:
    enum Column {
        Description = 0, Quantity = 1, Price = 2, Vat = 3, Zero = 4, Amount = 5, Code = 6, AmountAgain = 7,
        Customer = 8, Date = 9, ArticleId = 10, SupplierId = 11, PriceAgain = 12, ColumnCount = 13
    };

    static std::unique_ptr<DocumentLines> makeLines(QObject* parent = nullptr);
    static int addLine(DocumentLines& lines, int at, const BudgetLineInput& line);
    static double total(const DocumentLines& lines) { return lines.sum(Amount); }

    // The price of the customer's list (1 PRUN, 2 PRUN2, 3 PRUN3); another list keeps `current`.
    static double listPrice(int list, double prun, double prun2, double prun3, double current);

    // Checks the number and every line first, then stores all or nothing; the grid is not touched.
    // Throws BadCellError before writing, db::DbError after undoing.
    static qint64 save(db::Transaction& transaction, const DocumentLines& lines, const BudgetHeader& header,
        const std::function<void()>& commit);

    // "&Borrar Todo": every budget and its lines, in one committed unit. Sold quantities stay raised.
    static void deleteAll(db::Transaction& transaction, const std::function<void()>& commit);
};

} // namespace backoffice
