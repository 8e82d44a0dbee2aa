/*
 * Holds the till's start-up windows as one fixed table of number, class name and caption, and
 * hands it out by reference. The order of the rows is the order of creation, so moving a row
 * changes the start-up itself.
 */
#include "WindowOrder.h"

namespace pos {

const std::vector<WindowEntry>& startupWindows()
{
    // Built on the first call and kept until the program ends, so callers can hold the reference.
    // The numbers follow the position, 1 to 30. Captions can be empty or shared, as in rows 7 and
    // 13, so the class name is what tells rows apart.
    static const std::vector<WindowEntry> order = {
        {1, "TForm1", "Punto de Venta 11.9 - 2013 Quarvel"},
        {2, "TIBDatabaseEditForm", "Configurar base de datos"},
        {3, "TFmanual", "Ingreso Manual"},
        {4, "TFdesc", "DEVOLUCION / ANULACION"},
        {5, "TFAC_cli", "DATOS DEL CLIENTE"},
        {6, "TFinfo", "Información"},
        {7, "TFDESCREC", "Descuentos / Recargos"},
        {8, "TFcc", "Cuentas Corrientes"},
        {9, "TFarticulos", "Artículos incluidos en la venta"},
        {10, "TFsinfinder", "BUSCAR ARTICULOS. "},
        {11, "TFBUSCACLI", "BUSCAR CLIENTE"},
        {12, "TForm2", "INFORMACION"},
        {13, "TFdesc_R_ep", "Descuentos / Recargos"},
        {14, "TFpass_desc", "Se requiere autorización"},
        {15, "TFormapago", "Medios de pago"},
        {16, "TFondoCaja", "Fondo de Caja"},
        {17, "TFretiros_pagos", "Retiros de Caja / Pagos"},
        {18, "TFpass_cancel", "Se requiere autorización"},
        {19, "Tfrmprecio", "Precio"},
        {20, "TQR1", ""},
        {21, "TQRRetiros", ""},
        {22, "TFopciones", "Opciones"},
        {23, "TMOSTRARP", "PENDIENTES"},
        {24, "TF_Kalvo", ""},
        {25, "Tfrm_abrecompvendaex", "Abre comprobante de venta"},
        {26, "Tfrm_infobalanza", "Info Balanza"},
        {27, "TFpesar", "Pesables / balanza"},
        {28, "TFormDNFH", "DNFH Ostrak"},
        {29, "TFCanje", "Canje de Puntos acumulados"},
        {30, "Tfrmcanti", "CANTIDAD"},
    };
    return order;
}

} // namespace pos
