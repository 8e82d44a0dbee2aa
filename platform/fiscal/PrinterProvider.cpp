/*
 * Holds the one provider that hands out printers, and builds the virtual set. The first request
 * creates a memory-only set unless a provider was installed before; with a folder, each device
 * gets its own paper and state files.
 */
#include "fiscal/PrinterProvider.h"

#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"

#include <QDir>

namespace fiscal {

namespace {
std::unique_ptr<PrinterProvider>& current()
{
    static std::unique_ptr<PrinterProvider> provider;
    return provider;
}
} // namespace

PrinterProvider& PrinterProvider::instance()
{
    if (!current())
        current() = std::make_unique<VirtualPrinters>();
    return *current();
}

void PrinterProvider::setInstance(std::unique_ptr<PrinterProvider> provider)
{
    // The previous provider is destroyed here, so references to it must not be kept. After a null,
    // the next instance() builds a new VirtualPrinters.
    current() = std::move(provider);
}

VirtualPrinters::VirtualPrinters(const QString& folder)
    : ostrak_(std::make_unique<VirtualOstrak>())
    , epson_(VirtualEpsonPrinter::create())
    , bematech_(std::make_unique<VirtualBematech>())
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const auto keep = [&](VirtualDevice& device, const QString& name) {
        device.paper().setFile(dir.filePath(QStringLiteral("papel-%1.txt").arg(name)));
        device.setStateFile(dir.filePath(QStringLiteral("estado-%1.json").arg(name)));
    };
    keep(*ostrak_, QStringLiteral("ostrak"));
    keep(*epson_, QStringLiteral("epson"));
    keep(*bematech_, QStringLiteral("bematech"));
}

// Defined here because the header only forward-declares the devices, and unique_ptr needs the full
// types to delete them.
VirtualPrinters::~VirtualPrinters() = default;

TOSTRAK& VirtualPrinters::ostrak() { return *ostrak_; }

std::unique_ptr<EpsonControl> VirtualPrinters::createEpson() { return epson_->createObject(); }

BematechLibrary& VirtualPrinters::bematech() { return *bematech_; }

} // namespace fiscal
