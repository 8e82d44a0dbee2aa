#pragma once
// A Bematech printer kept in memory: one receipt (cupón) or sale voucher at a time, its items, the
// counters and the X and Z totals. A refused call returns a failure code and leaves the reason in the
// status bytes, as the library does; nothing raises.

#include "fiscal/Bematech.h"
#include "fiscal/VirtualDevice.h"

#include <optional>
#include <vector>

namespace fiscal {

class VirtualBematech : public BematechLibrary, public VirtualDevice {
public:
    enum class Documento { Ninguno, Cupon, Comprobante };
    struct Status {
        int ack = bematech::kAck, st1 = 0, st2 = 0;
    };

    int Bematech_FI_AbreCupon(const QString& cuit) noexcept override;
    int Bematech_FI_AbreComprobanteDeVentaEx(const QString& cuit, const QString& nombre,
        const QString& direccion) noexcept override;
    int Bematech_FI_VendeArticulo(const QString& codigo, const QString& descripcion, const QString& alicuota,
        const QString& tipoCantidad, const QString& cantidad, int casasDecimales, const QString& valorUnitario,
        const QString& tipoDescuento, const QString& descuento) noexcept override;
    int Bematech_FI_AnulaArticuloAnterior() noexcept override;
    int Bematech_FI_AnulaArticuloGenerico(const QString& numeroItem) noexcept override;
    int Bematech_FI_AnulaCupon() noexcept override;
    int Bematech_FI_EfectuaFormaPago(const QString& formaPago, const QString& valor) noexcept override;
    int Bematech_FI_CierraCuponReducido(const QString& formaPago, const QString& mensaje) noexcept override;
    int Bematech_FI_AccionaGaveta() noexcept override;
    int Bematech_FI_LecturaX() noexcept override;
    int Bematech_FI_ReduccionZ(const QString& fecha, const QString& hora) noexcept override;
    int Bematech_FI_VerificaEstadoImpresora(int& ack, int& st1, int& st2) noexcept override;
    int Bematech_FI_RetornoImpresora(int& ack, int& st1, int& st2) noexcept override;

    // What a test inspects or sets.
    Documento document() const { return doc_.kind; }
    double total() const { return doc_.total; }
    int items() const { return int(doc_.items.size()); }
    int lastCoupon() const { return cupon_; }
    int lastVoucher() const { return comprobante_; }
    int zNumber() const { return numeroZ_; }
    Status status() const { return status_; }
    // A condition of the printer itself (no paper, NACK, ...) reported by the status calls until cleared.
    void forceStatus(std::optional<Status> s) { forced_ = s; }

private:
    struct Item {
        double total;
        bool cancelled;
    };
    struct Doc {
        Documento kind = Documento::Ninguno;
        int number = 0;
        std::vector<Item> items;
        double total = 0, paid = 0;
    };

    std::optional<int> begin(const QString& name, const QStringList& args = {});
    int ok();
    int refuse(int code, int st1, int st2, const QString& message);
    int openBit() const { return doc_.kind == Documento::Ninguno ? 0 : bematech::kSt1CuponAbierto; }
    int notOpen();
    int open(Documento kind, const QStringList& buyer);
    int cancelItem(std::size_t index);
    static std::optional<double> decimal(const QString& text);

    QJsonObject stateToJson() const override;
    void stateFromJson(const QJsonObject& o) override;

    Doc doc_;
    Status status_;
    std::optional<Status> forced_;
    int cupon_ = 0, comprobante_ = 0, numeroX_ = 0, numeroZ_ = 0;
};

} // namespace fiscal
