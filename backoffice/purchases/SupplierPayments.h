#pragma once
// What was paid on a purchase invoice (the view VPAGOS), recording a cash payment (PAGOSPRO) and
// switching the invoice between paid and owed.

#include "db/Database.h"

#include <QDate>

#include <functional>
#include <stdexcept>

namespace backoffice {

struct PaymentFigures {
    double total = 0;   // the invoice's total
    double paid = 0;    // cash plus cheques not rejected
    double balance = 0; // what is still owed
};

// A payment that cannot be recorded as typed; nothing was written.
class PaymentInputError : public std::runtime_error {
public:
    explicit PaymentInputError(QString message)
        : std::runtime_error(message.toStdString())
        , message_(std::move(message))
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

class SupplierPayments {
public:
    // The invoice's figures; all 0 for a key naming no invoice.
    static PaymentFigures figures(db::Transaction& transaction, qint64 invoiceId);

    // Records a cash payment for the invoice whose key is typed; returns the payment's key. Refuses an
    // invoice number naming no purchase invoice and an amount that is no number.
    static qint64 recordCash(db::Transaction& transaction, const QString& invoiceText, const QString& amountText,
        const QDate& date, const std::function<void()>& commit);

    // "D" becomes "P", anything else "D"; returns the new state.
    static QString switchState(db::Transaction& transaction, qint64 invoiceId);
};

} // namespace backoffice
