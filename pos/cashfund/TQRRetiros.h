#pragma once
// The withdrawal slip on the plain printer: A4 portrait over the company table, one detail band with
// the company's data, the till, the concept and the amount, and the lines to sign.

#include "report/Report.h"

namespace db {
class Transaction;
}

namespace cashfund {

class TQRRetiros : public report::Report {
    Q_OBJECT
public:
    explicit TQRRetiros(QObject* parent = nullptr);

    // The labels the window fills before printing.
    report::Label* QRcaja() const { return label(QStringLiteral("QRcaja")); }
    report::Label* QRconcepto() const { return label(QStringLiteral("QRconcepto")); }
    report::Label* QRimporte() const { return label(QStringLiteral("QRimporte")); }

    // Printed over the company row of that transaction on `printer` (the default printer when null),
    // with no preview; a PDF where no printer is reachable. A database error comes back as a failure.
    report::Result printOn(db::Transaction& transaction, QPrinter* printer = nullptr);
};

} // namespace cashfund
