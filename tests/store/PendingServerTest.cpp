// Two tills completing pending sales at the same moment through the Firebird server on loopback, each
// on its own connection: one sale is completed once; different sales of one article both book it.
#include "TestSupport.h"
#include "SaleLines.h"

#include "store/PendingSaleWriter.h"

#include <QDir>
#include <QFile>

#include <latch>
#include <thread>

namespace {

using L = sale::LineaVenta;

class PendingServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::loopbackServer(TV_FBSERVER_DIR, TV_FBSERVER_PORT, server)) << "run through ctest";
        // A file of each test's own: ctest runs the tests of this binary at the same time.
        file = QStringLiteral("pending-%1.fdb")
                   .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        options.database = server.freshDatabase(file);
        options.password = server.password;
        options.adminCode = QStringLiteral("Caja-prueba1");
        conn = schema::createDatabase(options);
        testsupport::run(*conn, "insert into ARTICULOS (ID, CODFAB, ARTICULO, PRUN, CANTV) values (7, '779001', 'YERBA', 10, 0)");
    }
    void TearDown() override
    {
        if (conn)
            conn->detach();
        if (!file.isEmpty())
            QFile::remove(QDir(server.folder).filePath(file));
    }
    void pendingSale(int id)
    {
        testsupport::run(*conn, QStringLiteral("insert into FACTURAS (ID, IDCLI, IDCA, NTALON, PENDIENTE) values (%1, 1, 9, '1', 1)").arg(id));
        testsupport::run(*conn, QStringLiteral("insert into DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN) values (%1, %2, 7, 1, 10)")
                                    .arg(id * 10).arg(id));
    }
    static store::SaleToStore venta(int id, int cantidad, int caja)
    {
        L l = lines::aceite();
        l[L::Descripcion] = QStringLiteral("YERBA");
        l[L::Cantidad] = QString::number(cantidad);
        l[L::PrecioUnitario] = QStringLiteral("10");
        l[L::Total] = l[L::TotalLinea] = sale::amountText(10.0 * cantidad);
        l[L::IdArticulo] = QStringLiteral("7");
        l.detalle = id * 10;
        store::SaleToStore v;
        v.LLetra = QStringLiteral("P");
        v.LNFAC = QString::number(id);
        v.ncaja = QString::number(caja);
        v.id = QStringLiteral("1");
        v.Grid1 = {l};
        return v;
    }
    // Each till completes its sale at once with the other; the results by till.
    std::vector<document::StoreResult> atOnce(const std::vector<store::SaleToStore>& ventas)
    {
        std::vector<document::StoreResult> out(ventas.size());
        std::latch ready(std::ptrdiff_t(ventas.size()));
        std::vector<std::thread> tills;
        for (std::size_t i = 0; i < ventas.size(); ++i)
            tills.emplace_back([&, i] {
                db::ConnectParams p;
                p.database = options.database;
                p.password = options.password;
                auto c = db::Connection::attach(p);
                {
                    db::Transaction t(*c, db::LockWait::NoWait);
                    ready.arrive_and_wait();
                    out[i] = store::PendingSaleWriter(t, nullptr, clock).ActualizarVentaPendiente(ventas[i], true);
                }
                c->detach();
            });
        for (auto& t : tills)
            t.join();
        return out;
    }
    double scalar(const QString& sql) { return testsupport::rows(*conn, sql).front().front().toDouble(); }

    testsupport::LoopbackServer server;
    QString file;
    schema::CreateOptions options;
    std::unique_ptr<db::Connection> conn;
    ui::FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(16, 0))};
};

TEST_F(PendingServer, OneSaleIsCompletedOnceAndTheOtherTillKeepsItsDocument)
{
    for (int round = 0; round < 5; ++round) {
        const int id = 1000 + 10 * round; // the other till's new sale takes the next key
        pendingSale(id);
        const auto r = atOnce({venta(id, 2, 1), venta(id, 3, 2)});
        ASSERT_TRUE(r[0].isStored()) << r[0].error.toStdString();
        ASSERT_TRUE(r[1].isStored()) << r[1].error.toStdString();
        // Exactly one till completed it; the other stored its own sale and was told.
        EXPECT_EQ((r[0].key == id) + (r[1].key == id), 1);
        const document::StoreResult& other = r[0].key == id ? r[1] : r[0];
        EXPECT_EQ(other.notice, store::PendingSaleWriter::completedElsewhereText(id));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from DETALLE where IDFAC = %1").arg(id)), 1);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from DETALLE where IDFAC = %1").arg(*other.key)), 1);
    }
    // Only the completion books the quote's quantity: 2 or 3 a round.
    const double cantv = scalar("select CANTV from ARTICULOS where ID = 7");
    EXPECT_GE(cantv, 10);
    EXPECT_LE(cantv, 15);
}

TEST_F(PendingServer, DifferentSalesOfOneArticleAreBothStoredAndBothBooked)
{
    for (int round = 0; round < 5; ++round) {
        const int a = 200 + 2 * round, b = a + 1;
        pendingSale(a);
        pendingSale(b);
        const auto r = atOnce({venta(a, 2, 1), venta(b, 3, 2)});
        ASSERT_TRUE(r[0].isStored()) << r[0].error.toStdString();
        ASSERT_TRUE(r[1].isStored()) << r[1].error.toStdString();
        EXPECT_EQ(r[0].key, a);
        EXPECT_EQ(r[1].key, b);
    }
    EXPECT_EQ(scalar("select CANTV from ARTICULOS where ID = 7"), 25);
    EXPECT_EQ(scalar("select count(*) from FACTURAS where PENDIENTE = 1"), 0);
}

} // namespace
