#pragma once
// The slip of money taken out of the drawer (a withdrawal or a payment): its lines on the fiscal
// printer's non-fiscal document and the texts of the plain printer's report.

#include "closing/ClosingText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace cashfund {

// The reasons the window offers (the second keeps its trailing blank).
const QStringList& withdrawalReasons();

// The till's number format: thousands grouped and decimals both behind "." ("1.500.00").
QString numberFormat(double value);

struct Withdrawal {
    closing::Company empresa;
    QDateTime momento;
    QString ncaja;
    QString motivo;
    double importe = 0;
};

// The Ostrak printer's lines, in order.
QStringList slipLines(const Withdrawal& w);

} // namespace cashfund
