// One document after another on the real sale screen: what the printer printed and what was stored
// are the same lines; the delivery note takes its lines and closes; a failed opening or a buyer window
// closed without a buyer never keeps the till from the next sale.
#include "SaleScreenFixture.h"

#include "SaleFlow.h"

#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualOstrak.h"
#include "invoice/TFAC_cli.h"
#include "invoice/TFormDNFH.h"
#include "invoice/Tfrm_abrecompvendaex.h"
#include "payment/PanelCancelacion.h"
#include "payment/TFormapago.h"

#include <QtWidgets>

#include <QPrinter>
#include <QTest>

namespace {

class DocumentFlowTest : public SaleScreenFixture {
protected:
    void SetUp() override
    {
        SaleScreenFixture::SetUp();
        storeValue(QStringLiteral("Checkedborrarpantalla"), QStringLiteral("False"));
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) "
                                     "VALUES (2, '2002', 'AZUCAR', 5.5, 21)"));
    }
    void startOn(int kind)
    {
        SaleScreenFixture::startOn(kind);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("ticket.pdf")));
        form->saleFlow().setTicketPrinter(&pdf);
    }
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    }
    void sell(const QStringList& codes)
    {
        for (const QString& code : codes) {
            form->Ecod->setFocus();
            QTest::keyClicks(form->Ecod, code);
            QTest::keyClick(form->Ecod, Qt::Key_Return);
        }
    }
    // F10 and the buyer window's invoice B for a buyer typed by hand.
    void invoiceB()
    {
        press(Qt::Key_F10);
        invoice::TFAC_cli* w = pos::windows().TFAC_cli;
        ASSERT_TRUE(w->isVisible()) << messages().join('\n').toStdString();
        dialogs->shown.clear(); // no customer "CONSUMIDOR FINAL" in this shop: the buyer typed by hand
        w->Ednombre->setText(QStringLiteral("JUAN PEREZ"));
        w->EdCuit->setText(QStringLiteral("20123456"));
        w->Comboiva->setCurrentText(QStringLiteral("5  Consumidor Final"));
        w->Combodoc->setCurrentText(QStringLiteral("4  D. N. I"));
        w->BFacturaB->click();
        ASSERT_FALSE(w->isVisible()) << messages().join('\n').toStdString();
        focusSaleScreen();
    }
    // F6 and the administrator's code.
    void cancelByAdministrator()
    {
        press(Qt::Key_F6);
        payment::PanelCancelacion* panel = pos::windows().PanelCancelacion;
        ASSERT_TRUE(form->Panel3->isVisible());
        panel->En->clear();
        QTest::keyClicks(panel->En, QStringLiteral("ADMINISTRADOR"));
        QTest::keyClicks(panel->EditCOD, QLatin1String(kAdminCode));
        QTest::keyClick(panel->EditCOD, Qt::Key_Return);
        focusSaleScreen();
    }
    // The latest stored sale: letter, total in cents, customer and its number of lines.
    QStringList lastStored()
    {
        return stored(QStringLiteral("SELECT F.NCUPON, CAST(F.TOTAL * 100 AS INTEGER), F.IDCLI, "
                                     "(SELECT COUNT(*) FROM DETALLE D WHERE D.IDFAC = F.ID) FROM FACTURAS F "
                                     "WHERE F.ID = (SELECT MAX(ID) FROM FACTURAS)"));
    }
    // The calls sent to a printer since its last call named `from`.
    static QStringList sentAfterLast(const fiscal::VirtualDevice& d, const QString& from)
    {
        const QStringList names = d.journal().names();
        return names.mid(int(names.lastIndexOf(from)) + 1);
    }
    QPrinter pdf{QPrinter::HighResolution};
};

// A quote switches the till to the plain printer; the invoice B after it prints and stores its own
// line only, not the quote's two left on screen.
TEST_F(DocumentFlowTest, AQuoteThenAnInvoicePrintAndStoreTheSameLines)
{
    storeValue(QStringLiteral("CHK_IMP_PRES_FISCAL"), QStringLiteral("False"));
    startOn(0);
    press(Qt::Key_P, Qt::ControlModifier);
    sell({QStringLiteral("1001"), QStringLiteral("2002")});
    ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50")) << messages().join('\n').toStdString();
    press(Qt::Key_F9);
    ASSERT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_EQ(lastStored(), (QStringList{"P", "1550", "0", "2"}));

    invoiceB();
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));
    EXPECT_EQ(form->saleState().Grid1.size(), 0u);
    sell({QStringLiteral("2002")});
    press(Qt::Key_F9);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    const fiscal::VirtualOstrak& ostrak = printers->virtualOstrak();
    const QStringList invoice = sentAfterLast(ostrak, QStringLiteral("AbrirDocumentoFiscal"));
    EXPECT_EQ(invoice.count(QStringLiteral("ImprimirArticulo")), 1) << invoice.join(' ').toStdString();
    EXPECT_EQ(lastStored(), (QStringList{"B", "550", "0", "1"}));
}

// A card sale leaves its lines on screen; the Bematech invoice after it prints and stores its own.
TEST_F(DocumentFlowTest, ACardSaleThenABematechVoucherPrintAndStoreTheSameLines)
{
    startOn(4);
    press(Qt::Key_F12);
    sell({QStringLiteral("1001"), QStringLiteral("2002")});
    press(Qt::Key_M, Qt::ControlModifier);
    payment::TFormapago* means = pos::windows().Formapago;
    for (int i = 0; i < 100 && !means->isVisible(); ++i)
        QTest::qWait(10);
    for (std::size_t i = 0; i < means->means().size(); ++i)
        if (means->means()[i].ID == 1)
            means->NombreFP->setCurrentIndex(int(i));
    ASSERT_EQ(means->MEDIO(), 1);
    means->num1->setText(QStringLiteral("15.50"));
    means->bt1->click();
    ASSERT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    ASSERT_FALSE(form->Chk_estado->isChecked());
    EXPECT_EQ(lastStored(), (QStringList{"C", "1550", "1", "2"}));

    invoiceB();
    invoice::Tfrm_abrecompvendaex* voucher = pos::windows().Tfrm_abrecompvendaex;
    ASSERT_TRUE(voucher->isVisible());
    voucher->edt_rif->setText(QStringLiteral("20123456789"));
    voucher->edt_nombre->setText(QStringLiteral("PEREZ JUAN"));
    voucher->BEjecutar->click();
    voucher->BSalir->click();
    focusSaleScreen();
    sell({QStringLiteral("1001")});
    press(Qt::Key_F9);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    const QStringList printed =
        sentAfterLast(printers->virtualBematech(), QStringLiteral("Bematech_FI_AbreComprobanteDeVentaEx"));
    EXPECT_EQ(printed.count(QStringLiteral("Bematech_FI_VendeArticulo")), 1) << printed.join(' ').toStdString();
    EXPECT_EQ(lastStored(), (QStringList{"B", "1000", "0", "1"}));
}

class DeliveryNoteFlow : public DocumentFlowTest, public ::testing::WithParamInterface<int> {};

// Ctrl+F12, "Abrir DNFH" and "Salir": the note takes two lines, closes on the printer and is stored
// with the letter "R"; the next ticket opens as usual.
TEST_P(DeliveryNoteFlow, TakesItsLinesClosesAndIsStored)
{
    const int kind = GetParam();
    startOn(kind);
    press(Qt::Key_F12, Qt::ControlModifier);
    invoice::TFormDNFH* note = pos::windows().TFormDNFH;
    ASSERT_TRUE(note->isVisible());
    note->BAbrir->click();
    note->BSalir->click();
    ASSERT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    focusSaleScreen();
    EXPECT_EQ(form->LLetra->text(), QStringLiteral("R"));
    EXPECT_TRUE(form->Chk_estado->isChecked());
    ASSERT_TRUE(form->Ecod->isEnabled());
    sell({QStringLiteral("1001"), QStringLiteral("2002")});
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50")) << messages().join('\n').toStdString();
    if (kind == 3) { // closed by the cash and Enter
        press(Qt::Key_F5);
        QTest::keyClicks(form->Editpagopar, QStringLiteral("20"));
        press(Qt::Key_Return);
    } else {
        press(Qt::Key_F9);
    }
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    const fiscal::VirtualOstrak& ostrak = printers->virtualOstrak();
    EXPECT_EQ(sentAfterLast(ostrak, QStringLiteral("AbrirDocumentoHomologado"))
                  .filter(QRegularExpression(QStringLiteral("Homologado|Fiscal"))),
        (QStringList{"ImprimirArticuloHomologado", "ImprimirArticuloHomologado", "CerrarDocumentoHomologado"}));
    EXPECT_EQ(ostrak.document(), fiscal::VirtualOstrak::Documento::Ninguno);
    EXPECT_EQ(lastStored(), (QStringList{"R", "1550", "0", "2"}));

    press(Qt::Key_F12);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_EQ(ostrak.document(), fiscal::VirtualOstrak::Documento::Ticket);
    EXPECT_TRUE(form->Ecod->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(OstrakKinds, DeliveryNoteFlow, ::testing::Values(0, 3, 5),
    [](const auto& info) { return "Kind" + std::to_string(info.param); });

struct StuckCase {
    const char* name;
    bool buyerWindowClosed; // F10 and "CERRAR"; else a ticket the printer refuses to open
    bool byCancel;          // F6 and the administrator's code; else F9
};
void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class BackToANewSale : public DocumentFlowTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(BackToANewSale, AfterAFailedOpeningOrTheBuyerWindowClosed)
{
    const StuckCase c = GetParam();
    startOn(0);
    fiscal::VirtualOstrak& ostrak = printers->virtualOstrak();
    if (c.buyerWindowClosed) {
        press(Qt::Key_F10);
        pos::windows().TFAC_cli->BCerrar->click();
        dialogs->shown.clear();
        focusSaleScreen();
    } else {
        // A document the till does not know of is open on the printer.
        ostrak.AbrirDocumentoHomologado('y');
        press(Qt::Key_F12);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Error de apertura de documento!")});
        dialogs->shown.clear();
    }
    EXPECT_TRUE(form->Chk_estado->isChecked());

    if (c.byCancel)
        cancelByAdministrator();
    else
        press(Qt::Key_F9);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(form->Chk_estado->isChecked());

    if (!c.byCancel && !c.buyerWindowClosed) {
        // F9 ended the screen's document; the printer's own goes with the cancel.
        press(Qt::Key_F12);
        dialogs->shown.clear();
        cancelByAdministrator();
        ASSERT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    }
    press(Qt::Key_F12);
    ASSERT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    ASSERT_TRUE(form->Ecod->isEnabled());
    sell({QStringLiteral("1001")});
    press(Qt::Key_F9);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_EQ(lastStored(), (QStringList{"C", "1000", "1", "1"}));
    EXPECT_EQ(ostrak.document(), fiscal::VirtualOstrak::Documento::Ninguno);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackToANewSale,
    ::testing::Values(StuckCase{"FailedOpeningCancelled", false, true}, StuckCase{"FailedOpeningTotalled", false, false},
        StuckCase{"BuyerWindowClosedCancelled", true, true}, StuckCase{"BuyerWindowClosedTotalled", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
