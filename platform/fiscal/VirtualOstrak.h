/*
 * Declares a device that answers the TOSTRAK calls out of memory and is a VirtualDevice as well,
 * so one object can be driven through the printer interface and looked into through plain
 * accessors. What lasts for one document sits in doc_ and the buyer in comprador_, while counters,
 * settings and text lines live outside both. The const accessors read these members directly, and
 * the two JSON hooks exchange state with the VirtualDevice side.
 */
#pragma once
// An Ostrak printer kept in memory: one document at a time, the ticket and invoice counters, header
// lines 1-4 and trailer lines 10-19, X and Z reports, the drawer. Refused calls raise as a real one does.

#include "fiscal/Ostrak.h"
#include "fiscal/VirtualDevice.h"

#include <map>
#include <optional>

namespace fiscal {

class VirtualOstrak : public TOSTRAK, public VirtualDevice {
public:
    enum class Documento { Ninguno, Ticket, FacturaA, FacturaB, NoFiscal, Homologado };
    // EstadoControlador values besides kDocumentoFiscalAbierto.
    static constexpr int kLibre = 0;
    static constexpr int kNoFiscalAbierto = 4;
    static constexpr int kHomologadoAbierto = 5;
    static constexpr int kCortoDescripcion = 20; // description width without DescripcionesLargas

    void AbrirDocumentoFiscal(int codigoDocumento) override;
    void CerrarDocumentoFiscal() override;
    void ImprimirArticulo(const QString& descripcion, double cantidad, double precioUnitario, double tasaIVA,
        double impuestoInterno) override;
    void CancelarDocumento() override;
    void ImprimirPago(const QString& texto, double monto) override;
    void AbrirDocumentoNoFiscal() override;
    void CerrarDocumentoNoFiscal() override;
    void ImprimirTextoNoFiscal(const QString& texto) override;
    void InformeCierreZ() override;
    void InformeCierreX() override;
    void IniciarImpresora() override;
    // The default for domicilio comes from the static type of the call: through a TOSTRAK
    // reference the base's declaration decides, so the two have to agree.
    void EnviarDatosCliente(const QString& nombre, const QString& numeroDocumento, int tipoDocumento,
        int responsabilidadIVA, const QString& domicilio = QString()) override;
    void CancelarPendientes() override;
    void AjusteGeneral(const QString& texto, double monto, bool negativo) override;
    void AjusteUltimoArticulo(const QString& texto, double monto, bool negativo) override;
    void AbrirCajonDinero() override;
    void LineaDevolucion(const QString& descripcion, double monto, double tasaIVA, double monto2, double monto3,
        bool credito, int tipo) override;
    void FijarLineaEncabezado(int linea, const QString& texto) override;
    void ImprimirSubtotal(bool imprimir) override;
    void AbrirDocumentoHomologado(int codigoDocumento) override;
    void ImprimirArticuloHomologado(const QString& texto, double cantidad) override;
    void CerrarDocumentoHomologado() override;

    void setPuerto(int puerto) override;
    void setDescripcionesLargas(bool v) override;
    void setModelo(int modelo) override;
    void setkIVA(bool v) override;
    void setPrecioBase(bool v) override;
    void setImpuestoInternoFijo(bool v) override;

    int UltimoTicket() override;
    int UltimaFactura() override;
    int EstadoControlador() override;
    QString DescripcionEstado() override;

    // What a test inspects, without journaling.
    Documento document() const { return doc_.kind; }
    double subtotal() const { return doc_.total; }
    int puerto() const { return puerto_; }
    int modelo() const { return modelo_; }
    bool initialised() const { return iniciada_; }
    bool descripcionesLargas() const { return descripcionesLargas_; }
    bool kIVA() const { return kIVA_; }
    bool precioBase() const { return precioBase_; }
    bool impuestoInternoFijo() const { return impuestoInternoFijo_; }
    std::optional<QString> line(int n) const; // none when empty
    int lastInvoiceA() const { return facturaA_; }
    int lastInvoiceB() const { return facturaB_; }
    int zNumber() const { return numeroZ_; }
    // Three ints in a row: swapped arguments still compile, so keep to the order ticket, A, B.
    void setCounters(int ticket, int facturaA, int facturaB);

private:
    struct Comprador {
        QString nombre, numero, domicilio;
        int tipoDocumento = 0, responsabilidadIVA = 0;
    };
    // A fresh Doc puts kind, number, amounts and last-item values back together. A new
    // per-document field belongs here with a default, or it would need a reset of its own.
    struct Doc {
        Documento kind = Documento::Ninguno;
        int number = 0;
        int items = 0;
        // Binary doubles: sums such as 0.1 + 0.2 do not equal 0.3 exactly, so paid and total
        // should be rounded before they are compared.
        double total = 0, iva = 0, paid = 0;
        double lastTotal = 0, lastRate = 0;
    };

    void begin(CallKind kind, const QString& name, const QStringList& args = {});
    // Has to leave by throwing: after [[noreturn]] the compiler may drop whatever follows a call,
    // and returning would be undefined behaviour.
    [[noreturn]] void refuse(const QString& name, const QString& message);
    void done(); // DescripcionEstado from the new state
    void requireNone(const QString& name);
    void requireFiscal(const QString& name);
    template <typename T> T got(T value, const QString& shown);
    // T is deduced from both member and value, so the two need the same type: an int member with a
    // double value does not compile.
    template <typename T> void put(const QString& name, const QString& shown, T& member, T value);

    void printHeader(const QString& title);
    void printTrailer();
    void closeFiscal(bool cancelled);
    QString describe(const QString& descripcion) const;

    QJsonObject stateToJson() const override;
    void stateFromJson(const QJsonObject& o) override;

    int puerto_ = 1;
    int modelo_ = 0;
    bool iniciada_ = false;
    bool descripcionesLargas_ = true;
    bool kIVA_ = false, precioBase_ = false, impuestoInternoFijo_ = false;
    // Kept apart from Doc, so replacing the document leaves the numbering alone.
    int ticket_ = 0, facturaA_ = 0, facturaB_ = 0, ultimaFactura_ = 0;
    int noFiscales_ = 0, homologados_ = 0, numeroX_ = 0, numeroZ_ = 0;
    std::map<int, QString> lineas_;
    // Empty means no buyer data at all, which differs from a buyer whose fields are blank.
    std::optional<Comprador> comprador_;
    Doc doc_;
    QString estado_ = QStringLiteral("Impresora lista");
};

} // namespace fiscal
