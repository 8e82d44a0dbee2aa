#pragma once
// The purchase invoice: its line grid, how a line is made from what the window holds, the proposed
// sale price and the save of COMPRAS, DETCOMPRAS and REF. The database's triggers turn each stored line
// into the article's purchased quantity, cost and sale price.

#include "DocumentLines.h"
#include "db/Database.h"

#include <QDate>

#include <functional>
#include <memory>

namespace backoffice {

struct InvoiceHeader {
    qint64 supplierId = 0;
    QString supplierName;
    QString condition = QStringLiteral("CONTADO");
    QString letter = QStringLiteral("A");
    QString number = QStringLiteral("0001");  // NROFAC
    QString number1 = QStringLiteral("0001"); // NROFAC1
    QString number2 = QStringLiteral("0001"); // NROFAC2
    QString deliveryNote = QStringLiteral("001- 0000001");
    QDate date;
    QString state = QStringLiteral("PAGADO"); // stored as its first letter
};

struct InvoiceLineInput {
    qint64 articleId = 0;
    QString description;
    QString code;          // CODFAB
    double quantity = 1;
    double cost = 0;
    QString vatRate;       // the line's VAT box, as typed
    double salePrice = 0;  // the proposed or typed price
    double currentPrice = 0; // the article's PRUN now
    QString margin;        // as typed
    qint64 supplierId = 0;
    QString supplierName;
};

class PurchaseInvoice {
public:
    enum Column {
        Description = 0, Quantity = 1, Cost = 2, Vat = 3, InternalTax = 4, Amount = 5, Code = 6,
        AmountAgain = 7, ArticleId = 10, SupplierId = 11, SalePrice = 12, SupplierName = 13, Margin = 14,
        ColumnCount = 15
    };

    static std::unique_ptr<DocumentLines> makeLines(QObject* parent = nullptr);
    // Inserts the line at the selected row. The sale price is the one given, except in deposit mode or
    // when it is 0: then the article's current price, so the purchase sets no price nobody gave.
    static int addLine(DocumentLines& lines, int at, const InvoiceLineInput& line, bool depositMode);
    static double total(const DocumentLines& lines) { return lines.sum(Amount); }

    // Stores the invoice all or nothing and commits with `commit`; returns its key.
    static qint64 save(db::Transaction& transaction, const DocumentLines& lines, const InvoiceHeader& header,
        const QDate& today, const std::function<void()>& commit);
};

} // namespace backoffice
