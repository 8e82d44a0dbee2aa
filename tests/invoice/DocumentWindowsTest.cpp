// The delivery note on each printer kind, through its items and close, and the Bematech sale voucher.
#include "InvoiceFixture.h"

#include "document/DocumentPrinter.h"
#include "invoice/TFormDNFH.h"
#include "invoice/Tfrm_abrecompvendaex.h"
#include "sale/ItemPrinter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using invoice::TFormDNFH;
using invoice::Tfrm_abrecompvendaex;

// The parameter is the printer kind given to useKind.
class DeliveryNoteTest : public InvoiceFixture, public ::testing::WithParamInterface<int> {};

// Follows one delivery note from opening to close. The window sets the letter R, and the item and
// the closing then work from that same state, so the order of the three steps matters.
TEST_P(DeliveryNoteTest, OpensPrintsAndClosesOnEveryOstrakKind)
{
    const int kind = GetParam();
    screen->useKind(kind);
    TFormDNFH w(screen->sale());
    w.show();
    QTest::mouseClick(w.BAbrir, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(screen->state.LLetra, QStringLiteral("R"));
    EXPECT_EQ(ostrak().document(), fiscal::VirtualOstrak::Documento::Homologado);

    sale::PrinterItem item;
    item.descripcion = QStringLiteral("YERBA 1KG");
    item.cantidad = 2;
    item.precio = 900;
    item.tasaIva = 21;
    EXPECT_TRUE(sale::ItemPrinter().print(screen->options.impresora, screen->state.LLetra, item).accepted);

    document::DocumentPrinter printer(screen->state, screen->options);
    // The total matches the item: 2 units at 900 make 1800.
    EXPECT_TRUE(printer.closeTotal(1800).ok());

    QStringList printed;
    for (const auto& e : ostrak().journal().entries())
        if (e.kind == fiscal::CallKind::Method)
            printed << e.text();
    // value(0) gives an empty string for an empty list, so a missing opening fails the comparison
    // instead of crashing.
    EXPECT_EQ(printed.value(0), QStringLiteral("AbrirDocumentoHomologado('x')"));
    // Only description and quantity reach the paper; the price and the tax rate of the item are
    // not passed on.
    EXPECT_TRUE(printed.contains(QStringLiteral("ImprimirArticuloHomologado(\"YERBA 1KG\", 2)")))
        << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("CerrarDocumentoHomologado()"))) << printed.join('\n').toStdString();
    EXPECT_EQ(ostrak().document(), fiscal::VirtualOstrak::Documento::Ninguno);
}

// These are the kinds for which the invoice tests also expect calls on the Ostrak printer.
INSTANTIATE_TEST_SUITE_P(OstrakKinds, DeliveryNoteTest, ::testing::Values(0, 3, 5));

class DocumentWindowsTest : public InvoiceFixture {};

TEST_F(DocumentWindowsTest, DeliveryNoteOpensOnlyOnAnOstrakKindInUse)
{
    struct Case {
        int kind;
        bool usar;
    };
    // Covers both reasons for a refusal: kinds 1 and 4 are in use but are not Ostrak, kinds 0 and
    // 5 are Ostrak but switched off, and kind 2 is neither.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{4, true}, Case{0, false}, Case{5, false}}) {
        screen->useKind(c.kind);
        // Must come after useKind, which sets USAR itself and would turn kinds 0 and 5 back on.
        screen->options.impresora.USAR = c.usar;
        // Set again on each pass, so that a letter changed by one case cannot hide in the next.
        screen->state.LLetra = QStringLiteral("C");
        dialogs->shown.clear();
        TFormDNFH w(screen->sale());
        EXPECT_FALSE(w.openDnfh()) << c.kind;
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("El remito (DNFH) se abre sólo en una impresora fiscal Ostrak")));
        EXPECT_EQ(screen->state.LLetra, QStringLiteral("C"));
    }
    // Checked once after all five cases: the window refuses by the options alone, without asking
    // the printer.
    EXPECT_TRUE(ostrak().journal().isEmpty());
}

TEST_F(DocumentWindowsTest, DeliveryNoteDoesNothingForAnotherTextAndKeepsTheLetterWhenThePrinterRefuses)
{
    screen->useKind(0);
    TFormDNFH w(screen->sale());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DNFH Ostrak"));
    EXPECT_EQ(w.c_tipoDoc->currentText(), QStringLiteral("REMITO"));
    // Any text but REMITO is ignored silently: the result is false, with no message and no call to
    // the printer.
    w.c_tipoDoc->setCurrentText(QStringLiteral("FACTURA"));
    EXPECT_FALSE(w.openDnfh());
    EXPECT_TRUE(ostrak().journal().isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());

    // A ticket still open on the printer: the printer refuses, and the sale stays what it was.
    ostrak().IniciarImpresora();
    ostrak().AbrirDocumentoFiscal('T');
    w.c_tipoDoc->setCurrentText(QStringLiteral("REMITO"));
    EXPECT_FALSE(w.openDnfh());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
    // The letter changes to R only once the printer has opened the note, so after a refusal the
    // sale goes on as before.
    EXPECT_EQ(screen->state.LLetra, QStringLiteral("C"));

    QTest::mouseClick(w.BSalir, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DocumentWindowsTest, BematechVoucherOpensWithTheTypedBuyer)
{
    // This window takes no sale. Its outcome is read from the globals RetornoBematech and
    // UltimoComprobanteVenta, which keep their values from one test to the next.
    Tfrm_abrecompvendaex w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Abre comprobante de venta"));
    w.show();
    QTest::keyClicks(w.edt_rif, QStringLiteral("20333444559"));
    QTest::keyClicks(w.edt_nombre, QStringLiteral("PEREZ JUAN"));
    QTest::keyClicks(w.edt_direccion, QStringLiteral("SAN MARTIN 100"));
    QTest::mouseClick(w.BEjecutar, Qt::LeftButton);

    EXPECT_EQ(fiscal::RetornoBematech, fiscal::bematech::kOk);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(bematech().document(), fiscal::VirtualBematech::Documento::Comprobante);
    EXPECT_EQ(invoice::UltimoComprobanteVenta.rif, QStringLiteral("20333444559"));
    EXPECT_EQ(invoice::UltimoComprobanteVenta.nombre, QStringLiteral("PEREZ JUAN"));
    EXPECT_EQ(invoice::UltimoComprobanteVenta.direccion, QStringLiteral("SAN MARTIN 100"));
    // The whole list is compared, so the voucher takes exactly one call, with the tax number, name
    // and address in that order.
    EXPECT_EQ(sent(bematech()),
        QStringList{QStringLiteral("Bematech_FI_AbreComprobanteDeVentaEx(\"20333444559\", \"PEREZ JUAN\", \"SAN MARTIN 100\")")});
}

TEST_F(DocumentWindowsTest, BematechVoucherFailuresAreExplained)
{
    const std::pair<int, QString> cases[] = {
        {0, QStringLiteral("0: ERROR DE COMUNICACION")},
        {-5, QStringLiteral("-5: ERROS AL ABRIR EL PUERTO DE  COMUNICACIÓN")},
        {-6, QStringLiteral("-6: IMPRESSORA COLGADA O DESCONECTADA")},
        {-13, QStringLiteral("-13: CÓDIGO DE RETORNO DESCONOCIDO")},
    };
    Tfrm_abrecompvendaex w;
    w.edt_rif->setText(QStringLiteral("20333444559"));
    w.edt_nombre->setText(QStringLiteral("PEREZ JUAN"));
    for (const auto& [code, text] : cases) {
        dialogs->shown.clear();
        // Armed anew on each pass, since every code needs a failure of its own. None is left over
        // at the end, where the printer answers with its own code.
        bematech().failures().failOn(QStringLiteral("Bematech_FI_AbreComprobanteDeVentaEx"), 1,
            fiscal::FailurePlan::defaultMessage(), code);
        EXPECT_EQ(w.execute(), code);
        EXPECT_EQ(fiscal::RetornoBematech, code);
        ASSERT_EQ(dialogs->shown.size(), 1u) << code;
        EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("ERROR"));
        // The box is of the information kind although its title says ERROR.
        EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Information);
        EXPECT_EQ(dialogs->shown[0].text, text);
    }
    // Refused by the printer itself: a name is missing.
    dialogs->shown.clear();
    w.edt_nombre->clear();
    // No failure is planned here; the virtual printer itself rejects the empty name with -2, and
    // the window explains that code in the same way.
    EXPECT_EQ(w.execute(), fiscal::bematech::kParametroInvalido);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("-2: PARÁMETRO INVÁLIDO")});
    EXPECT_EQ(bematech().document(), fiscal::VirtualBematech::Documento::Ninguno);
}
