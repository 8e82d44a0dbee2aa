#pragma once
// The FACTURAS row and the DETALLE rows a sale becomes, worked out before anything is written, so that a
// sale that cannot be read is refused whole.

#include "store/SaleToStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace store {

// FACTURAS.FPAGO for a payment means, its number (`ecomp`) and its text (`edes`).
QString paymentText(int medio, const QString& numero, const QString& texto);

struct FacturasRow {
    int IDCLI = 1;
    int IDCA = 1;
    QString FPAGO;
    QDate FECHA;
    QString NCUPON;
    int NCUOTAS = 0;
    double TOTAL = 0;
    double NETO = 0;
    double IVA = 0;
    QString NTALON;
    int PENDIENTE = 0;
    QString VENDEDOR;
    double DESCUENTO = 0;
    double RECARGO = 0;
    QString TURNO;
    int ZONACLI = 1;
    QString COMPRADOR;
    QString CUIT;
    int MEDIO = 0;
    QTime HORA_TURNO;
};

struct DetalleRow {
    int IDART = 0;
    double CANTIDAD = 0;
    double PRUN = 0;
    double DESCUEN = 0;
    double RECARGO = 0;
    double IVA = 0;
    double INTERNO = 0;
    QDate FECHA;
    QString CODFAB;
    QString NOMBREPRO;
    double PRUN_REDONDEADO = 0;
    QString ARTZIP;
    double COSTO = 0;
    double VALOR_IB = 0;
    double PIVA = 0;
    int CAJA_NUM = 1;
    double SUBTOTAL = 0; // the line amount, as the sale total adds it up
    double DESCUENTOS = 0;
};

struct SaleRows {
    FacturasRow header;
    std::vector<DetalleRow> lines;
    QString error; // not empty: the sale cannot be stored as it stands, and why (for the cashier)
    QStringList cuts; // texts cut to their column's width, for the log
};

// The rows of the sale at `ahora` (date, time and shift of storing). Only rows with a description are
// lines; the header's total, VAT and discount are the sums of those lines. Texts longer than their column
// are cut to it (a description with its code in front runs past ARTZIP's 60, a card text past FPAGO's),
// so that one long text cannot keep the whole sale from being stored.
SaleRows buildSaleRows(const SaleToStore& venta, const QDateTime& ahora);

} // namespace store
