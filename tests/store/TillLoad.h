#pragma once
// A till storing marked sales one after another, and the checks that every stored sale is whole: the
// sale's talon "till-n" and each line's text "Ctill Vn Lk" tie lines to the sale they were stored with.

#include "SaleLines.h"

#include <functional>

namespace load {

inline store::SaleToStore markedSale(int caja, int n, int lineas)
{
    store::SaleToStore v;
    v.ncaja = QString::number(caja);
    v.ETALON = QStringLiteral("%1-%2").arg(caja).arg(n);
    for (int l = 0; l < lineas; ++l) {
        sale::LineaVenta line = lines::aceite();
        line[sale::LineaVenta::Descripcion] = QStringLiteral("C%1 V%2 L%3").arg(caja).arg(n).arg(l);
        line[sale::LineaVenta::Caja] = QString::number(caja);
        v.Grid1.push_back(line);
    }
    return v;
}

// Stores sales first..first+count-1 of one till on its own connection; returns how many failed.
inline int storeSales(db::Connection& conn, int caja, int first, int count, int lineas, ui::Clock& clock,
    const std::function<void(int)>& stored = {})
{
    db::Transaction t(conn, db::LockWait::NoWait);
    store::SaleRowWriter w(t, nullptr, clock);
    int failed = 0;
    for (int n = first; n < first + count; ++n) {
        if (!w.GuardarVenta(markedSale(caja, n, lineas)).isStored())
            ++failed;
        else if (stored)
            stored(n);
    }
    return failed;
}

// Counts of what breaks the rules; all must be 0.
struct Broken {
    int linesUnderAnotherSale = 0;
    int salesWithMissingLines = 0;
    int repeatedSales = 0;
    int repeatedNumbers = 0;
};

inline Broken check(db::Connection& conn, int lineas)
{
    db::Transaction t(conn, db::LockWait::Wait);
    auto scalar = [&](const QString& sql) {
        db::Query q(t, sql);
        if (q.paramNames().contains(QStringLiteral("n"), Qt::CaseInsensitive))
            q.setParam("n", lineas);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    };
    Broken b;
    b.linesUnderAnotherSale = scalar(
        "select count(*) from DETALLE d join FACTURAS f on f.ID = d.IDFAC "
        "where d.ARTZIP not starting with 'C' || f.IDCA || ' V' || "
        "substring(f.NTALON from position('-' in f.NTALON) + 1) || ' ' or d.CAJA_NUM <> f.IDCA");
    b.salesWithMissingLines = scalar("select count(*) from FACTURAS f where (select count(*) from DETALLE d "
                                     "where d.IDFAC = f.ID) <> cast(:n as integer)");
    b.repeatedSales = scalar("select count(*) from (select NTALON from FACTURAS group by NTALON having count(*) > 1)");
    b.repeatedNumbers = scalar("select count(*) from (select NRO from FACTURAS group by NRO having count(*) > 1)");
    t.commit();
    return b;
}

inline void expectWhole(const Broken& b)
{
    EXPECT_EQ(b.linesUnderAnotherSale, 0);
    EXPECT_EQ(b.salesWithMissingLines, 0);
    EXPECT_EQ(b.repeatedSales, 0);
    EXPECT_EQ(b.repeatedNumbers, 0);
}

} // namespace load
