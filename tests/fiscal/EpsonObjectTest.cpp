// The program-wide Epson object: one per document, reaching the installed printers.

#include "FiscalTestUtil.h"
#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualEpson.h"
#include "printers/EpsonObject.h"

#include <gtest/gtest.h>

TEST(EpsonObject, RenewedPerDocumentAndRefusedBeforeAny)
{
    auto installed = std::make_unique<fiscal::VirtualPrinters>();
    // The reference is taken before ownership moves to the provider, since installed is empty
    // afterwards.
    auto& printer = installed->virtualEpson();
    fiscal::PrinterProvider::setInstance(std::move(installed));

    printers::EpsonObject ref;
    EXPECT_FALSE(errorOf([&] { ref.current().AbrirCajon("1"); }).isEmpty());
    // The empty journal shows that the refusal came before any call reached the printer.
    EXPECT_EQ(printer.journal().names(), QStringList());

    fiscal::EpsonControl* first = &ref.renew();
    first->AbrirTicket("C");
    EXPECT_EQ(&ref.current(), first);
    ref.current().CerrarTicket();

    printer.failures().failOn("CreateObject");
    EXPECT_FALSE(errorOf([&] { ref.renew(); }).isEmpty());
    EXPECT_EQ(&ref.current(), first); // a failed creation keeps the previous object

    ref.renew();
    // The refused creation is not counted, only the two that succeeded.
    EXPECT_EQ(printer.objectsCreated(), 2);
    EXPECT_EQ(printer.ultimoTicket(), 1);
    // The provider is program-wide, so it is cleared last to keep later tests from finding this
    // printer.
    fiscal::PrinterProvider::setInstance(nullptr);
}
