// Storing is all or nothing: failures after the header leave nothing, tills storing at once keep their
// own lines, storing switched off writes nothing, and a document number the printer cannot give still
// stores the sale.
#include "TillLoad.h"

#include <QDir>

#include <atomic>
#include <set>
#include <thread>

namespace {

using store::SaleToStore;

// Everything but the grid keeps its default, including the printer settings; tests that want the
// printer asked set impresora themselves.
SaleToStore venta(std::vector<sale::LineaVenta> grid)
{
    SaleToStore v;
    v.Grid1 = std::move(grid);
    return v;
}

// A database-side failure on the line whose text is "FALLA", after the header and earlier lines are in.
void failOnMarkedLine(db::Connection& conn)
{
    conn.executeImmediate("CREATE EXCEPTION LINEA_RECHAZADA 'linea rechazada'");
    // ARTZIP receives the grid row's description, which is how a test picks the line that fails.
    conn.executeImmediate("CREATE TRIGGER DETALLE_FALLA FOR DETALLE ACTIVE BEFORE INSERT POSITION 10 AS "
                          "BEGIN IF (NEW.ARTZIP = 'FALLA') THEN EXCEPTION LINEA_RECHAZADA; END");
}

TEST_F(StoreFixture, AFailureOnALineLeavesNoPartOfTheSaleAndARetryStoresItOnce)
{
    failOnMarkedLine(*conn);
    // Work of the till's transaction from before the sale is not the sale's to undo.
    {
        // Left uncommitted in the transaction the writer also uses, so undoing the failed sale by
        // rolling back all of tr would lose this name too.
        db::Query q(*tr, "update EMPRESAS set NOMBRE = 'ALMACEN LUNA'");
        q.exec();
    }
    sale::LineaVenta mala = lines::aceite();
    mala[sale::LineaVenta::Descripcion] = "FALLA";
    // The bad row is third of four: the header and two lines are already in when the database
    // refuses it.
    SaleToStore v = venta({lines::oferta(), lines::aceite(), mala, lines::vale()});

    const document::StoreResult r = writer->GuardarVenta(v);
    EXPECT_EQ(r.kind, document::StoreResult::Kind::Failed);
    EXPECT_TRUE(r.error.contains("linea rechazada")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QString::fromUtf8("No se guardó nada"))) << r.error.toStdString();
    // Commits the new name together with anything the sale left behind, so the counts of zero
    // prove the undo and the name proves it went no further than the sale.
    tr->commit();
    EXPECT_EQ(count("FACTURAS"), 0);
    EXPECT_EQ(count("DETALLE"), 0);
    EXPECT_EQ(scalar("select NOMBRE from EMPRESAS").toString(), "ALMACEN LUNA");

    // Repairs the same sale in place and stores it again on the same transaction, with the trigger
    // still active.
    v.Grid1[2][sale::LineaVenta::Descripcion] = "ACEITE 900";
    const document::StoreResult again = writer->GuardarVenta(v);
    ASSERT_TRUE(again.isStored()) << again.error.toStdString();
    EXPECT_EQ(count("FACTURAS"), 1);
    EXPECT_EQ(scalar("select count(*) from DETALLE where IDFAC = :i", {{"i", *again.key}}).toInt(), 4);
}

TEST_F(StoreFixture, ARefusedHeaderOrAnUnreadableCellStoresNothing)
{
    SaleToStore sinCliente = venta({lines::aceite()});
    sinCliente.LLetra = "A";
    sinCliente.id = "999"; // no such customer
    sale::LineaVenta rota = lines::aceite();
    // A decimal comma is not accepted as a number; the cell has to be reported rather than read as
    // 1 or 15.
    rota[sale::LineaVenta::Cantidad] = "1,5";
    const SaleToStore ilegible = venta({lines::oferta(), rota});

    const document::StoreResult a = writer->GuardarVenta(sinCliente);
    EXPECT_EQ(a.kind, document::StoreResult::Kind::Failed);
    EXPECT_TRUE(a.error.contains("FK_FACTURAS_CLIENTES")) << a.error.toStdString();
    // Runs on the same transaction right after the refused header, so one failed sale must not
    // block the next attempt.
    const document::StoreResult b = writer->GuardarVenta(ilegible);
    EXPECT_EQ(b.kind, document::StoreResult::Kind::Failed);
    EXPECT_TRUE(b.error.contains(QString::fromUtf8("La línea 2 (\"ACEITE 900\")"))) << b.error.toStdString();
    EXPECT_TRUE(b.error.contains("\"1,5\"")) << b.error.toStdString();
    tr->commit();
    EXPECT_EQ(count("FACTURAS"), 0);
    EXPECT_EQ(count("DETALLE"), 0);
}

TEST_F(StoreFixture, TextsLongerThanTheirColumnsAreCutAndTheSaleStored)
{
    // A 58-character description with its 13-digit code in front, and a card text past 60 characters.
    sale::LineaVenta larga = lines::aceite();
    // The code and space take 14 characters, so the text is 72 long; the cut to 60 keeps the code
    // and 46 of the 58 letters.
    const QString descripcion = QStringLiteral("7790001234567 ") + QString(58, QLatin1Char('D'));
    larga[sale::LineaVenta::Descripcion] = descripcion;
    SaleToStore v = venta({larga});
    v.MEDIO = 1;
    v.ecomp = "4509123412341234";
    v.edes = "MARIA FERNANDA GONZALEZ DEL VALLE";

    const document::StoreResult r = writer->GuardarVenta(v);
    ASSERT_TRUE(r.isStored()) << r.error.toStdString();
    EXPECT_EQ(scalar("select ARTZIP from DETALLE").toString(), descripcion.left(60));
    // The expected text comes from the store's own paymentText, so this checks the cut at 60 and
    // not the wording.
    EXPECT_EQ(scalar("select FPAGO from FACTURAS").toString(),
        store::paymentText(1, v.ecomp, v.edes).left(60));
    // Cutting must not be silent: the log has to name each column that lost text.
    const QString logged = log.lines().join('\n');
    EXPECT_TRUE(logged.contains("ARTZIP")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("FPAGO")) << logged.toStdString();
}

TEST_F(StoreFixture, StoringSwitchedOffOrAnEmptyGridWritesNothing)
{
    SaleToStore apagado = venta({lines::aceite()});
    // The printer is set up as in use here, so the empty journal at the end shows that a sale not
    // to be stored does not even ask it for a number.
    apagado.CHKPRES = false;
    apagado.impresora.TipoImpresora = 0;
    apagado.impresora.USAR = true;
    // The grid has two rows but no cell is filled, and that counts as empty.
    const SaleToStore vacia = venta({sale::LineaVenta{}, sale::LineaVenta{}});

    EXPECT_EQ(writer->GuardarVenta(apagado).kind, document::StoreResult::Kind::NotStored);
    EXPECT_EQ(writer->GuardarVenta(vacia).kind, document::StoreResult::Kind::NotStored);
    tr->commit();
    EXPECT_EQ(count("FACTURAS"), 0);
    EXPECT_EQ(count("DETALLE"), 0);
    EXPECT_TRUE(ostrak.journal().isEmpty()) << ostrak.journal().lines().join('\n').toStdString();
}

TEST_F(StoreFixture, NumbersFromTheDatabaseAreTheSalesOwnKeysNeverRepeated)
{
    // Takes key 57 in the table the sales share, so the keys handed out next must lie above it.
    run("insert into FACTURAS (ID, IDCLI, IDCA, NCUPON) values (57, 0, 1, 'X')"); // a shift closing
    std::set<QString> nros;
    for (int i = 0; i < 3; ++i) {
        const document::StoreResult r = writer->GuardarVenta(venta({lines::aceite()}));
        ASSERT_TRUE(r.isStored()) << r.error.toStdString();
        EXPECT_TRUE(r.numberFromDatabase);
        EXPECT_GT(*r.key, 57);
        EXPECT_EQ(r.number, QString::number(*r.key));
        nros.insert(r.number);
    }
    // A set drops duplicates, so three entries mean three different numbers.
    EXPECT_EQ(nros.size(), 3u);
}

TEST_F(StoreFixture, AnUnreadablePrinterNumberStillStoresTheSaleAndSaysSoInTheLog)
{
    SaleToStore v = venta({lines::aceite()});
    v.impresora.TipoImpresora = 0;
    v.impresora.USAR = true;
    // Makes the printer's number query fail; the sale must then fall back to its own key as the
    // number.
    ostrak.failures().failOn("UltimoTicket", 1, "Error de comunicación");

    const document::StoreResult r = writer->GuardarVenta(v);
    ASSERT_TRUE(r.isStored()) << r.error.toStdString();
    EXPECT_TRUE(r.numberFromDatabase);
    EXPECT_EQ(scalar("select NRO from FACTURAS where ID = :i", {{"i", *r.key}}).toString(), QString::number(*r.key));
    EXPECT_EQ(scalar("select count(*) from DETALLE where IDFAC = :i", {{"i", *r.key}}).toInt(), 1);
    const QString logged = log.lines().join('\n');
    // The log has to hold both the number used instead and the printer's error, since the result
    // itself reports success.
    EXPECT_TRUE(logged.contains(QStringLiteral("guardada con el número %1 de la base").arg(*r.key))) << logged.toStdString();
    EXPECT_TRUE(logged.contains("UltimoTicket: Error de comunicación")) << logged.toStdString();
}

TEST_F(StoreFixture, ThePrinterIsAskedForItsNumberWithoutPrintingAndGetsTheTrailerLines)
{
    // The counter starts at 41 and one ticket is printed before the sale, which is expected to get
    // number 42.
    ostrak.setCounters(41, 20, 30);
    ostrak.AbrirDocumentoFiscal('T');
    ostrak.ImprimirArticulo("ACEITE 900", 1, 12.1, 21, 0);
    ostrak.CerrarDocumentoFiscal();
    ostrak.FijarLineaEncabezado(10, "PAGO ANTERIOR");
    for (int n = 11; n <= 19; ++n)
        ostrak.FijarLineaEncabezado(n, QStringLiteral("linea %1").arg(n));
    const QStringList papel = ostrak.paper().lines();
    // Drops the calls made by the preparation, leaving only those of GuardarVenta to be checked.
    ostrak.journal().clear();

    SaleToStore contado = venta({lines::aceite()});
    contado.impresora.TipoImpresora = 0;
    contado.impresora.USAR = true;
    const document::StoreResult r = writer->GuardarVenta(contado);
    ASSERT_TRUE(r.isStored());
    EXPECT_EQ(r.number, "42");
    EXPECT_EQ(ostrak.paper().lines(), papel);
    ASSERT_FALSE(ostrak.journal().isEmpty());
    EXPECT_EQ(ostrak.journal().entries().front().name, "UltimoTicket");
    EXPECT_EQ(ostrak.journal().names(), QStringList(9, "FijarLineaEncabezado"));
    EXPECT_EQ(ostrak.line(10), std::optional<QString>("PAGO ANTERIOR")); // cash leaves line 10 alone
    // An empty optional means the line was cleared of the text set above.
    for (int n = 11; n <= 19; ++n)
        EXPECT_FALSE(ostrak.line(n)) << n;

    SaleToStore cheque = contado;
    cheque.MEDIO = 2;
    cheque.ecomp = "0099";
    cheque.edes = "NACION";
    ASSERT_TRUE(writer->GuardarVenta(cheque).isStored());
    EXPECT_EQ(ostrak.line(10), std::optional<QString>(QString::fromUtf8("CHEQUE:  Nº: 0099  Banco: NACION")));
}

// Two tills on one database file, each with its own connection, storing at the same time.
TEST_F(StoreFixture, TwoTillsStoringAtOnceEachKeepTheirOwnLines)
{
    constexpr int kSales = 40;
    constexpr int kLines = 5;
    std::atomic<int> failed{0};
    // Attaches inside the thread so that each till has a connection of its own. The captures are
    // references to locals, so both threads must be joined before the test returns.
    auto till = [&](int caja) {
        db::ConnectParams p;
        p.database = dir.filePath("store.fdb");
        p.password = "masterkey";
        auto c = db::Connection::attach(p);
        // Both threads add their failures here, hence the atomic.
        failed += load::storeSales(*c, caja, 0, kSales, kLines, clock);
        c->detach();
    };
    std::thread a(till, 1), b(till, 2);
    a.join();
    b.join();

    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(count("FACTURAS"), 2 * kSales);
    // 2 tills * 40 sales * 5 lines = 400.
    EXPECT_EQ(count("DETALLE"), 2 * kSales * kLines);
    // The counts above would still add up if lines had landed under the other till's sale, so the
    // sales are checked as well.
    load::expectWhole(load::check(*conn, kLines));
}

} // namespace
