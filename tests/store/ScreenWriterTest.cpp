// The writer the closing steps call: the sale on the screen's state, the options and the dialogs stored,
// answered in the steps' terms.
#include "SaleLines.h"

#include "store/ScreenSaleWriter.h"

namespace {

using document::StoreResult;

// Copies the text columns only, so whatever else a row carries, such as its detalle key, is left
// at its default.
sale::LineaVenta fila(const sale::LineaVenta& l)
{
    sale::LineaVenta r;
    for (int c = 0; c < sale::LineaVenta::kColumnas; ++c)
        r[c] = l[c];
    return r;
}

class ScreenWriter : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The customer whose key the invoice test passes through the dialogs; the header's foreign
        // key needs it to exist.
        run("insert into CLIENTES (ID, NOMBRE) values (5, 'FERRETERIA SUR')");
        // The sources are callbacks into the fixture, so values a test gives dialogos after SetUp
        // still reach the writer.
        escritor = std::make_unique<store::ScreenSaleWriter>(store::ScreenSaleWriter::Sources{
            [this]() -> db::Transaction& { return *tr; }, [this] { return &ostrak; }, [this] { return dialogos; }, {}});
        opciones.impresora.TipoImpresora = 0;
        opciones.impresora.USAR = true;
        pantalla.Grid1 = {fila(lines::aceite()), fila(lines::vale())};
        // ACEITE's 12.10 less the voucher's 4.50.
        pantalla.LabTOTAL = "7.60";
        pantalla.Edlista = "2";
    }

    store::DialogValues dialogos;
    document::DocumentOptions opciones;
    sale::SaleState pantalla;
    std::unique_ptr<store::ScreenSaleWriter> escritor;
};

TEST_F(ScreenWriter, StoresTheInvoiceOnScreenWithTheDialogsValues)
{
    pantalla.LLetra = "B";
    pantalla.Ednombre = "FERRETERIA SUR";
    pantalla.EdCuit = "30-12345678-9";
    pantalla.ChkPag = true;
    // Filled by position, so the order must follow the members of DialogValues: 2 comes back as
    // MEDIO, 0099 and NACION inside FPAGO, 5 as IDCLI, 3 as ZONACLI and 7 as VENDEDOR.
    dialogos = {2, "0099", "NACION", "5", "3", "0", "7"};

    const StoreResult r = escritor->GuardarVenta(pantalla, opciones);
    ASSERT_EQ(r.kind, StoreResult::Kind::Stored) << r.error.toStdString();
    const auto f = rows("select ID, IDCLI, COMPRADOR, CUIT, MEDIO, FPAGO, ZONACLI, VENDEDOR, NCUOTAS, NCUPON, TOTAL "
                        "from FACTURAS");
    ASSERT_EQ(f.size(), 1u);
    // A missing key becomes -1 and fails the comparison, where dereferencing an empty optional
    // would be undefined.
    EXPECT_EQ(f[0][0].toInt(), r.key.value_or(-1));
    EXPECT_EQ(f[0].mid(1, 10), (QVariantList{5, "FERRETERIA SUR", "30-12345678-9", 2,
                                   QString::fromUtf8("CHEQUE:  Nº: 0099  Banco: NACION"), 3, "7", 1, "B", 7.6}));
    EXPECT_EQ(scalar("select count(*) from DETALLE where IDFAC = :i", {{"i", *r.key}}).toInt(), 2);
    // SetUp put 2 here, so storing has reset the price list on the screen state itself.
    EXPECT_EQ(pantalla.Edlista, "1");
    EXPECT_EQ(ostrak.line(10), std::optional<QString>(QString::fromUtf8("CHEQUE:  Nº: 0099  Banco: NACION")));
}

TEST_F(ScreenWriter, StoringSwitchedOffClearsAQuoteOnlyAsTheOptionSays)
{
    opciones.CHKPRES = false;
    opciones.borrarpantalla = true;
    pantalla.LLetra = "P";
    EXPECT_EQ(escritor->GuardarVenta(pantalla, opciones).kind, StoreResult::Kind::NotStored);
    EXPECT_TRUE(pantalla.Grid1.empty());
    EXPECT_EQ(pantalla.LabTOTAL, "0");

    // This sale has no quote letter, so its grid must survive although borrarpantalla is still on.
    sale::SaleState ticket;
    ticket.Grid1 = {fila(lines::aceite())};
    EXPECT_EQ(escritor->GuardarVenta(ticket, opciones).kind, StoreResult::Kind::NotStored);
    EXPECT_EQ(ticket.Grid1.size(), 1u);
    EXPECT_EQ(count("FACTURAS"), 0);
}

TEST_F(ScreenWriter, AFailureComesBackForTheCashierWithNothingStored)
{
    pantalla.LLetra = "A";
    // No customer has this key, so the database refuses the header.
    dialogos.id = "999";
    const StoreResult r = escritor->GuardarVenta(pantalla, opciones);
    EXPECT_EQ(r.kind, StoreResult::Kind::Failed);
    EXPECT_TRUE(r.error.contains(QString::fromUtf8("No se guardó nada de esta venta"))) << r.error.toStdString();
    // Commits first so that anything the failed sale left in tr would show up in the counts.
    tr->commit();
    EXPECT_EQ(count("FACTURAS"), 0);
    EXPECT_EQ(count("DETALLE"), 0);
}

} // namespace
