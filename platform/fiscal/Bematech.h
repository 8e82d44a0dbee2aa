#pragma once
// The Bematech fiscal printer library BEMAFI32.DLL. Every function returns an integer and never raises;
// texts are passed as they would go to the library.

#include <QString>

namespace fiscal {

// Return codes the library gives.
namespace bematech {
constexpr int kOk = 1;
constexpr int kErrorComunicacion = 0;
constexpr int kErrorEjecucion = -1;
constexpr int kParametroInvalido = -2;
constexpr int kPuertoNoAbre = -5;
constexpr int kImpresoraDesconectada = -6;
constexpr int kEstadoNoOk = -27; // status other than ACK 6, ST1 0, ST2 0
constexpr int kAck = 6;
constexpr int kNack = 21;
// Status bits the virtual printer sets (their texts are the options' printer check).
constexpr int kSt1CuponAbierto = 2;
constexpr int kSt2CancelacionNoPermitida = 4;
constexpr int kSt2ComandoNoEjecutado = 1;
constexpr int kSt2TipoParametroInvalido = 128;
} // namespace bematech

class BematechLibrary {
public:
    virtual ~BematechLibrary() = default;

    virtual int Bematech_FI_AbreCupon(const QString& cuit) noexcept = 0;
    virtual int Bematech_FI_AbreComprobanteDeVentaEx(const QString& cuit, const QString& nombre,
        const QString& direccion) noexcept = 0;
    virtual int Bematech_FI_VendeArticulo(const QString& codigo, const QString& descripcion, const QString& alicuota,
        const QString& tipoCantidad, const QString& cantidad, int casasDecimales, const QString& valorUnitario,
        const QString& tipoDescuento, const QString& descuento) noexcept = 0;
    virtual int Bematech_FI_AnulaArticuloAnterior() noexcept = 0;
    virtual int Bematech_FI_AnulaArticuloGenerico(const QString& numeroItem) noexcept = 0;
    virtual int Bematech_FI_AnulaCupon() noexcept = 0;
    virtual int Bematech_FI_EfectuaFormaPago(const QString& formaPago, const QString& valor) noexcept = 0;
    virtual int Bematech_FI_CierraCuponReducido(const QString& formaPago, const QString& mensaje) noexcept = 0;
    virtual int Bematech_FI_AccionaGaveta() noexcept = 0;
    virtual int Bematech_FI_LecturaX() noexcept = 0;
    virtual int Bematech_FI_ReduccionZ(const QString& fecha, const QString& hora) noexcept = 0;
    virtual int Bematech_FI_VerificaEstadoImpresora(int& ack, int& st1, int& st2) noexcept = 0;
    virtual int Bematech_FI_RetornoImpresora(int& ack, int& st1, int& st2) noexcept = 0;
};

// The result of the last library call, stored by the till after each call (program-wide).
inline int RetornoBematech = 0;

} // namespace fiscal
