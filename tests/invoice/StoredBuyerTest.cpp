// The stored sale carries the buyer the printer printed: the buyer window's customer number and zone,
// the sale screen's name and number after the invoice opened.
#include "InvoiceFixture.h"

#include "invoice/TFAC_cli.h"
#include "store/SaleRowWriter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// idcli and zona are expected results, not inputs. The cases expect 7 and 3 once the customer has
// been searched for, and 0 and 1 when the buyer was only typed in.
struct StoredCase {
    int kind;
    char letter;
    bool found;       // the customer was searched and found
    int idcli, zona;  // as stored
};
void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << " invoice " << c.letter << (c.found ? " found" : " typed");
}

sale::LineaVenta line()
{
    using L = sale::LineaVenta;
    L l;
    l[L::Descripcion] = QStringLiteral("YERBA 1KG");
    l[L::Cantidad] = QStringLiteral("1.000");
    l[L::PrecioUnitario] = QStringLiteral("900.000");
    // The price includes the tax, so the tax share is 900 * 21 / 121 = 156.198, written 156.20.
    l[L::Iva] = QStringLiteral("156.20");
    l[L::Total] = QStringLiteral("900.00");
    l[L::TotalLinea] = QStringLiteral("900.00");
    l[L::IdArticulo] = QStringLiteral("5");
    l[L::TasaIva] = QStringLiteral("21");
    return l;
}

} // namespace

class StoredBuyerTest : public InvoiceFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBuyerTest, TheSaleRowHoldsThePrintedBuyer)
{
    const StoredCase c = GetParam();
    // The stored customer is PEREZ JUAN, while the window later gets PEREZ JUAN CARLOS. The two
    // differ so that the COMPRADOR check can tell the printed name from the customer's record.
    addCliente({7, QStringLiteral("PEREZ JUAN"), QStringLiteral("20333444559")});
    screen->useKind(c.kind);
    invoice::TFAC_cli w(screen->sale());
    ASSERT_TRUE(screen->f10());
    w.show();
    if (c.found) {
        // Only the first digits of the CUIT are typed, so the search has to find customer 7 by a
        // prefix.
        QTest::keyClicks(w.buscar, QStringLiteral("20333"));
        QTest::keyClick(w.buscar, Qt::Key_Return);
    }
    // Name and CUIT are set after the search so that they replace whatever it filled in. In the
    // typed cases they are all the window knows of the buyer.
    w.Ednombre->setText(QStringLiteral("PEREZ JUAN CARLOS"));
    w.EdCuit->setText(QStringLiteral("20333444559"));
    w.Comboiva->setCurrentIndex(0);
    w.Combodoc->setCurrentIndex(0);
    ASSERT_TRUE(c.letter == 'A' ? w.invoiceA() : w.invoiceB());

    store::SaleToStore venta;
    venta.impresora = screen->options.impresora;
    venta.LLetra = screen->state.LLetra;
    venta.Grid1 = {line()};
    venta.LabTOTAL = QStringLiteral("900.00");
    // Name and CUIT are taken from the sale state, where the invoice left them, but the customer
    // number and zone come from the window's own fields.
    venta.Ednombre = screen->state.Ednombre;
    venta.EdCuit = screen->state.EdCuit;
    venta.id = w.id->text();
    venta.edz = w.edz->text();
    const auto r = store::SaleRowWriter(*tr, &ostrak()).GuardarVenta(venta);
    ASSERT_TRUE(r.isStored()) << r.error.toStdString();

    // A second connection sees the row only if GuardarVenta has committed it; reading through tr
    // would also show uncommitted work.
    auto other = db::Connection::attach(conn->params());
    db::Transaction read(*other, db::LockWait::Wait);
    db::Query q(read, QStringLiteral("select IDCLI, ZONACLI, COMPRADOR, CUIT, NCUPON from FACTURAS where ID = :ID"));
    q.setParam(QStringLiteral("ID"), *r.key);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt(QStringLiteral("IDCLI")), c.idcli);
    EXPECT_EQ(q.asInt(QStringLiteral("ZONACLI")), c.zona);
    EXPECT_EQ(q.asString(QStringLiteral("COMPRADOR")), QStringLiteral("PEREZ JUAN CARLOS"));
    EXPECT_EQ(q.asString(QStringLiteral("CUIT")), QStringLiteral("20333444559"));
    EXPECT_EQ(q.asString(QStringLiteral("NCUPON")), QString(QLatin1Char(c.letter)));
}

// Both ways of giving the buyer are run with an A and with a B invoice, over five printer kinds.
INSTANTIATE_TEST_SUITE_P(Buyers, StoredBuyerTest,
    ::testing::Values(StoredCase{0, 'B', true, 7, 3}, StoredCase{5, 'A', true, 7, 3}, StoredCase{1, 'B', true, 7, 3},
        StoredCase{3, 'A', false, 0, 1}, StoredCase{2, 'B', false, 0, 1}),
    [](const ::testing::TestParamInfo<StoredCase>& i) {
        return "Kind" + std::to_string(i.param.kind) + std::string(1, i.param.letter) + (i.param.found ? "Found" : "Typed");
    });
