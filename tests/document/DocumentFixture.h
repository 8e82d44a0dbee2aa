#pragma once
// A sale screen state over freshly installed virtual printers, with a writer and ticket devices that
// record what the steps asked of them and scripted message boxes.

#include "PrintTo.h"
#include "TestSupport.h"
#include "document/SaleDocument.h"
#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/EpsonObject.h"
#include "printers/PrinterNumbers.h"
#include "ui/DialogService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

// Both storing entry points go through record, which copies the totals and the line count at the
// moment of the call; a later reset of the screen does not change what a test compares.
struct RecordingWriter : document::SaleWriter {
    struct Call {
        // True when the call came through ActualizarVentaPendiente, false through GuardarVenta.
        bool pendiente;
        QString total, letra;
        int lineas;
    };
    std::vector<Call> calls;
    std::deque<document::StoreResult> results; // default: stored with the next key
    int nextKey = 41;

    document::StoreResult record(sale::SaleState& s, bool pendiente)
    {
        calls.push_back({pendiente, s.LabTOTAL, s.LLetra, int(s.Grid1.size())});
        // Queued results are used up front first, one per call, and leave nextKey alone: after one
        // queued failure, the next call stores under 41.
        if (!results.empty()) {
            auto r = results.front();
            results.pop_front();
            return r;
        }
        return document::StoreResult::stored(nextKey++);
    }
    document::StoreResult GuardarVenta(sale::SaleState& s, const document::DocumentOptions&) override
    {
        return record(s, false);
    }
    document::StoreResult ActualizarVentaPendiente(sale::SaleState& s, const document::DocumentOptions&) override
    {
        return record(s, true);
    }
};

struct RecordingDevices : document::TicketDevices {
    std::vector<int> printed;
    std::vector<int> askedTill;
    // Empty until a test sets it, which stands for a till without any sale.
    std::optional<int> tillLast;
    QStringList kicks;
    report::Result printResult;

    report::Result printTicket(int facturaId) override
    {
        printed.push_back(facturaId);
        return printResult;
    }
    std::optional<int> lastSaleOfTill(int ncaja) override
    {
        askedTill.push_back(ncaja);
        return tillLast;
    }
    report::Result kickDrawer(const QString& pcom) override
    {
        kicks << pcom;
        return report::Result::success();
    }
};

// The sale screen's connection, told to fail when a test needs it.
struct TestSession : document::SaleSession {
    bool fail = false;
    int commits = 0;
    void ensureTransaction() override
    {
        // The plain printer has no call that could fail, so this exception is how an opening on it
        // is made to fail.
        if (fail)
            throw std::runtime_error("Error de conexión al servidor");
    }
    void commit() override { ++commits; }
};

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("TARVENHOLM_DRIVES", dir.path().toUtf8());
        auto installed = std::make_unique<fiscal::VirtualPrinters>(dir.filePath("papel"));
        // Taken before the move, which leaves installed empty. The pointer is good until TearDown
        // takes the instance away.
        printers_ = installed.get();
        fiscal::PrinterProvider::setInstance(std::move(installed));
        auto scripted = std::make_unique<ui::ScriptedDialogService>();
        dialogs = scripted.get();
        ui::DialogService::setInstance(std::move(scripted));
        // The Epson object and the Bematech return code are global, so what an earlier test left
        // in them is dropped here.
        printers::ImpresoraEpson().release();
        fiscal::RetornoBematech = 0;
        doc = std::make_unique<document::SaleDocument>(s, o, document::SaleServices{session, writer, devices});
    }
    void TearDown() override
    {
        printers::ImpresoraEpson().release();
        fiscal::PrinterProvider::setInstance(nullptr);
        ui::DialogService::setInstance(nullptr);
    }

    // The options of a till on printer kind `kind`, as chosen in the options window.
    void useKind(int kind)
    {
        auto& sw = o.impresora;
        sw.chooseKind(kind);
        sw.Edfiscal = QString::number(kind);
        sw.chooseRimpre(kind == printers::kNoFiscalKind ? 1 : 0);
    }

    // The virtual printer kind `kind` drives; none for the plain printer.
    fiscal::VirtualDevice* device(int kind) { return testsupport::device(*printers_, kind); }
    // Names sent to that printer since `from` entries of its journal.
    QStringList sentSince(int kind, std::size_t from) { return testsupport::sentNamesSince(device(kind), from); }
    // Taken just before the step under test and handed to sentSince after it, this keeps earlier
    // traffic out of the comparison.
    std::size_t mark(int kind) { return testsupport::journalMark(device(kind)); }

    // One sale line: sent straight to the printer of the open document, then added to the grid with its
    // VAT, and the total raised.
    void addItem(const QString& descripcion, double cantidad, double precio, double tasa = 21)
    {
        const int kind = o.impresora.TipoImpresora;
        // Epson takes quantities in thousandths and prices and rates in hundredths. A plain
        // printer matches no branch, so the line goes to the grid alone.
        if (o.impresora.ostrakInUse())
            printers_->ostrak().ImprimirArticulo(descripcion, cantidad, precio, tasa, 0);
        else if (o.impresora.epsonInUse() && s.LLetra == "C")
            printers::ImpresoraEpson().current().ItemTicket(descripcion, printers::timesThousand(cantidad),
                printers::timesHundred(precio), printers::timesHundred(tasa), "M", "1", "0", "0");
        else if (o.impresora.epsonInUse())
            printers::ImpresoraEpson().current().ItemFactura(descripcion, printers::timesThousand(cantidad),
                printers::timesHundred(precio), printers::timesHundred(tasa), "M", "1", "0", "", "", "", "0", "0");
        else if (kind == printers::kBematechKind && o.impresora.USAR)
            printers_->bematech().Bematech_FI_VendeArticulo("77", descripcion, "II", "I", QString::number(cantidad), 2,
                printers::timesHundred(precio), "$", "0000");
        const double linea = cantidad * precio;
        sale::LineaVenta row;
        row[0] = descripcion;
        row[1] = QString::number(cantidad);
        row[2] = sale::amountText(precio);
        // The price includes VAT, so the tax is taken out of it: 25.00 at 21 gives 25 * 21 / 121 =
        // 4.34.
        row[3] = sale::amountText(linea * tasa / (100 + tasa));
        row[5] = row[7] = sale::amountText(linea);
        s.Grid1.push_back(row);
        s.MiniGrid1.push_back({descripcion, row[5]});
        s.LabTOTAL = s.Label16 = sale::amountText(s.total() + linea);
        // Kinds 2 and 4 open with BTotal disabled; the first line sold enables it.
        s.BTotalEnabled = true;
    }

    QStringList messages() const { return testsupport::messages(*dialogs); }

    QTemporaryDir dir;
    fiscal::VirtualPrinters* printers_ = nullptr;
    ui::ScriptedDialogService* dialogs = nullptr;
    sale::SaleState s;
    document::DocumentOptions o;
    TestSession session;
    RecordingWriter writer;
    RecordingDevices devices;
    // Declared last and so destroyed first, before the state, options and recorders it works on.
    std::unique_ptr<document::SaleDocument> doc;
};
