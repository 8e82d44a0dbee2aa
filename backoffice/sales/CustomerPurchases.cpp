/*
 * Supplies the query text and its parameter map separately; the map's keys must match the names in
 * the SQL. Both end dates are included, and an invoice without DETALLE lines does not appear
 * because of the inner join. Sorting by ID after NRO keeps two invoices with the same date and
 * number from mixing their lines.
 */
#include "CustomerPurchases.h"

namespace backoffice {

QStringList CustomerPurchases::sql()
{
    return {QStringLiteral("SELECT FACTURAS.ID, FACTURAS.NRO, FACTURAS.FPAGO, FACTURAS.FECHA, FACTURAS.TOTAL, FACTURAS.COMPRADOR,"),
            QStringLiteral(" DETALLE.CODFAB, DETALLE.ARTZIP, DETALLE.CANTIDAD, DETALLE.PRUN"),
            QStringLiteral("FROM DETALLE INNER JOIN FACTURAS ON (DETALLE.IDFAC = FACTURAS.ID)"),
            QStringLiteral("WHERE FACTURAS.IDCLI = :CLI and (FACTURAS.FECHA >= :dat1 and FACTURAS.FECHA <= :dat2)"),
            QStringLiteral("ORDER BY FACTURAS.FECHA, FACTURAS.NRO, FACTURAS.ID, DETALLE.ID")};
}

QVariantMap CustomerPurchases::params(int customer, const QDate& from, const QDate& to)
{
    return {{QStringLiteral("CLI"), customer}, {QStringLiteral("dat1"), from}, {QStringLiteral("dat2"), to}};
}

} // namespace backoffice
