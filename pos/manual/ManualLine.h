#pragma once
// A sale line typed by hand in the manual-line window: its grid row, its printer item and its VAT, from
// what the window holds. Plain arithmetic; the line entry prints and adds it.

#include "printers/FiscalDocument.h"
#include "sale/LineaVenta.h"

#include <QString>

#include <optional>

namespace manual {

// What the window holds for one line.
struct ManualInput {
    QString cantidad = QStringLiteral("1"); // Edit3 as typed
    QString descripcion;                    // eart
    double precio = 0;                      // Pu
    int tipoIva = 2;                        // i: 0 = 0 %, 1 = 10.5 %, 2 = 21 %
    QString codigo;                         // ECOD
    QString interno = QStringLiteral("0");  // EINT
    QString id = QStringLiteral("0");       // ID
    double costo = 0;                       // pcosto
    double impint = 0;                      // IMPINT of a picked article; 0 for a typed line
};

// What the line takes from the options and the sale screen.
struct ManualContext {
    bool ponercodfab = false;
    bool cutTo19 = false;  // items go to a printer that takes short descriptions
    QString sinNombre;     // EditARTSINnombre
    QString comprador;     // Ednombre
    QString cajero;        // p1
    QString caja;          // ncaja
};

struct ManualLine {
    sale::LineaVenta row;
    printers::DocumentItem item;
    double iva = 0;
};

namespace texts {
inline const QString kQuantityBelow = QStringLiteral("La cantidad de productos no puede ser inferior a 0.01");
inline const QString kQuantityLeft = QStringLiteral("La cantidad no puede ser menor a 0.01");
inline const QString kQuantityNotNumber =
    QStringLiteral("La cantidad ingresada no es un número válido. No se agregó el producto.");
inline const QString kWrongPrice = QStringLiteral("El importe ingresado es incorrecto!!!");
inline const QString kNoDocument = QStringLiteral("No se puede facturar en el estado actual, abra un comprobante!!!");
inline const QString kTotalBelow = QStringLiteral("Los valores de ventas no pueden ser menores a 1");
} // namespace texts

// The code of a line typed by hand.
inline const QString kTypedCode = QStringLiteral("098");

// The quantity typed; none when it is not a number.
std::optional<double> manualQuantity(const QString& text);
// The VAT rate of a choice 0, 1 or 2 (any other choice reads as 2).
double manualRate(int tipoIva);
// The line; `cantidad` must read as a number.
ManualLine buildManualLine(const ManualInput& in, double cantidad, const ManualContext& ctx);

} // namespace manual
