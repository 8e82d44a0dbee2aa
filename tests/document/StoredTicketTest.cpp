// A plain-printer sale over a real database: stored by a writer, its ticket printed by its key through
// the sale screen's connection.

#include "DocumentFixture.h"

#include "connection/HostDatabase.h"
#include "document/TicketDevicesDb.h"
#include "printers/TQR1.h"
#include "schema/Schema.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

// Stores the header and lines the way the storing step does, keyed by the insert itself.
struct DatabaseWriter : document::SaleWriter {
    explicit DatabaseWriter(connection::HostDatabase& db) : db_(db) {}
    document::StoreResult GuardarVenta(sale::SaleState& s, const document::DocumentOptions& o) override
    {
        // The header goes in first because RETURNING gives the key that the detail rows need in
        // IDFAC.
        db::Query f(db_.transaction(), "INSERT INTO FACTURAS (ID, IDCLI, IDCA, NRO, TOTAL, DESCUENTO, NCUPON) "
                                       "VALUES (0, 1, :caja, '1', :tot, 0, :letra) RETURNING ID");
        f.setParam("caja", o.ncaja.toInt());
        f.setParam("tot", s.total());
        f.setParam("letra", s.LLetra);
        f.exec();
        const int id = int(f.value(0).toLongLong());
        for (const auto& line : s.Grid1) {
            db::Query d(db_.transaction(), "INSERT INTO DETALLE (ID, IDFAC, CANTIDAD, PRUN_REDONDEADO, DESCUEN, ARTZIP) "
                                           "VALUES (0, :f, :c, :p, :t, :a)");
            d.setParam("f", id);
            d.setParam("c", line[1].toDouble());
            d.setParam("p", line[2].toDouble());
            // Column 5 is the line total, and the ticket read back below shows it as the last
            // amount of the line.
            d.setParam("t", line[5].toDouble());
            d.setParam("a", line[0]);
            d.exec();
        }
        // Header and lines are committed together, before the key is handed back, so whoever
        // receives the key can read a complete sale.
        db_.transaction().commit();
        return document::StoreResult::stored(id);
    }
    document::StoreResult ActualizarVentaPendiente(sale::SaleState& s, const document::DocumentOptions& o) override
    {
        // A pending sale is inserted as a new one here; the test below never loads one.
        return GuardarVenta(s, o);
    }
    connection::HostDatabase& db_;
};

} // namespace

TEST_F(DocumentFixture, PlainSaleStoredAndItsTicketPrinted)
{
    schema::CreateOptions options;
    options.database = dir.filePath("caja.fdb");
    options.password = "masterkey";
    options.adminCode = "Adm1n-prueba";
    // The connection that created the database is given up, and HostDatabase then opens its own on
    // the same file.
    schema::createDatabase(options)->detach();
    connection::HostDatabase DB(db::LockWait::NoWait, options.database);
    DB.setParams({"user_name=SYSDBA", "password=masterkey"});

    QPrinter pdf(QPrinter::HighResolution);
    // Printing to a PDF in the temporary directory needs no real printer, and the size of the file
    // shows whether a ticket came out.
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("ticket.pdf"));
    document::HostSession hostSession(DB);
    DatabaseWriter dbWriter(DB);
    // The devices get a function and not a fixed reference, so the transaction is looked up when a
    // ticket is printed.
    document::TicketDevicesDb ticketDevices([&DB]() -> db::Transaction& { return DB.transaction(); }, &pdf);
    // A second document over the same s and o, since the fixture's doc is tied to the recorders
    // and would store nothing in the database.
    document::SaleDocument d(s, o, {hostSession, dbWriter, ticketDevices});
    useKind(2);
    o.ncaja = "2";

    d.f12Key();
    addItem("GALLETITAS", 3, 2.5);
    // Covers the total of 7.50 with 2.50 to spare, so payWithChange can go through.
    s.Editpagopar = 10;
    ASSERT_TRUE(d.payWithChange()) << messages().join('\n').toStdString();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    ASSERT_TRUE(d.lastStoredSale());
    EXPECT_GT(QFileInfo(dir.filePath("ticket.pdf")).size(), 0);

    // What went to the printer: the stored sale, read back by its key.
    DB.startTransaction();
    printers::NonFiscalTicket ticket(DB.transaction());
    const QStringList text = ticket.prepare(*d.lastStoredSale()).pageText(0);
    // 3 at 2.50 makes 7.50, built from the stored rows and not from the grid.
    EXPECT_TRUE(text.contains("GALLETITAS 3 2.50 7.50")) << text.join('\n').toStdString();
    EXPECT_TRUE(text.contains("Total: 7.50"));
    // The till number saved from ncaja leads back to the same key, which is what a reprint after a
    // restart relies on.
    EXPECT_EQ(printers::NonFiscalTicket::lastSaleOfTill(DB.transaction(), 2), d.lastStoredSale());
}
