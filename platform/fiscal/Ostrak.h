#pragma once
// The Ostrak fiscal printer control, hosted on the sale screen as OSTRAK1 (default interface IFiscal).
// Every operation raises FiscalError when the printer refuses or fails it; the till tests no result.
// Texts are wide strings, amounts and quantities doubles, document codes integer character codes.
// Optional arguments the till always leaves empty are not taken (the results of the X and Z reports and
// of the subtotal, the extra texts of the closes and of the payment).

#include <QString>

namespace fiscal {

class TOSTRAK {
public:
    // EstadoControlador while a fiscal document (ticket or invoice) is open: the till skips its openings.
    static constexpr int kDocumentoFiscalAbierto = 3;

    virtual ~TOSTRAK() = default;

    virtual void AbrirDocumentoFiscal(int codigoDocumento) = 0; // 'T', 'A', 'B'
    virtual void CerrarDocumentoFiscal() = 0;
    virtual void ImprimirArticulo(const QString& descripcion, double cantidad, double precioUnitario,
        double tasaIVA, double impuestoInterno) = 0;
    virtual void CancelarDocumento() = 0;
    virtual void ImprimirPago(const QString& texto, double monto) = 0;
    virtual void AbrirDocumentoNoFiscal() = 0;
    virtual void CerrarDocumentoNoFiscal() = 0;
    virtual void ImprimirTextoNoFiscal(const QString& texto) = 0;
    virtual void InformeCierreZ() = 0;
    virtual void InformeCierreX() = 0;
    virtual void IniciarImpresora() = 0;
    virtual void EnviarDatosCliente(const QString& nombre, const QString& numeroDocumento, int tipoDocumento,
        int responsabilidadIVA, const QString& domicilio = QString()) = 0;
    virtual void CancelarPendientes() = 0;
    virtual void AjusteGeneral(const QString& texto, double monto, bool negativo) = 0;
    virtual void AjusteUltimoArticulo(const QString& texto, double monto, bool negativo) = 0;
    virtual void AbrirCajonDinero() = 0;
    virtual void LineaDevolucion(const QString& descripcion, double monto, double tasaIVA, double monto2,
        double monto3, bool credito, int tipo) = 0;
    virtual void FijarLineaEncabezado(int linea, const QString& texto) = 0; // U+007F empties the line
    virtual void ImprimirSubtotal(bool imprimir) = 0;
    virtual void AbrirDocumentoHomologado(int codigoDocumento) = 0;
    virtual void ImprimirArticuloHomologado(const QString& texto, double cantidad) = 0;
    virtual void CerrarDocumentoHomologado() = 0;

    // Written properties.
    virtual void setPuerto(int puerto) = 0;
    virtual void setDescripcionesLargas(bool v) = 0;
    virtual void setModelo(int modelo) = 0;
    virtual void setkIVA(bool v) = 0;
    virtual void setPrecioBase(bool v) = 0;
    virtual void setImpuestoInternoFijo(bool v) = 0;

    // Read properties.
    virtual int UltimoTicket() = 0;
    virtual int UltimaFactura() = 0;
    virtual int EstadoControlador() = 0;
    virtual QString DescripcionEstado() = 0;
};

} // namespace fiscal
