#include "MarkedList.h"

#include "ReorderQuantity.h"
#include "data/QueryDataset.h"

namespace backoffice {

void MarkedList::addQuantityField(data::QueryDataset& query)
{
    query.addComputedField(QStringLiteral("DIFERENCIA"), [](const data::RowRef& r) {
        return reorderQuantity(r.asDouble(QStringLiteral("CANT_MIN")), r.asDouble(QStringLiteral("STOCK")));
    });
}

void MarkedList::select(data::QueryDataset& query, const QString& supplier, const QDate& from, const QDate& to)
{
    query.close();
    query.clearParams();
    // Both the list and the print compare the name literally, so the order printed is the list shown.
    if (supplier.isEmpty())
        query.setSql({QStringLiteral("select * from articulos Where PEDIR = :SI"),
                      QStringLiteral(" AND FECHA_U_PED >= :F1 AND FECHA_U_PED <= :F2"),
                      QStringLiteral("order by nombrepro")});
    else {
        query.setSql({QStringLiteral("select * from articulos Where NOMBREPRO = :NP and PEDIR = :SI"),
                      QStringLiteral(" AND FECHA_U_PED >= :F1 AND FECHA_U_PED <= :F2"),
                      QStringLiteral("order by nombrepro")});
        query.setParam(QStringLiteral("NP"), supplier);
    }
    query.setParam(QStringLiteral("SI"), QStringLiteral("S"));
    // An invalid date goes as NULL, which no mark date meets.
    query.setParam(QStringLiteral("F1"), from);
    query.setParam(QStringLiteral("F2"), to);
    query.open();
}

} // namespace backoffice
