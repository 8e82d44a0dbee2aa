#pragma once
// One customer's purchases between two dates with their lines, by date and ticket, so that each
// ticket's lines follow its header.

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace backoffice {

class CustomerPurchases {
public:
    static QStringList sql();
    static QVariantMap params(int customer, const QDate& from, const QDate& to);
};

} // namespace backoffice
