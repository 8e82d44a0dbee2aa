#pragma once
// The Epson fiscal automation control. The till creates one object per document (PrinterProvider::
// createEpson); the objects reach the same printer. Every argument is a text; amounts go as the amount
// times 100 and quantities as the quantity times 1000, in plain digits. Each method returns true or
// raises FiscalError; the till ignores the result.

#include <QString>

namespace fiscal {

class EpsonControl {
public:
    virtual ~EpsonControl() = default;

    // Written properties.
    virtual void setNumeroPuerto(qint16 puerto) = 0;
    virtual void setVelocidad(const QString& velocidad) = 0;
    virtual void setHabilitado(bool habilitado) = 0;

    virtual bool AbrirTicket(const QString& tipo) = 0; // "C"
    virtual bool ItemTicket(const QString& descripcion, const QString& cantidad, const QString& precio,
        const QString& tasaIVA, const QString& calificador, const QString& bultos, const QString& impuestoInterno,
        const QString& impuestoInternoPorcentual) = 0;
    // tipo: "T" payment, "D" discount, "R" surcharge, "C" cancellation of the document
    virtual bool PagoTicket(const QString& texto, const QString& monto, const QString& tipo) = 0;
    virtual bool CerrarTicket() = 0;

    virtual bool AbrirFactura(const QString& tipoDocumento, const QString& formato, const QString& letra,
        const QString& copias, const QString& tipoFormulario, const QString& tamanoLetra,
        const QString& responsabilidadEmisor, const QString& responsabilidadComprador, const QString& nombre1,
        const QString& nombre2, const QString& tipoDocumentoComprador, const QString& numeroDocumentoComprador,
        const QString& bienDeUso, const QString& domicilio1, const QString& domicilio2, const QString& domicilio3,
        const QString& remito1, const QString& remito2, const QString& tipoTabla) = 0;
    virtual bool ItemFactura(const QString& descripcion, const QString& cantidad, const QString& precio,
        const QString& tasaIVA, const QString& calificador, const QString& bultos, const QString& impuestoInterno,
        const QString& extra1, const QString& extra2, const QString& extra3, const QString& tasaAcrecentamiento,
        const QString& impuestoInternoPorcentual) = 0;
    virtual bool PagoFactura(const QString& texto, const QString& monto, const QString& tipo) = 0;
    virtual bool CerrarFactura(const QString& tipoDocumento, const QString& letra, const QString& texto) = 0;

    virtual bool AbrirCajon(const QString& cajon) = 0;
    virtual bool TextoNoFiscal(const QString& texto) = 0;
    virtual bool CierreJornada(const QString& tipo, const QString& impresion) = 0; // "X" or "Z", "P"
};

} // namespace fiscal
