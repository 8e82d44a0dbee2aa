/*
 * Finds the highest customer number by asking the database rather than the open table, and
 * switches the sort field of the shared customer table.
 */
#include "CustomerFile.h"

#include "Tdm.h"
#include "data/TableDataset.h"

namespace backoffice {

qint64 CustomerFile::highestNumber() const
{
    dm_.startIfInactive();
    db::Query q(dm_.session().transaction(), QStringLiteral("select max(id) from Clientes;"));
    q.exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

void CustomerFile::orderBy(Order order)
{
    dm_.CLI->setIndexFieldNames(order == Order::ByName ? QStringLiteral("NOMBRE") : QStringLiteral("ID"));
}

} // namespace backoffice
