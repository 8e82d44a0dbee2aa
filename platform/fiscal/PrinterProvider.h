#pragma once
// Where the till gets its printers: the Ostrak control of the sale screen, a new Epson object for each
// document and the Bematech library. Tests install their own provider (or a fresh VirtualPrinters).

#include "fiscal/Bematech.h"
#include "fiscal/Epson.h"
#include "fiscal/Ostrak.h"

#include <QString>
#include <memory>

namespace fiscal {

class VirtualBematech;
class VirtualEpsonPrinter;
class VirtualOstrak;

class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    virtual TOSTRAK& ostrak() = 0;
    virtual std::unique_ptr<EpsonControl> createEpson() = 0; // raises FiscalError when it cannot be created
    virtual BematechLibrary& bematech() = 0;

    static PrinterProvider& instance(); // a VirtualPrinters without files until one is installed
    static void setInstance(std::unique_ptr<PrinterProvider> provider);
};

// The three virtual printers. Given a folder, each keeps its paper roll ("papel-ostrak.txt", ...) and
// its counters and lines ("estado-ostrak.json", ...) there.
class VirtualPrinters : public PrinterProvider {
public:
    explicit VirtualPrinters(const QString& folder = QString());
    ~VirtualPrinters() override;

    TOSTRAK& ostrak() override;
    std::unique_ptr<EpsonControl> createEpson() override;
    BematechLibrary& bematech() override;

    VirtualOstrak& virtualOstrak() { return *ostrak_; }
    VirtualEpsonPrinter& virtualEpson() { return *epson_; }
    VirtualBematech& virtualBematech() { return *bematech_; }

private:
    std::unique_ptr<VirtualOstrak> ostrak_;
    std::shared_ptr<VirtualEpsonPrinter> epson_;
    std::unique_ptr<VirtualBematech> bematech_;
};

} // namespace fiscal
