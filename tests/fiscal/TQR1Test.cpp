// The non-fiscal ticket TQR1 read back as text, over a fresh database.

#include "FiscalTestUtil.h"
#include "db/Database.h"
#include "printers/TQR1.h"
#include "schema/Schema.h"
#include "ui/Clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates a new database per test and keeps one transaction open on it, which the helpers and the
// tickets share. The members are destroyed in reverse order, so the transaction goes before its
// connection and the connection before the folder with the database file.
class TicketDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        schema::CreateOptions options;
        options.database = dir.filePath("tqr1.fdb");
        options.password = "masterkey";
        options.adminCode = "Adm1n-prueba";
        conn = schema::createDatabase(options);
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);
        run("UPDATE EMPRESAS SET NOMBRE = 'SUPER LA ESQUINA', DOMICILIO = 'SAN MARTIN 120', TELEFONOS = '4412233', "
            "PIE_TICKET_1 = 'GRACIAS POR SU COMPRA', PIE_TICKET_2 = 'NO VALIDO COMO FACTURA'");
    }

    // Parameters are bound by name: the keys of the map carry no colon, unlike the placeholders in
    // the SQL.
    void run(const QString& sql, const QVariantMap& params = {})
    {
        db::Query q(*tr, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.exec();
    }
    // A stored sale of till `caja` with its lines (text, quantity, unit price).
    int sale(int caja, const QString& nro, double total, double descuento,
        const std::vector<std::tuple<QString, double, double>>& lines)
    {
        // The row is sent with ID 0, and RETURNING gives the key it was really stored under. The
        // detail lines need that key as their IDFAC, so the header has to be inserted first.
        db::Query f(*tr, "INSERT INTO FACTURAS (ID, IDCLI, IDCA, NRO, TOTAL, DESCUENTO, NCUPON) "
                         "VALUES (0, 1, :caja, :nro, :tot, :des, 'P') RETURNING ID");
        f.setParam("caja", caja);
        f.setParam("nro", nro);
        f.setParam("tot", total);
        f.setParam("des", descuento);
        f.exec();
        const int id = int(f.value(0).toLongLong());
        // The value bound to DESCUEN is quantity times unit price, 2 x 20 = 40 for the sugar line.
        // IDART is 1 on all lines, so the text in ARTZIP is what tells them apart.
        for (const auto& [text, cantidad, precio] : lines)
            run("INSERT INTO DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN_REDONDEADO, DESCUEN, ARTZIP) "
                "VALUES (0, :f, 1, :c, :p, :t, :a)",
                {{"f", id}, {"c", cantidad}, {"p", precio}, {"t", cantidad * precio}, {"a", text}});
        return id;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
};

} // namespace

TEST_F(TicketDatabase, TicketOfTheStoredSaleByItsKey)
{
    // The figures agree with each other: 60 + 2 x 20 = 100, less the discount of 4.50, is 95.50.
    const int mine = sale(1, "0000123", 95.5, 4.5,
        {{QString::fromUtf8("YERBA SUAVE 1KG CON PALO ÑANDÚ MARCA MUY LARGA"), 1, 60}, {"AZUCAR", 2, 20}});
    // Makes the newest sale a different one, so a ticket that took the latest sale instead of the
    // given key would show CHICLES.
    sale(2, "0000124", 10, 0, {{"CHICLES", 1, 10}}); // another till's later sale

    printers::NonFiscalTicket ticket(*tr);
    // Installed after the ticket was built but before prepare. The fixed time on the page
    // therefore shows that the clock is read while preparing.
    ui::Clock::setInstance(std::make_unique<ui::FixedClock>(QDateTime(QDate(2026, 12, 21), QTime(9, 5))));
    const report::PageSet& pages = ticket.prepare(mine);

    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.pageSizeMm, QSizeF(77.2, 195.1));
    // The long description is cut after 35 characters, not bytes: Ñ and Ú count once each, though
    // they take two bytes in UTF-8. Quantities are whole here, while prices and totals have two
    // decimals.
    EXPECT_EQ(pages.pageText(0),
        (QStringList{"SUPER LA ESQUINA", "SAN MARTIN 120 4412233", "Fecha: 21/12/2026 09:05:00",
            QString::fromUtf8("Nº: 0000123"), "DESCRIPCION            CANT. PRECIO  TOTAL",
            QString::fromUtf8("YERBA SUAVE 1KG CON PALO ÑANDÚ MARC 1 60.00 60.00") /* 35 characters */, "AZUCAR 2 20.00 40.00",
            "Bonif/Descuentos: 4.50", "Total: 95.50", "GRACIAS POR SU COMPRA", "NO VALIDO COMO FACTURA", "."}))
        << pages.pageText(0).join('\n').toStdString();

    // The other till has the newer sale, so the search really goes by till. A till without sales
    // gives no value.
    EXPECT_EQ(printers::NonFiscalTicket::lastSaleOfTill(*tr, 1), mine);
    EXPECT_EQ(printers::NonFiscalTicket::lastSaleOfTill(*tr, 7), std::nullopt);
}

TEST_F(TicketDatabase, UnknownSaleGivesAnEmptyTicketWithoutTheLatestSaleView)
{
    printers::NonFiscalTicket ticket(*tr);
    // The database has no sales yet, so key 999 finds nothing. The ticket still has a first page
    // with the company's heading.
    const QStringList text = ticket.prepare(999).pageText(0);
    EXPECT_TRUE(text.contains("SUPER LA ESQUINA"));
    EXPECT_FALSE(text.join('\n').contains("AZUCAR"));

    // The ticket never reads the latest-sale view.
    const int mine = sale(1, "77", 10, 0, {{"CHICLES", 1, 10}});
    // The sale is committed before the view is dropped. The same transaction object then serves
    // the second ticket, so it has to remain usable after a commit.
    tr->commit();
    // With the view gone, a ticket that queried it would fail, so the printed line is the proof.
    conn->executeImmediate("DROP VIEW VDETALLE");
    printers::NonFiscalTicket again(*tr);
    EXPECT_TRUE(again.prepare(mine).pageText(0).contains("CHICLES 1 10.00 10.00"));
}
