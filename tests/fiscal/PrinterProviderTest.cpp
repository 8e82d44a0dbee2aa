// Where the till gets its printers: the installed provider, a new Epson object per document and the
// paper rolls and state kept in a folder.

#include "FiscalTestUtil.h"
#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using fiscal::PrinterProvider;
using fiscal::VirtualPrinters;

namespace {
// Gives an empty text for a file that cannot be opened, so the contains checks fail on a missing
// paper roll.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

TEST(PrinterProvider, InstalledProviderIsWhatTheTillGets)
{
    auto installed = std::make_unique<VirtualPrinters>();
    // Taken before the move, because setInstance becomes the owner. The pointer lets the test see
    // on the virtual printers what was done through the provider's interface, and it is good only
    // until the provider is replaced below.
    VirtualPrinters* printers = installed.get();
    PrinterProvider::setInstance(std::move(installed));

    PrinterProvider::instance().ostrak().AbrirDocumentoFiscal('T');
    EXPECT_EQ(printers->virtualOstrak().document(), fiscal::VirtualOstrak::Documento::Ticket);
    PrinterProvider::instance().bematech().Bematech_FI_AccionaGaveta();
    EXPECT_EQ(printers->virtualBematech().drawerOpenings(), 1);

    auto first = PrinterProvider::instance().createEpson();
    auto second = PrinterProvider::instance().createEpson();
    // Two different objects share one virtual printer, whose journal therefore holds both
    // creations.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(printers->virtualEpson().journal().names(), (QStringList{"CreateObject", "CreateObject"}));

    // Destroys the installed printers, so the raw pointer must not be used from here on. The
    // ticket opened above was never closed, yet the new provider reports a free controller: no
    // state is carried over.
    PrinterProvider::setInstance(nullptr); // back to a fresh default
    EXPECT_EQ(PrinterProvider::instance().ostrak().EstadoControlador(), fiscal::VirtualOstrak::kLibre);
}

TEST(PrinterProvider, FolderKeepsPaperRollsAndCountersOfEachPrinter)
{
    QTemporaryDir dir;
    {
        // The inner block ends the life of these printers before their files are read and before a
        // second set opens the same folder.
        VirtualPrinters printers(dir.path());
        auto& o = printers.ostrak();
        o.AbrirDocumentoFiscal('T');
        o.ImprimirArticulo("YERBA MATE", 1, 950, 21, 0);
        o.CerrarDocumentoFiscal();
        auto e = printers.createEpson();
        e->AbrirTicket("C");
        e->CerrarTicket();
        printers.bematech().Bematech_FI_AbreCupon("");
        printers.bematech().Bematech_FI_AnulaCupon();
    }
    EXPECT_TRUE(fileText(dir.filePath("papel-ostrak.txt")).contains("YERBA MATE"));
    EXPECT_TRUE(fileText(dir.filePath("papel-epson.txt")).contains("TIQUE"));
    EXPECT_TRUE(fileText(dir.filePath("papel-bematech.txt")).contains("CUPON ANULADO"));

    VirtualPrinters again(dir.path());
    // The counters continue from the folder. The Bematech coupon was cancelled and still counts as
    // number 1.
    EXPECT_EQ(again.ostrak().UltimoTicket(), 1);
    EXPECT_EQ(again.virtualEpson().ultimoTicket(), 1);
    EXPECT_EQ(again.virtualBematech().lastCoupon(), 1);
    EXPECT_TRUE(again.virtualOstrak().paper().lines().isEmpty()); // the roll file is not read back
}
