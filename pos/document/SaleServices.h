#pragma once
// What the sale steps need besides the printers: the database session of the sale screen, the writer
// that stores a finished sale, the buyer window of an invoice and the non-fiscal ticket.

#include "sale/SaleState.h"

#include "report/Result.h"

#include <QString>
#include <optional>

namespace document {

struct DocumentOptions;

// The sale screen's connection: DB, its transaction Tran and the company table tempre.
class SaleSession {
public:
    virtual ~SaleSession() = default;
    // Opens the connection and starts a transaction when none is active; opens tempre. Throws on failure.
    virtual void ensureTransaction() = 0;
    virtual void commit() = 0; // throws on failure
};

class NoSession : public SaleSession {
public:
    void ensureTransaction() override {}
    void commit() override {}
};

// What a writer did with the sale on screen.
struct StoreResult {
    enum class Kind { Stored, NotStored, Failed };
    Kind kind = Kind::NotStored;
    std::optional<int> key;          // FACTURAS.ID of the stored sale
    QString number;                  // FACTURAS.NRO as stored
    bool numberFromDatabase = false; // not from the printer or the pending sale
    int lines = 0;                   // DETALLE rows written
    QString error;                   // Failed: what went wrong, for the cashier; nothing of the sale is stored
    QString notice;                  // Stored: what the cashier must be told of how it was stored

    bool isStored() const { return kind == Kind::Stored; }
    static StoreResult stored(int key)
    {
        StoreResult r;
        r.kind = Kind::Stored;
        r.key = key;
        return r;
    }
    static StoreResult notStored() { return {}; }
    static StoreResult failed(QString error)
    {
        StoreResult r;
        r.kind = Kind::Failed;
        r.error = std::move(error);
        return r;
    }
};

// GuardarVenta stores a new sale; ActualizarVentaPendiente completes the loaded pending sale. Each
// reads the sale screen and the options and may clear the screen (with storing switched off).
class SaleWriter {
public:
    virtual ~SaleWriter() = default;
    virtual StoreResult GuardarVenta(sale::SaleState& screen, const DocumentOptions& options) = 0;
    virtual StoreResult ActualizarVentaPendiente(sale::SaleState& screen, const DocumentOptions& options) = 0;
};

// Until a writer is installed the till keeps no record, and says so to nobody: nothing is stored.
class NoSaleWriter : public SaleWriter {
public:
    StoreResult GuardarVenta(sale::SaleState&, const DocumentOptions&) override { return StoreResult::notStored(); }
    StoreResult ActualizarVentaPendiente(sale::SaleState&, const DocumentOptions&) override
    {
        return StoreResult::notStored();
    }
};

// The non-fiscal ticket TQR1 of a stored sale, and the drawer kick of the plain printer.
class TicketDevices {
public:
    virtual ~TicketDevices() = default;
    virtual report::Result printTicket(int facturaId) = 0;
    // The last sale this till stored before this run (for a reprint right after start).
    virtual std::optional<int> lastSaleOfTill(int ncaja) = 0;
    virtual report::Result kickDrawer(const QString& pcom) = 0;
};

} // namespace document
