#pragma once
// The purchase order: its editable line grid, typed and proposed lines, the re-total after an edit and
// the save of OCOMPRAS and DETOCOMPRAS.

#include "DocumentLines.h"
#include "db/Database.h"

#include <QDate>

#include <functional>
#include <memory>

namespace backoffice {

struct OrderHeader {
    qint64 supplierId = 0;
    QString supplierName;
    QString condition = QStringLiteral("CONTADO");
    QString number = QStringLiteral("0000000");
    QDate date;
};

struct OrderLineInput {
    qint64 articleId = 0;
    QString description;
    QString code;    // CODFAB
    QString barcode;
    double quantity = 1;
    double cost = 0;
    qint64 supplierId = 0;
};

class PurchaseOrder {
public:
    enum Column {
        Description = 0, Quantity = 1, Cost = 2, Code = 3, InternalTax = 4, Amount = 5, ArticleId = 6,
        AmountAgain = 7, Barcode = 8, Vat = 10, SupplierId = 11, ColumnCount = 19
    };

    static std::unique_ptr<DocumentLines> makeLines(QObject* parent = nullptr);
    static int addLine(DocumentLines& lines, int at, const OrderLineInput& line);
    // After an edit: the row's amount is quantity times cost again.
    static void reprice(DocumentLines& lines, int row);
    static double total(const DocumentLines& lines) { return lines.sum(Amount); }

    // Adds, at the selected row, one line for every article of the supplier marked "S" for re-order,
    // with the quantity missing up to its minimum. Returns the lines added.
    static int propose(db::Transaction& transaction, DocumentLines& lines, int at, qint64 supplierId);

    static qint64 save(db::Transaction& transaction, const DocumentLines& lines, const OrderHeader& header,
        const std::function<void()>& commit);
};

} // namespace backoffice
