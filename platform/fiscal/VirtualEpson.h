/*
 * Declares an in-memory printer and the control objects that drive it through the EpsonControl
 * interface. Control objects share one printer through a shared_ptr, so a ticket opened through
 * one can be continued or closed through another. The printer's accessors let a caller look at the
 * outcome without going through a control object, and so without leaving a recorded call.
 */
#pragma once
// An Epson printer kept in memory, and the control objects that reach it. The printer holds the
// document (ticket or invoice A/B), its counters and the X and Z totals; each object keeps only its own
// port, speed and enabled flag, as the automation control does.

#include "fiscal/Epson.h"
#include "fiscal/VirtualDevice.h"

#include <memory>

namespace fiscal {

// enable_shared_from_this lets createObject hand its own shared_ptr to each control object, so the
// printer must never live on the stack or in a unique_ptr.
class VirtualEpsonPrinter : public VirtualDevice, public std::enable_shared_from_this<VirtualEpsonPrinter> {
public:
    // Ninguno means that no document is open; opening calls require it and closing calls restore
    // it.
    enum class Documento { Ninguno, Ticket, FacturaA, FacturaB };

    // The constructor is private, which make_shared could not reach, hence the plain new.
    static std::shared_ptr<VirtualEpsonPrinter> create() { return std::shared_ptr<VirtualEpsonPrinter>(new VirtualEpsonPrinter); }

    // A new control object ("CreateObject()" in the journal); raises when a failure is due.
    std::unique_ptr<EpsonControl> createObject();
    int objectsCreated() const { return objects_; }

    // These three describe the open document and fall back to Ninguno, false and 0 once it is
    // closed.
    Documento document() const { return doc_.kind; }
    bool cancelled() const { return doc_.cancelled; }
    double total() const { return doc_.total; }
    // The last number closed, cancelled documents included; an open ticket does not show here yet.
    int ultimoTicket() const { return ticket_; }
    int lastInvoiceA() const { return facturaA_; }
    int lastInvoiceB() const { return facturaB_; }
    int zNumber() const { return numeroZ_; }

private:
    // VirtualEpson works directly on doc_, the counters and the inherited device state.
    friend class VirtualEpson;
    VirtualEpsonPrinter() = default;

    // AbrirTicket and AbrirFactura fill this by position, so a new or moved field must be matched
    // there. The defaults are the closed state.
    struct Doc {
        Documento kind = Documento::Ninguno;
        int number = 0;
        bool cancelled = false;
        // iva is the part of total that is VAT, not an amount on top of it.
        double total = 0, iva = 0, paid = 0;
    };

    QJsonObject stateToJson() const override;
    void stateFromJson(const QJsonObject& o) override;

    Doc doc_;
    int objects_ = 0;
    // Last numbers used; the next document or report takes the value plus one.
    int ticket_ = 0, facturaA_ = 0, facturaB_ = 0, numeroX_ = 0, numeroZ_ = 0;
};

class VirtualEpson : public EpsonControl {
public:
    // The printer must not be null, as the calls use p_ unchecked.
    explicit VirtualEpson(std::shared_ptr<VirtualEpsonPrinter> printer) : p_(std::move(printer)) {}

    void setNumeroPuerto(qint16 puerto) override;
    void setVelocidad(const QString& velocidad) override;
    void setHabilitado(bool habilitado) override;

    bool AbrirTicket(const QString& tipo) override;
    bool ItemTicket(const QString& descripcion, const QString& cantidad, const QString& precio, const QString& tasaIVA,
        const QString& calificador, const QString& bultos, const QString& impuestoInterno,
        const QString& impuestoInternoPorcentual) override;
    bool PagoTicket(const QString& texto, const QString& monto, const QString& tipo) override;
    bool CerrarTicket() override;
    bool AbrirFactura(const QString& tipoDocumento, const QString& formato, const QString& letra, const QString& copias,
        const QString& tipoFormulario, const QString& tamanoLetra, const QString& responsabilidadEmisor,
        const QString& responsabilidadComprador, const QString& nombre1, const QString& nombre2,
        const QString& tipoDocumentoComprador, const QString& numeroDocumentoComprador, const QString& bienDeUso,
        const QString& domicilio1, const QString& domicilio2, const QString& domicilio3, const QString& remito1,
        const QString& remito2, const QString& tipoTabla) override;
    bool ItemFactura(const QString& descripcion, const QString& cantidad, const QString& precio, const QString& tasaIVA,
        const QString& calificador, const QString& bultos, const QString& impuestoInterno, const QString& extra1,
        const QString& extra2, const QString& extra3, const QString& tasaAcrecentamiento,
        const QString& impuestoInternoPorcentual) override;
    bool PagoFactura(const QString& texto, const QString& monto, const QString& tipo) override;
    bool CerrarFactura(const QString& tipoDocumento, const QString& letra, const QString& texto) override;
    bool AbrirCajon(const QString& cajon) override;
    bool TextoNoFiscal(const QString& texto) override;
    bool CierreJornada(const QString& tipo, const QString& impresion) override;

    qint16 numeroPuerto() const { return puerto_; }
    const QString& velocidad() const { return velocidad_; }
    bool habilitado() const { return habilitado_; }

private:
    void begin(CallKind kind, const QString& name, const QStringList& args);
    // Always throws, so code after a refused check can rely on the check having passed.
    [[noreturn]] void refuse(const QString& name, const QString& message);
    // name is the calling method, used for the error when text is not a number.
    long long number(const QString& name, const QString& text, bool allowNegative = false);
    bool isInvoice() const;
    bool item(const QString& name, bool invoice, const QString& descripcion, const QString& cantidad,
        const QString& precio, const QString& tasaIVA);
    bool payment(const QString& name, bool invoice, const QString& texto, const QString& monto, const QString& tipo);
    void close(bool invoice);

    std::shared_ptr<VirtualEpsonPrinter> p_;
    // These three hold what the setters last stored, for the getters below; the document calls do
    // not consult them.
    qint16 puerto_ = 1;
    QString velocidad_ = QStringLiteral("9600");
    bool habilitado_ = false;
};

} // namespace fiscal
