#pragma once
// What the sales windows share in their controls: a date edit in the Argentine form and the shown
// text of an amount with two decimals.

#include "report/Format.h"

#include <QDateEdit>
#include <QVariant>

namespace backoffice {

inline QDateEdit* salesDateEdit(QWidget* parent, const QString& name = {})
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return e;
}

inline QString twoDecimals(const QVariant& v)
{
    return v.isNull() ? QString() : report::formatNumber(v.toDouble(), 2);
}

} // namespace backoffice
