#pragma once
// Grid rows as the till's line writers fill them: a code entry with and without an offer, a return by
// code (amounts in number format, with grouping), a general discount and a bottle voucher.

#include "StoreFixture.h"

namespace lines {

using L = sale::LineaVenta;

// 4 at 10.00 with a 10 % offer: discount 4.00, line 36.00, VAT of the 40.00 before the discount.
inline L oferta()
{
    return linea({{L::Descripcion, "Bonif. YERBA 1KG"}, {L::Cantidad, "4.000"}, {L::PrecioUnitario, "10.000"},
        {L::Iva, "6.94"}, {L::ImpuestoInterno, "0.00"}, {L::Total, "36.00"}, {L::IdArticulo, "7"},
        {L::TotalLinea, "36.00"}, {L::Neto, "33.06"}, {L::Codigo, "779001"}, {L::Comprador, "CONSUMIDOR FINAL"},
        {L::IvaArticulo, "21"}, {L::Costo, "6.05"}, {L::Cajero, "ANA"}, {L::Oferta, "1"},
        {L::PorcentajeInterno, "0"}, {L::TasaIva, "21"}, {L::Caja, "1"}, {L::Descuento, "4.00"},
        {L::PrecioNeto, "9.00"}});
}

inline L aceite(const QString& comprador = QStringLiteral("CONSUMIDOR FINAL"))
{
    return linea({{L::Descripcion, "ACEITE 900"}, {L::Cantidad, "1.000"}, {L::PrecioUnitario, "12.100"},
        {L::Iva, "2.10"}, {L::ImpuestoInterno, "0.61"}, {L::Total, "12.10"}, {L::IdArticulo, "8"},
        {L::TotalLinea, "12.10"}, {L::Neto, "10.00"}, {L::Codigo, "779002"}, {L::Comprador, comprador},
        {L::IvaArticulo, "21"}, {L::Costo, "8.00"}, {L::Cajero, "ANA"}, {L::PorcentajeInterno, "5"},
        {L::TasaIva, "21"}, {L::Caja, "1"}, {L::Descuento, "0.00"}, {L::PrecioNeto, "12.10"}});
}

inline L heladera()
{
    return linea({{L::Descripcion, "HELADERA"}, {L::Cantidad, "2.000"}, {L::PrecioUnitario, "1000.000"},
        {L::Iva, "347.11"}, {L::ImpuestoInterno, "0.00"}, {L::Total, "2000.00"}, {L::IdArticulo, "9"},
        {L::TotalLinea, "2000.00"}, {L::Neto, "1652.89"}, {L::Codigo, "779003"}, {L::IvaArticulo, "21"},
        {L::Costo, "700.00"}, {L::TasaIva, "21"}, {L::Caja, "1"}, {L::Descuento, "0.00"},
        {L::PrecioNeto, "1000.00"}});
}

// Return by code of 1 at 1234.50: negative gross in the unit price and total, written with grouping.
inline L devolucion()
{
    return linea({{L::Descripcion, "DEVOLUCION DE: 779003"}, {L::Cantidad, "1.00"}, {L::PrecioUnitario, "-1.234.50"},
        {L::Iva, "-214.25"}, {L::ImpuestoInterno, "0"}, {L::Total, "-1.234.50"}, {L::IdArticulo, "9"},
        {L::TotalLinea, "-1234.50"}, {L::Neto, "1020.25"}, {L::Codigo, "779003"}, {L::IvaArticulo, "21.00"},
        {L::Costo, "0.00"}, {L::Cajero, "ANA"}, {L::PorcentajeInterno, "0"}, {L::TasaIva, "21.00"},
        {L::Caja, "1"}});
}

inline L descuento()
{
    return linea({{L::Descripcion, "DESCUENTO"}, {L::Cantidad, "1"}, {L::PrecioUnitario, "25.00"}, {L::Iva, "0"},
        {L::ImpuestoInterno, "0"}, {L::Total, "-25.00"}, {L::IdArticulo, "0"}, {L::TotalLinea, "0"},
        {L::Costo, "0"}, {L::Cajero, "ANA"}, {L::Oferta, "1"}, {L::PorcentajeInterno, "0"}, {L::TasaIva, "0"},
        {L::Caja, "1"}});
}

// Three bottles at 1.50.
inline L vale()
{
    return linea({{L::Descripcion, "VALE ENVASES"}, {L::Cantidad, "3.00"}, {L::PrecioUnitario, "1.50"},
        {L::Iva, "-0.78"}, {L::ImpuestoInterno, "0"}, {L::Total, "-4.50"}, {L::IdArticulo, "0"},
        {L::TotalLinea, "0"}, {L::Neto, "3.72"}, {L::Codigo, "100"}, {L::Costo, "0"}, {L::Cajero, "ANA"},
        {L::PorcentajeInterno, "0"}, {L::TasaIva, "21"}});
}

} // namespace lines
