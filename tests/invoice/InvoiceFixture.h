#pragma once
// The buyer window and the two small document windows over a fresh database, the virtual printers and
// scripted message boxes. The sale screen is its state and the real invoice and quote openings.

#include "PrintTo.h"
#include "TestSupport.h"

#include "document/SaleDocument.h"
#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "document/TillSale.h"
#include "printers/BematechMessages.h"
#include "printers/EpsonObject.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

struct NoDevices : document::TicketDevices {
    report::Result printTicket(int) override { return {}; }
    std::optional<int> lastSaleOfTill(int) override { return std::nullopt; }
    report::Result kickDrawer(const QString&) override { return {}; }
};

// The sale as the windows reach it on the sale screen: its state, options and document steps.
class TestScreen {
public:
    explicit TestScreen(db::Transaction& tr) : tr_(tr), doc(state, options, {session, writer, devices, nullptr}) {}

    document::TillSale sale()
    {
        return {state, options, doc, session, [this]() -> db::Transaction& {
                    if (disconnected)
                        throw db::DbError(QStringLiteral("No hay conexión con la base de datos"));
                    return tr_;
                },
            {}, nullptr};
    }
    // F10: the printer readied before the buyer window is shown.
    bool f10() { return doc.prepareInvoice(true); }

    // The options of a fiscal printer of that kind in use (kind 2: the plain printer).
    void useKind(int kind)
    {
        auto& sw = options.impresora;
        sw.TipoImpresora = kind;
        sw.Edfiscal = QString::number(kind);
        sw.USAR = kind != printers::kNoFiscalKind;
        sw.nofis = !sw.USAR;
        sw.Rimpre = sw.USAR ? 0 : 1;
    }

    sale::SaleState state;
    document::DocumentOptions options;
    document::NoSession session;
    document::NoSaleWriter writer;
    NoDevices devices;
    bool disconnected = false;

private:
    db::Transaction& tr_;

public:
    document::SaleDocument doc;
};

struct Cliente {
    int id;
    QString nombre, documen;
    QString respiva = QStringLiteral("1  Resp. Inscripto");
    QString tipodoc = QStringLiteral("1  CUIT");
    QString dom = QStringLiteral("SAN MARTIN 100");
    QVariant lista = 2;
    QVariant idzona = 3;
};

class InvoiceFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = testsupport::createScratchDatabase(dir.filePath(QStringLiteral("invoice.fdb")));
        conn->executeImmediate(QStringLiteral("insert into ZONA (ID, ZONA) values (3, 'NORTE')"));
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);

        printers_ = testsupport::installVirtualPrinters();
        printers::BematechMessages::instance().reset();
        dialogs = testsupport::installScriptedDialogs();

        screen = std::make_unique<TestScreen>(*tr);
    }

    void TearDown() override
    {
        screen.reset();
        testsupport::restorePrintersAndDialogs();
        tr.reset();
        conn.reset();
    }

    void addCliente(const Cliente& c)
    {
        db::Transaction w(*conn, db::LockWait::Wait);
        db::Query q(w, QStringLiteral("insert into CLIENTES (ID, NOMBRE, TIPODOC, DOCUMEN, DOM, RESPIVA, LISTA, IDZONA) "
                                      "values (:ID, :NOMBRE, :TIPODOC, :DOCUMEN, :DOM, :RESPIVA, :LISTA, :IDZONA)"));
        q.setParam(QStringLiteral("ID"), c.id);
        q.setParam(QStringLiteral("NOMBRE"), c.nombre);
        q.setParam(QStringLiteral("TIPODOC"), c.tipodoc);
        q.setParam(QStringLiteral("DOCUMEN"), c.documen);
        q.setParam(QStringLiteral("DOM"), c.dom);
        q.setParam(QStringLiteral("RESPIVA"), c.respiva);
        q.setParam(QStringLiteral("LISTA"), c.lista);
        q.setParam(QStringLiteral("IDZONA"), c.idzona);
        q.exec();
        w.commit();
    }

    // NOMBRE, DOM and DOCUMEN as committed, read on a connection of its own.
    QStringList committedCliente(int id)
    {
        auto other = db::Connection::attach(conn->params());
        db::Transaction r(*other, db::LockWait::Wait);
        db::Query q(r, QStringLiteral("select NOMBRE, DOM, DOCUMEN from CLIENTES where ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.exec();
        if (!q.next())
            return {};
        return {q.asString(QStringLiteral("NOMBRE")), q.asString(QStringLiteral("DOM")),
            q.asString(QStringLiteral("DOCUMEN"))};
    }

    fiscal::VirtualOstrak& ostrak() { return printers_->virtualOstrak(); }
    fiscal::VirtualEpsonPrinter& epson() { return printers_->virtualEpson(); }
    fiscal::VirtualBematech& bematech() { return printers_->virtualBematech(); }

    // What went to a printer, without the property reads.
    static QStringList sent(const fiscal::VirtualDevice& d) { return d.journal().sent(); }
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& m : dialogs->shown)
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
    fiscal::VirtualPrinters* printers_ = nullptr;
    ui::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<TestScreen> screen;
};
