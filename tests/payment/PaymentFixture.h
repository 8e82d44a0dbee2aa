/*
 * Gives the payment and cancel tests a working till without hardware. SetUp creates a scratch
 * database with one open transaction, installs virtual printers and scripted dialogs, then builds
 * the sale writer, the document and the payment window in that order, since each needs the one
 * before. Tests share the sale state s and the options o with these objects. A test picks the
 * printer with useKind, opens a ticket and reads the outcome from s, the printer's journal, the
 * shown messages and the database.
 */
#pragma once
// The sale screen's state on a fresh database, the virtual printers, the real sale writer and scripted
// message boxes; the payment-means window and the cancel panel over them.

#include "PrintTo.h"
#include "payment/CancelAuthorisation.h"
#include "payment/PanelCancelacion.h"
#include "payment/TFormapago.h"

#include "TestSupport.h"

#include "document/SaleDocument.h"
#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/EpsonObject.h"
#include "printers/PrinterNumbers.h"
#include "schema/CashierCode.h"
#include "store/ScreenSaleWriter.h"

#include <QFrame>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Takes the place of the ticket printer: it reports success for each ticket and keeps the sale's
// number, so a test can compare it with the stored ID.
struct PrintedTickets : document::TicketDevices {
    std::vector<int> printed;
    report::Result printTicket(int facturaId) override
    {
        printed.push_back(facturaId);
        return report::Result::success();
    }
    std::optional<int> lastSaleOfTill(int) override { return std::nullopt; }
    report::Result kickDrawer(const QString&) override { return report::Result::success(); }
};

class PaymentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = testsupport::createScratchDatabase(dir.filePath(QStringLiteral("payment.fdb")));
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);

        printers_ = testsupport::installVirtualPrinters();
        dialogs = testsupport::installScriptedDialogs();

        o.impresora.dispositivoTexto = dir.filePath(QStringLiteral("ticket.txt"));
        store::ScreenSaleWriter::Sources sources;
        // The sources are functions, so the writer gets the transaction, printer and window values
        // as they are when it stores a sale, not as they were in SetUp.
        sources.transaction = [this]() -> db::Transaction& { return *tr; };
        sources.ostrak = [this] { return &printers_->ostrak(); };
        sources.dialogValues = [this] {
            store::DialogValues d;
            // ventana is still null while the writer and document are built, and again after
            // TearDown resets it; the default values are returned then. A hidden window is still
            // asked, so a means left in it would reach the next stored sale.
            if (ventana) {
                d.MEDIO = ventana->MEDIO();
                d.ecomp = ventana->ecomp->text();
                d.edes = ventana->edes->text();
            }
            return d;
        };
        writer = std::make_unique<store::ScreenSaleWriter>(sources);
        doc = std::make_unique<document::SaleDocument>(s, o, document::SaleServices{session, *writer, devices});
        ventana = std::make_unique<payment::TFormapago>(venta());
    }

    void TearDown() override
    {
        // Window and document go first because they work on the transaction, and the transaction
        // ends before its connection closes.
        ventana.reset();
        doc.reset();
        testsupport::restorePrintersAndDialogs();
        tr.reset();
        conn.reset();
    }

    // Dereferences doc, so it can be called only after SetUp has created the document.
    document::TillSale venta()
    {
        return {s, o, *doc, session, [this]() -> db::Transaction& { return *tr; }, {}, nullptr};
    }

    // Sets the kind in all three places that hold it, so that they cannot disagree. Call it before
    // opening a document, since the opening already goes to the chosen printer.
    void useKind(int kind)
    {
        auto& sw = o.impresora;
        sw.chooseKind(kind);
        sw.Edfiscal = QString::number(kind);
        sw.chooseRimpre(kind == printers::kNoFiscalKind ? 1 : 0);
    }

    // A ticket opened as F12 does, with one line of 200.00 printed and on the grid.
    void ticketOf200()
    {
        doc->openTicket(false);
        // An ASSERT in a helper leaves only the helper; the calling test goes on after the
        // failure.
        ASSERT_TRUE(s.Chk_estado);
        addItem(QStringLiteral("YERBA SUAVE 1KG"), 1, 200);
    }

    void addItem(const QString& descripcion, double cantidad, double precio)
    {
        // Plays the part of the sale screen: the article goes to the printer in use and then to
        // the grid. A sale with the letter P is a quote, which an Ostrak printer gets as plain
        // text. Kind 2 is sent nothing at this point.
        const auto& sw = o.impresora;
        if (sw.ostrakInUse() && s.LLetra != QLatin1String("P"))
            printers_->ostrak().ImprimirArticulo(descripcion, cantidad, precio, 21, 0);
        else if (sw.ostrakInUse())
            printers_->ostrak().ImprimirTextoNoFiscal(descripcion);
        else if (sw.epsonInUse())
            printers::ImpresoraEpson().current().ItemTicket(descripcion, printers::timesThousand(cantidad),
                printers::timesHundred(precio), printers::timesHundred(21), "M", "1", "0", "0");
        else if (sw.bematechInUse())
            printers_->bematech().Bematech_FI_VendeArticulo("77", descripcion, "II", "I", QString::number(cantidad), 2,
                printers::timesHundred(precio), "$", "0000");
        using L = sale::LineaVenta;
        // Prices include the tax: a line of 200.00 holds 200 * 21 / 121 = 34.71 of it.
        const double linea = cantidad * precio;
        sale::LineaVenta row;
        row[L::Descripcion] = descripcion;
        row[L::Cantidad] = QString::number(cantidad);
        row[L::PrecioUnitario] = sale::amountText(precio);
        row[L::Iva] = sale::amountText(linea * 21 / 121);
        row[L::Total] = row[L::TotalLinea] = sale::amountText(linea);
        row[L::IdArticulo] = QStringLiteral("5");
        row[L::TasaIva] = QStringLiteral("21");
        s.Grid1.push_back(row);
        s.MiniGrid1.push_back({descripcion, row[L::Total]});
        s.LabTOTAL = s.Label16 = sale::amountText(s.total() + linea);
        s.BTotalEnabled = true;
    }

    // Statements on a transaction of their own, committed.
    std::vector<QVariantList> rows(const QString& sql, const QVariantMap& params = {})
    {
        return testsupport::rows(*conn, sql, params);
    }
    void run(const QString& sql, const QVariantMap& params = {}) { rows(sql, params); }
    // A table name cannot be bound as a parameter, so it is joined to the text; pass only literal
    // names.
    int count(const QString& table) { return rows(QStringLiteral("select count(*) from ") + table).front().front().toInt(); }

    void setSurcharge(int medio, int recargo, double porcentaje)
    {
        run(QStringLiteral("update FORMADEPAGO set RECARGO = :R, POR_RECARGO = :P where ID = :ID"),
            {{QStringLiteral("R"), recargo}, {QStringLiteral("P"), porcentaje}, {QStringLiteral("ID"), medio}});
    }
    // The code is written as given, so the caller decides whether it is stored plain or protected.
    void addCajero(int id, const QString& nombre, const QString& tipo, const QString& codigo)
    {
        run(QStringLiteral("insert into CAJEROS (ID, NOMBRE, TIPO, CODIGO) values (:ID, :N, :T, :C)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("N"), nombre}, {QStringLiteral("T"), tipo},
                {QStringLiteral("C"), codigo}});
    }

    fiscal::VirtualDevice* device(int kind) { return testsupport::device(*printers_, kind); }
    std::size_t mark(int kind) { return testsupport::journalMark(device(kind)); }
    // Calls sent to that printer since the mark, as the journal renders them.
    QStringList sentSince(int kind, std::size_t from) { return testsupport::sentSince(device(kind), from); }
    QStringList messages() const { return testsupport::messages(*dialogs); }

    // Declared first and therefore destroyed last, after the connection to the database file
    // inside it.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
    fiscal::VirtualPrinters* printers_ = nullptr;
    ui::ScriptedDialogService* dialogs = nullptr;
    sale::SaleState s;
    document::DocumentOptions o;
    document::NoSession session;
    PrintedTickets devices;
    std::unique_ptr<store::ScreenSaleWriter> writer;
    std::unique_ptr<document::SaleDocument> doc;
    std::unique_ptr<payment::TFormapago> ventana;
};
