#pragma once
// The figures the closings read from the database, on the sale screen's transaction.
//
// Takings are the till's sales rows: shift-closing rows ("X") and pending sales are never takings,
// and neither are quotes ("P") - except on the plain ticket printer, where every sale of the till is
// stored with the letter "P".

#include "closing/ClosingText.h"

#include "db/Database.h"

#include <QDate>
#include <QTime>

#include <vector>

namespace closing {

struct SalesSum {
    int count = 0;
    double total = 0;
};

class ClosingQueries {
public:
    ClosingQueries(db::Transaction& transaction, bool quotesAreSales);

    Company company();

    // The shift: the day's sales of the till stored strictly between the opening and the closing
    // time, whichever shift name they carry; the fund is every fund row of the same window.
    SalesSum shiftSales(const QDate& fecha, int caja, const QTime& apertura, const QTime& cierre);
    double shiftFund(const QDate& fecha, int caja, const QTime& apertura, const QTime& cierre);

    CashFigures dayFigures(const QDate& fecha, int caja);
    // Every category marked for the detail, in the order RUBROS returns them, with the day's line
    // amounts of its articles (0 when it sold nothing).
    std::vector<CategoryAmount> categories(const QDate& fecha, int caja);

private:
    QString takings(const QString& alias) const; // the WHERE terms that keep takings only
    void bindTakings(db::Query& q) const;

    db::Transaction& tr_;
    bool quotesAreSales_;
};

} // namespace closing
