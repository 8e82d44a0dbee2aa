// A sale through the real windows: the ticket opened by key, a code and a barcode typed, the sale closed
// by the total or by the cash with change, on each printer kind; an unknown code; the shift closing.
#include "TillFixture.h"
#include "TestSupport.h"

#include <QtWidgets>

#include "SaleFlow.h"
#include "TFopciones.h"

#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/PrinterKind.h"
#include "sale/SaleLineEntry.h"

#include "payment/PanelCancelacion.h"
#include "payment/TFormapago.h"
#include "store/SaleRows.h"

#include "invoice/TFAC_cli.h"
#include "invoice/TFormDNFH.h"
#include "invoice/Tfrm_abrecompvendaex.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

namespace {

class SaleFlowTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase(); // YERBA 1001 at 10
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, BARCODE, ARTICULO, PRUN, PIVA) "
                                     "VALUES (2, '2002', '7790001', 'AZUCAR', 5.5, 21)"));
    }

    fiscal::VirtualDevice* device(int kind) { return testsupport::device(*printers, kind); }
};

struct SaleCase {
    int kind;
    bool cash;       // closed by cash and Enter, else by F9
    bool clearAfter; // "Borrar pantalla después del total"
    const char* close; // what closes the document on that printer
};

class SaleFlowPerKind : public SaleFlowTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(SaleFlowPerKind, TicketByKeysPrintedClosedAndStored)
{
    const SaleCase c = GetParam();
    useKind(c.kind);
    storeValue(QStringLiteral("Checkedborrarpantalla"), c.clearAfter ? QStringLiteral("True") : QStringLiteral("False"));
    QPrinter pdf(QPrinter::HighResolution);
    startTill(&pdf);

    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    EXPECT_FALSE(form->bticket->isEnabled());
    EXPECT_EQ(form->BTN_Kalvo->isEnabled(), form->BTotal->isEnabled()); // the VIP card goes with the total
    enter(form->Ecod, QStringLiteral("1001"));
    enter(form->Ecod, QStringLiteral("7790001"));
    ASSERT_EQ(lines(), 2) << messages().join('\n').toStdString();
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));
    EXPECT_TRUE(form->Ecod->text().isEmpty());

    if (c.cash) {
        press(Qt::Key_F5);
        ASSERT_EQ(QApplication::focusWidget(), form->Editpagopar);
        QTest::keyClicks(form->Editpagopar, QStringLiteral("20"));
        EXPECT_EQ(form->Label25->text(), QStringLiteral("4.50")); // the change as the cash is typed
        press(Qt::Key_Return);
    } else {
        press(Qt::Key_F9);
    }
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(form->Chk_estado->isChecked());
    EXPECT_TRUE(form->bticket->isEnabled());
    EXPECT_FALSE(form->Ecod->isEnabled());
    EXPECT_EQ(lines(), c.clearAfter ? 0 : 2);
    if (!c.clearAfter && c.cash) {
        EXPECT_EQ(form->Label25->text(), QStringLiteral("4.50"));
    }

    if (fiscal::VirtualDevice* d = device(c.kind)) {
        const QStringList sent = d->journal().names();
        EXPECT_TRUE(sent.contains(QLatin1String(c.close))) << d->journal().lines().join('\n').toStdString();
        EXPECT_TRUE(d->paper().text().contains(QStringLiteral("YERBA"))) << d->paper().text().toStdString();
        EXPECT_TRUE(d->paper().text().contains(QStringLiteral("AZUCAR")));
    } else {
        EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("ticket.pdf"))).size(), 0); // the non-fiscal ticket
    }

    // The sale and its two lines, stored with the total.
    form->DB.disconnect(); // what the till wrote, committed
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE TOTAL = 15.5 AND IDCA = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE D JOIN FACTURAS F ON F.ID = D.IDFAC "
                                   "WHERE F.TOTAL = 15.5")),
        2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaleFlowPerKind,
    ::testing::Values(SaleCase{0, false, true, "CerrarDocumentoFiscal"}, SaleCase{1, true, false, "CerrarTicket"},
        SaleCase{2, true, true, ""}, SaleCase{3, true, false, "CerrarDocumentoFiscal"},
        SaleCase{4, false, false, "Bematech_FI_CierraCuponReducido"}, SaleCase{5, true, true, "CerrarDocumentoFiscal"}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(SaleFlowTest, UnknownCodeAsksAndAddsNothing)
{
    useKind(0);
    startTill();
    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked());
    const std::size_t before = printers->virtualOstrak().journal().entries().size();
    dialogs->answers.push_back(QMessageBox::No);
    enter(form->Ecod, QStringLiteral("999"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, sale::texts::kUnknownText);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));
    for (std::size_t i = before; i < printers->virtualOstrak().journal().entries().size(); ++i)
        EXPECT_NE(printers->virtualOstrak().journal().entries()[i].name, QStringLiteral("ImprimirArticulo"));

    // Leaving the field with a known code enters it as Enter does.
    form->Ecod->setFocus();
    QTest::keyClicks(form->Ecod, QStringLiteral("1001"));
    form->Grid1->setFocus();
    for (int i = 0; i < 50 && lines() == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));

    // The drawer by its key, on the fiscal printer.
    press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(printers->virtualOstrak().journal().names().last(), QStringLiteral("AbrirCajonDinero"));
}

TEST_F(SaleFlowTest, F12WithATicketOpenSaysSoAndOpensNoSecond)
{
    useKind(0);
    startTill();
    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    ASSERT_FALSE(form->bticket->isEnabled());
    press(Qt::Key_F12);

    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("Ya esta abierto un ticket! Utilice: F6 para Cancelarlo\n"
                                                        " ó F9 - F8 Para Totalizarlo")});
    EXPECT_EQ(printers->virtualOstrak().journal().names().count(QStringLiteral("AbrirDocumentoFiscal")), 1);
    EXPECT_TRUE(form->Chk_estado->isChecked());
}

TEST_F(SaleFlowTest, ShiftClosingPrintsOnThePlainPrinterAndWritesTheXRow)
{
    useKind(2);
    const QString paper = dir.filePath(QStringLiteral("cierre.txt"));
    storeValue(QStringLiteral("Dispositivo_texto"), paper);
    startTill();
    EXPECT_EQ(options()->Edispositivo->text(), paper);

    // Without the connection nothing is written and the cashier is told.
    form->DB.disconnect();
    options()->BX->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Error);
    EXPECT_FALSE(QFile::exists(paper));

    dialogs->shown.clear();
    form->DB.connect();
    options()->BX->click();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    QFile f(paper);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("CIERRE X"));
    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE NCUPON = 'X' AND COMPRADOR = 'CIERRE'")), 1);
}

} // namespace

namespace {

// F10 readies the printer and shows the buyer window; its "Factura B" opens the invoice on the printer,
// and the lines and the total go to that invoice.
TEST_F(SaleFlowTest, InvoiceByF10ThroughTheBuyerWindow)
{
    useKind(1);
    startTill();
    int shown = 0;
    dialogs->dialogHandler = [&shown](QDialog* d) {
        auto* buyer = qobject_cast<invoice::TFAC_cli*>(d);
        if (!buyer)
            return int(QDialog::Rejected);
        ++shown;
        buyer->FormShow();
        // No customer is found: the buyer typed by hand.
        buyer->Ednombre->setText(QStringLiteral("JUAN PEREZ"));
        buyer->Comboiva->setCurrentText(QStringLiteral("5  Consumidor Final"));
        buyer->Combodoc->setCurrentText(QStringLiteral("4  D. N. I"));
        buyer->EdCuit->setText(QStringLiteral("20123456"));
        return buyer->invoiceB() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    press(Qt::Key_F10);
    ASSERT_EQ(shown, 1) << messages().join('\n').toStdString();
    dialogs->shown.clear(); // "Busque el cliente en el cuadro superior!"
    EXPECT_EQ(form->LLetra->text(), QStringLiteral("B")) << messages().join('\n').toStdString();
    EXPECT_TRUE(form->Chk_estado->isChecked());
    EXPECT_EQ(form->Ednombre->text(), QStringLiteral("JUAN PEREZ"));
    enter(form->Ecod, QStringLiteral("1001"));
    ASSERT_EQ(lines(), 1) << messages().join('\n').toStdString();
    press(Qt::Key_F9);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    const QStringList sent = printers->virtualEpson().journal().names();
    EXPECT_TRUE(sent.contains(QStringLiteral("ItemFactura"))) << sent.join('\n').toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("CerrarFactura"))) << sent.join('\n').toStdString();
    EXPECT_FALSE(sent.contains(QStringLiteral("ItemTicket")));
    EXPECT_EQ(form->LLetra->text(), QStringLiteral("C"));

    // A second F10 while a document is open is refused with its message.
    press(Qt::Key_F12);
    dialogs->shown.clear();
    press(Qt::Key_F10);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, document::SaleDocument::documentOpenMessage());
}

// On the Bematech printer the invoice goes on in the sale-voucher window, shown after the buyer window;
// Ctrl+F12 shows the delivery-note window. Neither is modal.
TEST_F(SaleFlowTest, BematechInvoiceWindowAndDeliveryNoteWindow)
{
    useKind(4);
    startTill();
    dialogs->dialogHandler = [](QDialog* d) {
        auto* buyer = qobject_cast<invoice::TFAC_cli*>(d);
        return buyer && buyer->invoiceB() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    EXPECT_FALSE(pos::windows().Tfrm_abrecompvendaex->isVisible());
    press(Qt::Key_F10);
    EXPECT_TRUE(pos::windows().Tfrm_abrecompvendaex->isVisible());
    pos::windows().Tfrm_abrecompvendaex->hide();

    form->activateWindow();
    form->Ecod->setFocus();
    QApplication::processEvents();
    press(Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(pos::windows().TFormDNFH->isVisible());
}

// The quote by Ctrl+P on a plain till, one line removed with Ctrl+Del, the total without storing when
// the quote is not kept.
TEST_F(SaleFlowTest, QuoteByCtrlPAndALineRemoved)
{
    useKind(2);
    storeValue(QStringLiteral("CHK_IMP_PRES_FISCAL"), QStringLiteral("False"));
    startTill();
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(form->LLetra->text(), QStringLiteral("P"));
    EXPECT_TRUE(form->Chk_estado->isChecked());
    enter(form->Ecod, QStringLiteral("1001"));
    enter(form->Ecod, QStringLiteral("2002"));
    ASSERT_EQ(lines(), 2) << messages().join('\n').toStdString();
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));

    // A finished cell edit sums the line totals again and readies the next entry.
    form->EdCant->setValue(3);
    QAbstractItemModel* grid = form->Grid1->model();
    grid->setData(grid->index(1, 5), QStringLiteral("12.00"));
    emit form->Grid1->itemDelegate()->closeEditor(nullptr);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("17.50"));
    EXPECT_EQ(form->EdCant->value(), 1.0);
    grid->setData(grid->index(1, 5), QStringLiteral("10.00"));
    emit form->Grid1->itemDelegate()->closeEditor(nullptr);

    // The line under the cursor (the last one entered, on top) goes; the total follows.
    form->Grid1->setFocus();
    form->Grid1->setCurrentIndex(grid->index(0, 0));
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();

    // No bottle article in this shop: the voucher is refused and the sale keeps its total.
    press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, sale::texts::kNoEnvase);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));
    dialogs->shown.clear();

    // The total stores the quote and prints its ticket; the reprint prints the same sale again.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    const QString ticket = dir.filePath(QStringLiteral("quote.pdf"));
    pdf.setOutputFileName(ticket);
    form->saleFlow().setTicketPrinter(&pdf);
    press(Qt::Key_F9);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(ticket));
    QFile::remove(ticket);
    form->BReimprimir->click();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_GT(QFileInfo(ticket).size(), 0);
}

// The payment-means window by Ctrl+M and the cancel panel by F6 on the real sale screen, on an Ostrak
// printer (where a means' surcharge is charged): a ticket of 15.50 by keys, then paid or cancelled.
class PaymentFlowTest : public SaleFlowTest {
protected:
    void SetUp() override
    {
        SaleFlowTest::SetUp();
        execSql(path, QStringLiteral("UPDATE FORMADEPAGO SET RECARGO = 1, POR_RECARGO = 10 WHERE ID = 1"));
        useKind(0);
        storeValue(QStringLiteral("Checkedborrarpantalla"), QStringLiteral("False"));
        startTill();
        press(Qt::Key_F12);
        ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
        enter(form->Ecod, QStringLiteral("1001"));
        enter(form->Ecod, QStringLiteral("7790001"));
        ASSERT_EQ(lines(), 2) << messages().join('\n').toStdString();
        ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));
    }
    template <class Pred> static bool waitFor(Pred pred)
    {
        for (int i = 0; i < 100 && !pred(); ++i)
            QTest::qWait(10);
        return pred();
    }
    QStringList sentSince(std::size_t from)
    {
        const QStringList all = printers->virtualOstrak().journal().lines();
        return all.mid(int(from));
    }
};

TEST_F(PaymentFlowTest, CtrlMPaysByCardWithSurchargeClosesAndStoresTheMeans)
{
    EXPECT_TRUE(form->Bmedios->isEnabled());
    press(Qt::Key_M, Qt::ControlModifier);
    payment::TFormapago* w = pos::windows().Formapago;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitFor([w] { return w->isVisible(); }));
    int card = -1;
    for (std::size_t i = 0; i < w->means().size(); ++i)
        if (w->means()[i].ID == 1)
            card = int(i);
    ASSERT_GE(card, 0);
    w->NombreFP->setCurrentIndex(card);
    ASSERT_EQ(w->MEDIO(), 1);
    EXPECT_EQ(w->Ltotal->text(), QStringLiteral("15.50"));
    EXPECT_EQ(w->Ltotal2->text(), QStringLiteral("17.05"));
    w->ecomp->setText(QStringLiteral("0001-4455"));
    QTest::keyClicks(w->edes, QStringLiteral("visa oro"));
    w->num1->setText(QStringLiteral("10"));

    const std::size_t before = printers->virtualOstrak().journal().lines().size();
    ASSERT_TRUE(w->bt1->isEnabled());
    w->bt1->click();
    ASSERT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(w->isVisible());
    const QStringList sent = sentSince(before);
    const auto at = [&sent](const QString& call) {
        for (int i = 0; i < sent.size(); ++i)
            if (sent[i].startsWith(call))
                return i;
        return -1;
    };
    const int surcharge = at(QStringLiteral("AjusteGeneral(\"Recargo General\""));
    const int close = at(QStringLiteral("CerrarDocumentoFiscal("));
    EXPECT_GE(surcharge, 0) << sent.join('\n').toStdString();
    EXPECT_GT(close, surcharge) << sent.join('\n').toStdString();

    // The screen: closed, and the surcharge row on the widgets next to the two lines.
    EXPECT_FALSE(form->Chk_estado->isChecked());
    EXPECT_TRUE(form->bticket->isEnabled());
    EXPECT_EQ(lines(), 3);

    form->DB.disconnect(); // what the till wrote, committed
    QString fpago = store::paymentText(1, QStringLiteral("0001-4455"), QStringLiteral("VISA ORO"));
    fpago.replace(QLatin1Char('\''), QStringLiteral("''"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE MEDIO = 1 AND FPAGO = '%1' "
                                   "AND TOTAL BETWEEN 17.04 AND 17.06").arg(fpago)),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE D JOIN FACTURAS F ON F.ID = D.IDFAC "
                                   "WHERE F.MEDIO = 1")),
        3);
}

// The till number typed in the options window: the next sale is stored under it at once, and the
// registry gets it only when the window is hidden, as before.
TEST_F(SaleFlowTest, OptionsEditedInTheirWindowReachTheNextStepAndTheRegistryWhenItHides)
{
    useKind(0);
    startTill();
    pos::TFopciones* o = pos::windows().Fopciones;
    o->show();
    o->ncaja->selectAll();
    QTest::keyClicks(o->ncaja, QStringLiteral("7"));
    o->USAR->setChecked(false); // F12 ticks it again for the fiscal default kind
    // The start-up hide wrote the default.
    EXPECT_EQ(config()->value(QStringLiteral("Texto")), std::optional<QString>(QStringLiteral("1")));

    form->activateWindow();
    form->Ecod->setFocus();
    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    enter(form->Ecod, QStringLiteral("1001"));
    press(Qt::Key_F9);
    ASSERT_FALSE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    // What the step changed of the options shows in their window at once, and the sale was printed.
    EXPECT_TRUE(o->USAR->isChecked());
    EXPECT_TRUE(printers->virtualOstrak().journal().names().contains(QStringLiteral("CerrarDocumentoFiscal")));
    EXPECT_EQ(config()->value(QStringLiteral("Texto")), std::optional<QString>(QStringLiteral("1")));

    o->hide();
    EXPECT_EQ(config()->value(QStringLiteral("Texto")), std::optional<QString>(QStringLiteral("7")));
    form->DB.disconnect(); // what the till wrote, committed
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE TOTAL = 10 AND IDCA = 7")), 1);
}

// A mixed sale through the real sale screen on each printer kind: lines by code and barcode, a line
// removed with Ctrl+Del, a cell edit, a bottle voucher and a card payment (with its surcharge where the
// kind charges it). Afterwards the grid's lines, the total shown, the printer's journal and the stored
// rows tell the same sale.
class MixedSaleTest : public PaymentFlowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SaleFlowTest::SetUp();
        execSql(path, QStringLiteral("UPDATE FORMADEPAGO SET RECARGO = 1, POR_RECARGO = 10 WHERE ID = 1"));
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, BARCODE, ARTICULO, PRUN, PIVA) "
                                     "VALUES (3, 'ENVASE', NULL, 'ENVASE', 0.5, 21)"));
        useKind(GetParam());
        storeValue(QStringLiteral("Checkedborrarpantalla"), QStringLiteral("False"));
        startTill(&pdf);
    }
    double gridTotal() const
    {
        double sum = 0;
        const QAbstractItemModel* grid = form->Grid1->model();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (form->FilaConDescripcion(r))
                sum += grid->index(r, sale::LineaVenta::Total).data().toString().toDouble();
        return sum;
    }
    QPrinter pdf{QPrinter::HighResolution};
};

TEST_P(MixedSaleTest, GridTotalsJournalAndStoredRowsAgree)
{
    const int kind = GetParam();
    const bool surcharge = printers::isOstrakKind(kind); // the kinds where a means' surcharge is charged
    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    enter(form->Ecod, QStringLiteral("1001"));
    enter(form->Ecod, QStringLiteral("7790001"));
    enter(form->Ecod, QStringLiteral("1001"));
    ASSERT_EQ(lines(), 3) << messages().join('\n').toStdString();
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("25.50"));

    // Ctrl+Del on the barcode's line.
    form->Ecod->clear();
    form->Grid1->setFocus();
    form->Grid1->clearSelection();
    form->Grid1->selectRow(1);
    press(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("20.00"));

    // A cell edit: the first line's total typed over; the total follows the rows.
    const QModelIndex cell = form->Grid1->model()->index(0, sale::LineaVenta::Total);
    form->Grid1->setCurrentIndex(cell);
    form->Grid1->edit(cell);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(form->Grid1->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12.00"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits the edit a moment later
    EXPECT_EQ(cell.data().toString(), QStringLiteral("12.00"));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("22.00"));

    // Two bottles back: a line of -1.00.
    form->EdCant->setValue(2);
    form->Ecod->setFocus();
    press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(lines(), 3) << messages().join('\n').toStdString();
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("21.00"));
    EXPECT_DOUBLE_EQ(gridTotal(), 21.0);

    // Paid by card, 10 of it with the card.
    press(Qt::Key_M, Qt::ControlModifier);
    payment::TFormapago* w = pos::windows().Formapago;
    ASSERT_TRUE(waitFor([w] { return w->isVisible(); }));
    for (std::size_t i = 0; i < w->means().size(); ++i)
        if (w->means()[i].ID == 1)
            w->NombreFP->setCurrentIndex(int(i));
    ASSERT_EQ(w->MEDIO(), 1);
    w->num1->setText(QStringLiteral("10"));
    w->bt1->click();
    ASSERT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(form->Chk_estado->isChecked());

    const double expected = surcharge ? 23.10 : 21.0;
    EXPECT_EQ(lines(), surcharge ? 4 : 3);
    EXPECT_NEAR(gridTotal(), expected, 0.005);

    if (fiscal::VirtualDevice* d = device(kind)) {
        const QStringList sent = d->journal().names();
        const QString item = kind == 1 ? QStringLiteral("ItemTicket")
                             : kind == 4 ? QStringLiteral("Bematech_FI_VendeArticulo") : QStringLiteral("ImprimirArticulo");
        EXPECT_EQ(sent.count(item), 3) << d->journal().lines().join('\n').toStdString();
        EXPECT_EQ(sent.contains(QStringLiteral("AjusteGeneral")), surcharge);
        EXPECT_EQ(sent.count(QStringLiteral("AjusteGeneral")), surcharge ? 2 : 0); // the voucher and the surcharge
        const QString close = kind == 1 ? QStringLiteral("CerrarTicket")
                              : kind == 4 ? QStringLiteral("Bematech_FI_CierraCuponReducido")
                                          : QStringLiteral("CerrarDocumentoFiscal");
        EXPECT_EQ(sent.count(close), 1) << d->journal().lines().join('\n').toStdString();
    } else {
        EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("ticket.pdf"))).size(), 0);
    }

    form->DB.disconnect(); // what the till wrote, committed
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE MEDIO = 1 AND TOTAL BETWEEN %1 AND %2")
                        .arg(expected - 0.005).arg(expected + 0.005)),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE")), surcharge ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MixedSaleTest, ::testing::Values(0, 1, 2, 3, 4, 5),
    [](const auto& info) { return "Kind" + std::to_string(info.param); });

struct CancelCase {
    const char* code; // null: the administrator's
    bool byButton; // "F6 = CANCELAR", else F6
    bool cancelled;
};
void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << (c.code ? c.code : "admin") << (c.byButton ? " button" : " F6");
}

class PaymentCancelFlow : public PaymentFlowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PaymentCancelFlow, TheAdministratorsCodeCancelsAWrongOneKeepsTheSale)
{
    const CancelCase c = GetParam();
    // A loaded pending sale: the mark stays until a cancel went through.
    form->edita->setChecked(true);
    payment::PanelCancelacion* panel = pos::windows().PanelCancelacion;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(form->BCancelar->isEnabled());
    const std::size_t before = printers->virtualOstrak().journal().lines().size();
    if (c.byButton)
        form->BCancelar->click();
    else
        press(Qt::Key_F6);
    ASSERT_TRUE(waitFor([this] { return form->Panel3->isVisible(); }));
    EXPECT_TRUE(form->edita->isChecked());
    panel->En->clear();
    QTest::keyClicks(panel->En, QStringLiteral("ADMINISTRADOR"));
    QTest::keyClicks(panel->EditCOD, QLatin1String(c.code ? c.code : kAdminCode));
    QTest::keyClick(panel->EditCOD, Qt::Key_Return);

    const bool sentCancel = sentSince(before).filter(QStringLiteral("CancelarDocumento(")).size() == 1;
    if (c.cancelled) {
        EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
        EXPECT_TRUE(sentCancel) << sentSince(before).join('\n').toStdString();
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));
        EXPECT_FALSE(form->Chk_estado->isChecked());
        EXPECT_FALSE(form->edita->isChecked());
        EXPECT_TRUE(form->bticket->isEnabled());
        EXPECT_FALSE(form->Panel3->isVisible());
        return;
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("NO PUEDE CANCELAR SIN EL CODIGO APROPIADO")});
    EXPECT_FALSE(sentCancel);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));
    EXPECT_TRUE(form->Chk_estado->isChecked());
    EXPECT_TRUE(form->edita->isChecked());
    // Esc in the name field hides the panel; the sale goes on.
    panel->En->setFocus();
    QTest::keyClick(panel->En, Qt::Key_Escape);
    EXPECT_FALSE(form->Panel3->isVisible());
    enter(form->Ecod, QStringLiteral("1001"));
    EXPECT_EQ(lines(), 3);
}

INSTANTIATE_TEST_SUITE_P(Codes, PaymentCancelFlow,
    ::testing::Values(CancelCase{nullptr, false, true}, CancelCase{"4321x", true, false},
        CancelCase{"", false, false}),
    [](const auto& info) { return std::string(info.param.cancelled ? "Admin" : "Wrong") + std::to_string(info.index); });

} // namespace
