#pragma once
// A small day of sales on 2024-03-09: two tills, two cashiers ("3" and "4"), every letter, a
// shift-closing "X" row, a row without a letter, a pending sale, current-account sales, a sale the
// day before, and two tickets of one customer on the next day. Lines carry amounts, VAT and costs.

#include "db/Database.h"

#include <QDate>
#include <QStringList>

namespace salesdata {

inline const QDate kDay(2024, 3, 9);

inline void fill(db::Connection& conn)
{
    const QStringList sql = {
        "INSERT INTO CLIENTES (ID, NOMBRE, LISTA) VALUES (7, 'PEREZ, JUAN', 1)",
        "INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, RUBRO) VALUES (10, 'A10', 'YERBA', 'YERBA', 'ALMACEN')",
        "INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, RUBRO) VALUES (11, 'A11', 'FIDEOS', 'FIDEOS', 'ALMA_EN')",
        "INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, RUBRO) VALUES (12, 'A12', 'GASEOSA', 'GASEOSA', 'BEBIDAS')",
    };
    db::Transaction t(conn, db::LockWait::Wait);
    for (const QString& s : sql)
        db::Query(t, s).exec();
    // ID, IDCLI, IDCA, NRO, NCUPON, TOTAL, NETO, IVA, PENDIENTE, VENDEDOR, MEDIO, COMPRADOR, FECHA
    const char* facturas[] = {
        "1, 1, 1, '1', 'C', 121, 100, 21, 0, '3', 0, 'CONSUMIDOR FINAL', '2024-03-09'",
        "2, 7, 1, '2', 'A', 242, 200, 42, 0, '3', 1, 'PEREZ, JUAN', '2024-03-09'",
        "3, 1, 1, '3', 'B', 60.5, 50, 10.5, 0, '4', 2, 'CONSUMIDOR FINAL', '2024-03-09'",
        "4, 1, 1, '4', 'P', 10, 8.26, 1.74, 0, '3', 3, 'CONSUMIDOR FINAL', '2024-03-09'",
        "5, 1, 1, '5', 'R', 20, 16.53, 3.47, 0, '4', 4, 'CONSUMIDOR FINAL', '2024-03-09'",
        "6, 0, 1, '6', 'X', 453.5, 0, 0, 0, '3', 0, 'CIERRE DE TURNO', '2024-03-09'",
        "7, 1, 1, '7', NULL, 5, 4.13, 0.87, 0, '3', 0, 'CONSUMIDOR FINAL', '2024-03-09'",
        "8, 1, 1, '8', 'C', 30, 24.79, 5.21, 1, '3', 0, 'CONSUMIDOR FINAL', '2024-03-09'",
        "9, 1, 2, '9', 'C', 100, 82.64, 17.36, 0, '3', 0, 'CONSUMIDOR FINAL', '2024-03-09'",
        "10, 1, 2, '10', 'A', 50, 41.32, 8.68, 0, '4', 0, 'CONSUMIDOR FINAL', '2024-03-09'",
        "11, 1, 1, '11', 'C', 1000, 826.45, 173.55, 0, '3', 0, 'CONSUMIDOR FINAL', '2024-03-08'",
        "12, 7, 1, '12', 'A', 20, 16.53, 3.47, 0, '3', 0, 'PEREZ, JUAN', '2024-03-10'",
        "13, 7, 1, '13', 'A', 30, 24.79, 5.21, 0, '3', 0, 'PEREZ, JUAN', '2024-03-10'",
    };
    for (const char* f : facturas)
        db::Query(t, QStringLiteral("INSERT INTO FACTURAS (ID, IDCLI, IDCA, NRO, NCUPON, TOTAL, NETO, IVA, PENDIENTE, "
                                    "VENDEDOR, MEDIO, COMPRADOR, FECHA) VALUES (%1)").arg(QLatin1String(f))).exec();
    // IDFAC, IDART, CODFAB, ARTZIP, CANTIDAD, PRUN, SUBTOTAL, IVA, INTERNO, COSTO, FECHA
    const char* lines[] = {
        "1, 10, 'A10', 'YERBA', 3, 3, 9, 1.56, 0.1, 2, '2024-03-09'",
        "1, 10, 'A10', 'YERBA', 1, 3, 3, 0.52, 0.2, 2, '2024-03-09'",
        "2, 11, 'A11', 'FIDEOS', 1, 121, 121, 21, 0, 80, '2024-03-09'",
        "2, 12, 'A12', 'GASEOSA', 1, 121, 121, 21, 0, 100, '2024-03-09'",
        "3, 12, 'A12', 'GASEOSA', 1, 60.5, 60.5, 10.5, 0, 40, '2024-03-09'",
        "11, 10, 'A10', 'YERBA', 10, 3, 30, 5.2, 0, 2, '2024-03-08'",
        // the customer's two tickets of one day, their lines stored interleaved
        "12, 10, 'A10', 'YERBA', 1, 10, 10, 1.74, 0, 2, '2024-03-10'",
        "13, 11, 'A11', 'FIDEOS', 1, 15, 15, 2.6, 0, 8, '2024-03-10'",
        "12, 12, 'A12', 'GASEOSA', 1, 10, 10, 1.74, 0, 5, '2024-03-10'",
        "13, 12, 'A12', 'GASEOSA', 1, 15, 15, 2.6, 0, 5, '2024-03-10'",
    };
    for (const char* l : lines)
        db::Query(t, QStringLiteral("INSERT INTO DETALLE (ID, IDFAC, IDART, CODFAB, ARTZIP, CANTIDAD, PRUN, SUBTOTAL, IVA, "
                                    "INTERNO, COSTO, FECHA) VALUES (0, %1)").arg(QLatin1String(l))).exec();
    // IDCLI, IDCA, VENDEDOR, TOTAL, FECHA: current-account sales are stored as pending
    const char* cc[] = {"7, 1, '3', 70, '2024-03-09'", "7, 2, '3', 30, '2024-03-09'", "7, 1, '4', 15, '2024-03-09'",
                        "7, 1, '3', 500, '2024-03-08'"};
    for (const char* c : cc)
        db::Query(t, QStringLiteral("INSERT INTO FACTURAS_CC (ID, IDCLI, IDCA, VENDEDOR, TOTAL, FECHA, NCUPON, PENDIENTE) "
                                    "VALUES (0, %1, 'CC', 1)").arg(QLatin1String(c))).exec();
    t.commit();
}

} // namespace salesdata
