#pragma once
// "INFORME DE CLIENTE": one customer's tickets between two dates, each with its lines.

#include "QueryReport.h"

namespace backoffice {

class TQRinfocli : public QueryReport {
    Q_OBJECT
public:
    explicit TQRinfocli(QObject* parent = nullptr);
    void prepareFor(db::Transaction& transaction, int customer, const QDate& from, const QDate& to);
};

} // namespace backoffice
