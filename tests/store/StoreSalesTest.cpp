// Sales of every kind stored and read back row by row from a real database.
#include "SaleLines.h"

#include "printers/PrinterKind.h"

#include <functional>

namespace {

using store::SaleToStore;

// One DETALLE row as it must be read back. The expected lines below fill it by position, and
// swapping two of the doubles still compiles, so keep the member order and the initialisers in
// step.
struct LineaEsperada {
    int IDART;
    double CANTIDAD, PRUN, DESCUEN, IVA, SUBTOTAL, DESCUENTOS, VALOR_IB;
    QString CODFAB, ARTZIP;
    int CAJA_NUM;
};

// One sale and what must be found after storing it. armar fills the input, impresora (left empty
// when no printer takes part) closes a document before the store, and the remaining members are
// compared with FACTURAS and DETALLE. The cases fill it by position, so a new member has to be
// added to each of them at the same place.
struct CasoVenta {
    const char* nombre;
    std::function<void(SaleToStore&)> armar;
    std::function<void(fiscal::VirtualOstrak&)> impresora; // the document the printer just closed
    // Header.
    int IDCLI;
    QString COMPRADOR, CUIT;
    QString NRO; // empty: the sale's own key
    double TOTAL, IVA, DESCUENTO;
    int MEDIO;
    QString FPAGO;
    int NCUOTAS, ZONACLI;
    std::vector<LineaEsperada> lineas;
};

// Leaves the sale without a printed document, so the cases built on it leave NRO empty and expect
// the sale's key as its number.
void noFiscal(SaleToStore& v)
{
    v.impresora.TipoImpresora = printers::kNoFiscalKind;
    v.impresora.USAR = false;
    v.impresora.nofis = true;
}

// Cases built on this also need an impresora step: the NRO they expect is the number of the
// document closed there.
void ostrak(SaleToStore& v)
{
    v.impresora.TipoImpresora = 0;
    v.impresora.USAR = true;
    v.impresora.nofis = false;
}

// Closing the document moves the counter of its kind on by one: from 20 an 'A' becomes 21 and from
// 30 a 'B' becomes 31, the NRO of those cases. Only the number matters to the stored sale. The
// article printed here costs 12.10, while the cheque case expects the 36.00 of its own grid.
void facturado(fiscal::VirtualOstrak& p, int codigo)
{
    p.setCounters(41, 20, 30);
    p.EnviarDatosCliente("FERRETERIA SUR", "30123456789", 'C', 'I');
    p.AbrirDocumentoFiscal(codigo);
    p.ImprimirArticulo("ACEITE 900", 1, 12.1, 21, 0);
    p.CerrarDocumentoFiscal();
}

// The id must match the CLIENTES row the test inserts. The zone "2" comes back as ZONACLI 2, where
// cases without this buyer expect 1, and the CUIT is stored with its dashes although the printer
// is given bare digits.
void comprador(SaleToStore& v)
{
    v.id = "5";
    v.edz = "2";
    v.Ednombre = "FERRETERIA SUR";
    v.EdCuit = "30-12345678-9";
}

// 4 units at 10 make 40, and 4 of discount leave 36, held in both DESCUEN and SUBTOTAL. IVA is
// 21/121 of the 40 before the discount: 40 * 21 / 121 = 6.94.
const LineaEsperada kOferta{7, 4, 10, 36, 6.94, 36, 4, 0, "779001", "Bonif. YERBA 1KG", 1};
// The price includes the tax: 12.10 * 21 / 121 = 2.10.
const LineaEsperada kAceite{8, 1, 12.1, 12.1, 2.1, 12.1, 0, 5, "779002", "ACEITE 900", 1};

// Each case is the sale, the printer step, the header values and the lines, in the member order of
// CasoVenta. Header amounts are the sums of the lines: the first case has 36 + 12.10 = 48.10 in
// total and 6.94 + 2.10 = 9.04 of IVA.
std::vector<CasoVenta> casos()
{
    return {
        {"ticket_no_fiscal",
            [](SaleToStore& v) {
                noFiscal(v);
                v.Grid1 = {lines::oferta(), lines::aceite()};
                v.LabTOTAL = "48.10";
            },
            {}, 1, "CONSUMIDOR FINAL", "0000000", "", 48.10, 9.04, 4.00, 0, "CONTADO: ", 0, 1,
            {kOferta, kAceite}},
        {"factura_A_ostrak_tarjeta",
            [](SaleToStore& v) {
                ostrak(v);
                comprador(v);
                v.LLetra = "A";
                // The one case with this set is also the one that expects NCUOTAS 1 instead of 0.
                v.ChkPag = true;
                v.MEDIO = 1;
                v.ecomp = "4512";
                v.edes = "VISA";
                v.Grid1 = {lines::aceite("FERRETERIA SUR")};
            },
            [](fiscal::VirtualOstrak& p) { facturado(p, 'A'); }, 5, "FERRETERIA SUR", "30-12345678-9", "21", 12.10,
            2.10, 0, 1, "TARJETA:  Nº: 4512  Nombre: VISA", 1, 2, {kAceite}},
        {"factura_B_ostrak_cheque",
            [](SaleToStore& v) {
                ostrak(v);
                comprador(v);
                v.LLetra = "B";
                v.MEDIO = 2;
                v.ecomp = "0099";
                v.edes = "NACION";
                v.Grid1 = {lines::oferta()};
            },
            [](fiscal::VirtualOstrak& p) { facturado(p, 'B'); }, 5, "FERRETERIA SUR", "30-12345678-9", "31", 36.00,
            6.94, 4.00, 2, "CHEQUE:  Nº: 0099  Banco: NACION", 0, 2, {kOferta}},
        {"ticket_ostrak",
            [](SaleToStore& v) {
                ostrak(v);
                v.MEDIO = 3;
                v.ecomp = "77";
                v.edes = "CUPON";
                v.Grid1 = {lines::aceite()};
            },
            [](fiscal::VirtualOstrak& p) {
                // The ticket has a counter of its own, the first: 41 becomes 42, while the other
                // two stay as they were.
                p.setCounters(41, 20, 30);
                p.AbrirDocumentoFiscal('T');
                p.ImprimirArticulo("ACEITE 900", 1, 12.1, 21, 0);
                p.CerrarDocumentoFiscal();
            },
            1, "CONSUMIDOR FINAL", "0000000", "42", 12.10, 2.10, 0, 3, "BONOS-CUPON:  Nº: 77  Descripción: CUPON", 0,
            1, {kAceite}},
        {"presupuesto_sin_ingresos_brutos",
            [](SaleToStore& v) {
                noFiscal(v);
                comprador(v);
                // With this letter the line must be stored with VALOR_IB 0. kAceite expects 5,
                // which is why the expected line is written out here.
                v.LLetra = "P";
                v.MEDIO = 4;
                v.Grid1 = {lines::aceite("FERRETERIA SUR")};
            },
            {}, 5, "FERRETERIA SUR", "30-12345678-9", "", 12.10, 2.10, 0, 4, "OTROS:  Nº:   Descripción: ", 0, 2,
            {{8, 1, 12.1, 12.1, 2.1, 12.1, 0, 0, "779002", "ACEITE 900", 1}}},
        {"devolucion_con_separadores",
            [](SaleToStore& v) {
                noFiscal(v);
                // The returned line is negative throughout and reduces the header: 2000 - 1234.50
                // = 765.50 in total, and 347.11 - 214.25 = 132.86 of IVA.
                v.Grid1 = {lines::heladera(), lines::devolucion()};
            },
            {}, 1, "CONSUMIDOR FINAL", "0000000", "", 765.50, 132.86, 0, 0, "CONTADO: ", 0, 1,
            {{9, 2, 1000, 2000, 347.11, 2000, 0, 0, "779003", "HELADERA", 1},
                {9, -1, -1234.5, -1234.5, -214.25, -1234.5, 0, 0, "779003", "DEVOLUCION DE: 779003", 1}}},
        {"descuento_y_vale_con_total_viejo_en_pantalla",
            [](SaleToStore& v) {
                noFiscal(v);
                // A MEDIO outside the 0 to 4 used above is stored unchanged, and FPAGO is then the
                // bare "CONTADO" without the colon of medium 0.
                v.MEDIO = 9;
                // The total comes from the lines: 12.10 + 36 - 25 - 4.50 = 18.60, with IVA 2.10 +
                // 6.94 - 0.78 = 8.26. The header's DESCUENTO stays at the 4.00 inside the offer
                // line; the separate discount line of 25 lowers only the total.
                v.Grid1 = {lines::aceite(), lines::oferta(), lines::descuento(), lines::vale()};
                v.LabTOTAL = "999.00"; // left stale by a deleted line
            },
            {}, 1, "CONSUMIDOR FINAL", "0000000", "", 18.60, 8.26, 4.00, 9, "CONTADO", 0, 1,
            {kAceite, kOferta, {0, 1, 25, 0, 0, -25, 0, 0, "", "DESCUENTO", 1},
                {0, 3, 1.5, 0, -0.78, -4.5, 0, 0, "100", "VALE ENVASES", 1}}},
    };
}

// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const CasoVenta& c, std::ostream* os) { *os << c.nombre; }

class StoreSales : public StoreFixture, public ::testing::WithParamInterface<CasoVenta> {};

// Runs once per case: prints if needed, stores, then reads the header and the lines back with
// plain selects. The select on FACTURAS has no filter, so the test depends on the stored sale
// being the only one in the database.
TEST_P(StoreSales, HeaderAndEveryLineAsTheGridHoldsThem)
{
    const CasoVenta& c = GetParam();
    run("insert into CLIENTES (ID, NOMBRE) values (5, 'FERRETERIA SUR')");
    // The document has to be closed before the sale is stored, because its number is what NRO must
    // hold. Here ostrak is the fixture's virtual printer, which hides the free function of the
    // same name.
    if (c.impresora)
        c.impresora(ostrak);
    SaleToStore v;
    // Common values go in before armar so that a case can override them. They are checked below as
    // IDCA, NTALON and VENDEDOR.
    v.ncaja = "1";
    v.ETALON = "0";
    v.ECOV = "3";
    c.armar(v);

    const document::StoreResult r = writer->GuardarVenta(v);
    // Stops here on failure, since the checks below dereference r.key.
    ASSERT_TRUE(r.isStored()) << r.error.toStdString();
    EXPECT_EQ(r.lines, int(c.lineas.size()));

    const auto h = rows("select ID, IDCLI, IDCA, NRO, FPAGO, FECHA, NCUPON, TARJETA, NCUOTAS, TOTAL, NETO, IVA, "
                        "NTALON, PENDIENTE, VENDEDOR, DESCUENTO, RECARGO, TURNO, ZONACLI, COMPRADOR, CUIT, MEDIO, "
                        "HORA_TURNO from FACTURAS");
    ASSERT_EQ(h.size(), 1u);
    const QVariantList& f = h.front();
    EXPECT_EQ(f[0].toInt(), *r.key);
    EXPECT_EQ(f[1].toInt(), c.IDCLI);
    EXPECT_EQ(f[2].toInt(), 1);
    EXPECT_EQ(f[3].toString(), c.NRO.isEmpty() ? QString::number(*r.key) : c.NRO);
    EXPECT_EQ(r.number, f[3].toString());
    EXPECT_EQ(f[4].toString(), c.FPAGO);
    EXPECT_EQ(f[5].toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(f[6].toString(), v.LLetra);
    // Stays null even for the card sale, whose card details go into the FPAGO text.
    EXPECT_TRUE(f[7].isNull());
    EXPECT_EQ(f[8].toInt(), c.NCUOTAS);
    EXPECT_DOUBLE_EQ(f[9].toDouble(), c.TOTAL);
    // NETO is not in the case but derived from it, 48.10 - 9.04 = 39.06 for the first. The
    // subtraction can leave a rounding residue, hence the tolerance.
    EXPECT_NEAR(f[10].toDouble(), c.TOTAL - c.IVA, 1e-9);
    EXPECT_DOUBLE_EQ(f[11].toDouble(), c.IVA);
    EXPECT_EQ(f[12].toString(), "0");
    EXPECT_EQ(f[13].toInt(), 0);
    EXPECT_EQ(f[14].toString(), "3");
    EXPECT_DOUBLE_EQ(f[15].toDouble(), c.DESCUENTO);
    EXPECT_EQ(f[16].toDouble(), 0.0);
    EXPECT_EQ(f[17].toString(), QString::fromUtf8("MAÑANA"));
    EXPECT_EQ(f[18].toInt(), c.ZONACLI);
    EXPECT_EQ(f[19].toString(), c.COMPRADOR);
    EXPECT_EQ(f[20].toString(), c.CUIT);
    EXPECT_EQ(f[21].toInt(), c.MEDIO);
    EXPECT_EQ(f[22].toTime(), QTime(10, 45, 30));

    const auto d = rows("select IDFAC, IDART, CANTIDAD, PRUN, DESCUEN, IVA, SUBTOTAL, DESCUENTOS, VALOR_IB, CODFAB, "
                        "ARTZIP, CAJA_NUM from DETALLE order by ID");
    // Must stop on a mismatch, because the loop indexes c.lineas by the rows read.
    ASSERT_EQ(d.size(), c.lineas.size());
    double suma = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const QVariantList& l = d[i];
        const LineaEsperada& e = c.lineas[i];
        EXPECT_EQ(l[0].toInt(), *r.key);
        EXPECT_EQ(l[1].toInt(), e.IDART);
        EXPECT_DOUBLE_EQ(l[2].toDouble(), e.CANTIDAD);
        EXPECT_DOUBLE_EQ(l[3].toDouble(), e.PRUN);
        EXPECT_DOUBLE_EQ(l[4].toDouble(), e.DESCUEN);
        EXPECT_DOUBLE_EQ(l[5].toDouble(), e.IVA);
        EXPECT_DOUBLE_EQ(l[6].toDouble(), e.SUBTOTAL);
        EXPECT_DOUBLE_EQ(l[7].toDouble(), e.DESCUENTOS);
        EXPECT_DOUBLE_EQ(l[8].toDouble(), e.VALOR_IB);
        EXPECT_EQ(l[9].toString(), e.CODFAB);
        EXPECT_EQ(l[10].toString(), e.ARTZIP);
        EXPECT_EQ(l[11].toInt(), e.CAJA_NUM);
        suma += l[6].toDouble();
    }
    // The back office sums SUBTOTAL as the line amount: it must give the sale's total.
    EXPECT_NEAR(suma, c.TOTAL, 0.005);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// every nombre has to follow that.
INSTANTIATE_TEST_SUITE_P(Sales, StoreSales, ::testing::ValuesIn(casos()),
    [](const auto& info) { return std::string(info.param.nombre); });

// Covers the columns the cases above leave out, such as COSTO, PIVA and NOMBREPRO, on one
// discounted line.
TEST_F(StoreFixture, EveryColumnOfALineIsStored)
{
    SaleToStore v;
    v.impresora.TipoImpresora = printers::kNoFiscalKind;
    v.Grid1 = {lines::oferta()};
    ASSERT_TRUE(writer->GuardarVenta(v).isStored());

    const auto d = rows("select ID, IDFAC, IDART, CANTIDAD, PRUN, DESCUEN, RECARGO, IVA, INTERNO, FECHA, CODFAB, "
                        "NOMBREPRO, PRUN_REDONDEADO, ARTZIP, COSTO, VALOR_IB, PIVA, CAJA_NUM, SUBTOTAL, DESCUENTOS "
                        "from DETALLE");
    ASSERT_EQ(d.size(), 1u);
    const QVariantList& l = d.front();
    EXPECT_GT(l[0].toInt(), 0);
    EXPECT_EQ(l[1].toInt(), scalar("select ID from FACTURAS").toInt());
    // The values follow the select from its third column on, as ID and IDFAC are checked above.
    // PRUN_REDONDEADO is the unit price after the discount: 36 / 4 = 9.
    const QVariantList esperado{7, 4.0, 10.0, 36.0, 0.0, 6.94, 0.0, QDate(2026, 3, 14), "779001", "CONSUMIDOR FINAL",
        9.0, "Bonif. YERBA 1KG", 6.05, 0, 21.0, 1, 36.0, 4.0};
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "column " << i + 2);
        // The type of the expected value picks the comparison: doubles as numbers, while integers,
        // dates and texts are compared as text.
        if (esperado[i].typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(l[i + 2].toDouble(), esperado[i].toDouble());
        else
            EXPECT_EQ(l[i + 2].toString(), esperado[i].toString());
    }
}

// Builds the rows without a database, passing the time in directly. The shift changes at 13:00
// exactly: 12:59:59 is still morning, and midnight belongs to the morning too.
TEST(SaleRows, ShiftByTheHourOfStoring)
{
    const struct {
        QTime at;
        const char* turno;
    } cases[] = {{QTime(0, 5), "MAÑANA"}, {QTime(12, 30), "MAÑANA"}, {QTime(12, 59, 59), "MAÑANA"},
        {QTime(13, 0), "TARDE"}, {QTime(23, 59), "TARDE"}};
    SaleToStore v;
    v.Grid1 = {lines::aceite()};
    for (const auto& c : cases) {
        const auto filas = store::buildSaleRows(v, QDateTime(QDate(2026, 3, 14), c.at));
        EXPECT_EQ(filas.header.TURNO, QString::fromUtf8(c.turno)) << c.at.toString().toStdString();
        EXPECT_EQ(filas.header.HORA_TURNO, c.at);
    }
}

// Texts that are not whole numbers must give 1 rather than an error: "caja" as the till, an empty
// zone, "8.5" as the article and an empty till on the line. The readable id "12" is kept, which
// shows that each field falls back on its own.
TEST(SaleRows, UnreadableValuesTakeTheirDefaults)
{
    SaleToStore v;
    v.ncaja = "caja";
    v.LLetra = "B";
    v.id = "12";
    v.edz = "";
    sale::LineaVenta l = lines::aceite();
    l[sale::LineaVenta::IdArticulo] = "8.5";
    l[sale::LineaVenta::Caja] = "";
    v.Grid1 = {l, sale::LineaVenta{}}; // the empty row is not a line
    const auto filas = store::buildSaleRows(v, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    ASSERT_TRUE(filas.error.isEmpty());
    EXPECT_EQ(filas.header.IDCA, 1);
    EXPECT_EQ(filas.header.ZONACLI, 1);
    EXPECT_EQ(filas.header.IDCLI, 12);
    ASSERT_EQ(filas.lines.size(), 1u);
    EXPECT_EQ(filas.lines[0].IDART, 1);
    EXPECT_EQ(filas.lines[0].CAJA_NUM, 1);
}

} // namespace
