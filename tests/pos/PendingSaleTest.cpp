// Pending sales through the real windows: the list by Ctrl+F4, the load by Enter, the lines on the
// printer once, a line removed and one added at the till, the completion by the cash, F9 or the
// payment-means window, on each printer kind; the quote completed on the plain till; a sale another
// till completed first.
#include "TillFixture.h"
#include "TestSupport.h"

#include "SaleFlow.h"

#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "manual/TFmanual.h"
#include "payment/TFormapago.h"
#include "pending/PendingSales.h"
#include "pending/TFarticulos.h"
#include "pending/TMOSTRARP.h"
#include "store/PendingSaleWriter.h"

#include "data/DataGrid.h"
#include "data/QueryDataset.h"

#include <QtWidgets>
#include <QPrinter>
#include <QTest>

namespace {

using L = sale::LineaVenta;

// Every test starts from one pending sale, number 50, in a new till database. The order matters:
// SetUp fills the tables, the test picks the printer with useKind, startTill opens the till over
// both, and only then can keys be pressed.
class PendingSaleTest : public TillFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because storeValue, execSql and the login below work on what it
        // prepares.
        TillFixture::SetUp();
        path = tillDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA, COSTO) "
                                     "VALUES (1, '1001', 'YERBA', 10, 21, 5)"));
        // AZUCAR has no VAT rate and no cost, so selling it shows what the till puts in place of a
        // missing rate.
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) "
                                     "VALUES (2, '2002', 'AZUCAR', 5.5, NULL)"));
        // Taken at the order station: YERBA on two lines, AZUCAR on one.
        execSql(path, QStringLiteral("INSERT INTO FACTURAS (ID, IDCLI, IDCA, NTALON, VENDEDOR, PENDIENTE, TOTAL, "
                                     "COMPRADOR) VALUES (50, 1, 9, '17', 'ANA', 1, 35.5, 'MARIA')"));
        // Prices include VAT, and IVA is the part inside the line: 2 x 10 = 20, and 20 - 20 / 1.21
        // = 3.47. The three lines add up to 20 + 10 + 5.5 = 35.5, the header's TOTAL.
        execSql(path, QStringLiteral("INSERT INTO DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN, IVA, CODFAB) "
                                     "VALUES (501, 50, 1, 2, 10, 3.47, '1001')"));
        execSql(path, QStringLiteral("INSERT INTO DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN, IVA, CODFAB) "
                                     "VALUES (502, 50, 1, 1, 10, 1.74, '1001')"));
        execSql(path, QStringLiteral("INSERT INTO DETALLE (ID, IDFAC, IDART, CANTIDAD, PRUN, IVA, CODFAB) "
                                     "VALUES (503, 50, 2, 1, 5.5, 0.95, '2002')"));
        loginAsAdministrator();
    }

    // Hides the base's function of the same name, so the tests here get the PDF printer without
    // asking. The till receives a pointer to the member pdf, which lives as long as the test.
    void startTill() { TillFixture::startTill(&pdf); }
    // Ctrl+F4, then Enter on the newest pending sale; the manual-line window that comes up for the sale
    // shows the given seller, seller name and talon, and is closed.
    void loadByList(const QString& seller = QStringLiteral("ANA"), const QString& name = QStringLiteral("ANA"),
        const QString& talon = QStringLiteral("17"))
    {
        form->Ecod->setFocus();
        press(Qt::Key_F4, Qt::ControlModifier);
        pending::TMOSTRARP* list = pos::windows().MOSTRARP;
        // A failed ASSERT leaves only this helper, not the test that called it. That is why
        // callers check the number of lines, or wrap the call, before they go on.
        ASSERT_TRUE(list->isVisible()) << messages().join('\n').toStdString();
        EXPECT_EQ(list->DBEdit1->text(), QStringLiteral("50"));
        EXPECT_EQ(list->nombre->text(), QStringLiteral("ANA"));
        QTest::keyClick(list->DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        closeManualLine(seller, name, talon);
    }
    void closeManualLine(const QString& seller, const QString& name, const QString& talon)
    {
        manual::TFmanual* m = pos::windows().Fmanual;
        ASSERT_TRUE(m->isVisible());
        EXPECT_EQ(m->ECOV->text(), seller);
        EXPECT_EQ(m->EVEN->text(), name);
        EXPECT_EQ(m->ETALON->text(), talon);
        m->BitBtn2->click();
        // Closing the manual-line window does not by itself guarantee that the sale screen is
        // active again, and the next keys need it to be.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // Finds a line by its DETALLE ID, since two lines share the article YERBA and row numbers move
    // after a removal. It gives -1 when there is none, so use it as an index only for a line known
    // to be loaded.
    int rowOf(qint64 detalle) const
    {
        const auto& g = form->saleState().Grid1;
        for (std::size_t i = 0; i < g.size(); ++i)
            if (g[i].detalle == detalle)
                return int(i);
        return -1;
    }

    QPrinter pdf{QPrinter::HighResolution};
};

// The three ways to finish a sale: F5 with an amount and Enter, F9 alone, or the payment-means
// window opened by Ctrl+M.
enum class Close { Cash, Total, Means };

struct KindCase {
    int kind;
    Close close;
    const char* item; // the printer's item call
};

// Runs the same sale once for each KindCase, on top of the same tables and helpers as the plain
// tests.
class PendingSalePerKind : public PendingSaleTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PendingSalePerKind, LoadedPrintedOnceEditedAndCompletedInPlace)
{
    const KindCase c = GetParam();
    useKind(c.kind);
    startTill();
    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    fiscal::VirtualDevice* device = testsupport::device(*printers, c.kind);
    // Counting starts after the sale is opened, so that only calls made from the load onwards are
    // compared.
    const std::size_t mark = testsupport::journalMark(device);

    loadByList();
    ASSERT_EQ(lines(), 3) << messages().join('\n').toStdString();
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("35.50"));
    EXPECT_TRUE(form->edita->isChecked());
    EXPECT_EQ(form->LNFAC->text(), QStringLiteral("50"));
    const L& azucar = form->saleState().Grid1[std::size_t(rowOf(503))];
    EXPECT_EQ(azucar[L::Descripcion], QStringLiteral("AZUCAR"));
    // The article's rate is NULL, so 21 is filled in by the till.
    EXPECT_EQ(azucar[L::IvaArticulo], QStringLiteral("21")); // no rate stored: 21

    // Each loaded line once on the printer, also when sent again.
    press(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    // The count covers the load and the repeated send together. Three lines must give 3 calls; 6
    // would mean that lines already printed were sent again.
    EXPECT_EQ(testsupport::sentNamesSince(device, mark).count(QLatin1String(c.item)), 3)
        << testsupport::sentSince(device, mark).join('\n').toStdString();

    // One YERBA line removed, an AZUCAR added by its code.
    form->Grid1->setFocus();
    // The grid shows the lines in the order of the sale's own list, so the index from rowOf serves
    // as the model row. The whole row is selected before the delete key.
    form->Grid1->selectionModel()->setCurrentIndex(form->Grid1->model()->index(rowOf(502), 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    press(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(rowOf(502), -1);
    enter(form->Ecod, QStringLiteral("2002"));
    ASSERT_EQ(lines(), 3) << messages().join('\n').toStdString();
    // 35.50 less the removed YERBA at 10 plus the new AZUCAR at 5.50.
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("31.00"));
    // Only the added line brings a new item call: 3 + 1 = 4. The removal neither repeats the
    // remaining lines nor uses this call.
    EXPECT_EQ(testsupport::sentNamesSince(device, mark).count(QLatin1String(c.item)), 4);

    switch (c.close) {
    case Close::Cash:
        press(Qt::Key_F5);
        // More than the 31.00 due, so the cash way also covers a payment with change, while the
        // means window below gets the exact amount.
        QTest::keyClicks(form->Editpagopar, QStringLiteral("40"));
        press(Qt::Key_Return);
        break;
    case Close::Total: press(Qt::Key_F9); break;
    case Close::Means: {
        form->Ecod->setFocus();
        press(Qt::Key_M, Qt::ControlModifier);
        payment::TFormapago* w = pos::windows().Formapago;
        ASSERT_TRUE(w->isVisible());
        w->num1->setText(QStringLiteral("31"));
        w->bt1->click();
        break;
    }
    }
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(form->edita->isChecked());
    EXPECT_EQ(form->LNFAC->text(), QStringLiteral("000000"));

    // The till's connection is closed before the counts, so they see what is left stored once it
    // is gone.
    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS")), 1); // no second sale
    EXPECT_EQ(count(QStringLiteral("SELECT PENDIENTE FROM FACTURAS WHERE ID = 50")), 0);
    // The order station stored 9 here; completing the sale puts it on this till's number, 1.
    EXPECT_EQ(count(QStringLiteral("SELECT IDCA FROM FACTURAS WHERE ID = 50")), 1);
    // Multiplied by 100 because count() compares whole numbers: 31.00 is read as 3100.
    EXPECT_EQ(count(QStringLiteral("SELECT TOTAL * 100 FROM FACTURAS WHERE ID = 50")), 3100);
    // The header's VAT is its lines' VAT.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS F WHERE ID = 50 AND IVA > 4 AND ABS(IVA - "
                                   "(SELECT SUM(IVA) FROM DETALLE WHERE IDFAC = 50)) < 0.001")),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE ID = 50 AND NCUPON = 'C'")), 1);
    // Still the order station's seller.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE ID = 50 AND VENDEDOR = 'ANA'")), 1);
    // The kept rows rewritten in place, the removed one gone, the new one added; all as a stored sale's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE WHERE IDFAC = 50")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE WHERE ID = 502")), 0);
    // SUBTOTAL, CAJA_NUM, PIVA and COSTO were not in the row when it was taken, so this shows that
    // completing fills them: 2 x 10 = 20, and the cost from the article's 5. The ID is still 501,
    // so the row was updated and not replaced.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE WHERE ID = 501 AND CANTIDAD = 2 AND SUBTOTAL = 20 "
                                   "AND CAJA_NUM = 1 AND PIVA = 21 AND COSTO > 0")),
        1);
    // Two rows: the loaded 503 and the one added by its code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE WHERE IDFAC = 50 AND IDART = 2 AND SUBTOTAL = 5.5")),
        2);
}

// Kind 2 is left out because it completes the sale during the load and has its own test below.
// Test names are built from the kind, so a kind may appear here only once, or the names would
// clash.
INSTANTIATE_TEST_SUITE_P(Kinds, PendingSalePerKind,
    ::testing::Values(KindCase{0, Close::Total, "ImprimirArticulo"}, KindCase{1, Close::Cash, "ItemTicket"},
        KindCase{3, Close::Means, "ImprimirArticulo"}, KindCase{4, Close::Total, "Bematech_FI_VendeArticulo"},
        KindCase{5, Close::Cash, "ImprimirArticulo"}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// On the plain till the loaded sale is a quote: the send completes it at once and books its quantities.
TEST_F(PendingSaleTest, PlainTillQuoteIsCompletedByTheSendAndBooked)
{
    useKind(2);
    startTill();
    press(Qt::Key_F12);
    ASSERT_EQ(form->LLetra->text(), QStringLiteral("P")) << messages().join('\n').toStdString();
    // Completed at once: the window is back on the cashier.
    loadByList(QStringLiteral("1"), QStringLiteral("CAJA"), QStringLiteral("0"));
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    // The sale is already stored when the list closes, so the screen has to be empty without any
    // closing key.
    EXPECT_EQ(lines(), 0);
    EXPECT_FALSE(form->edita->isChecked());
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));

    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE ID = 50 AND PENDIENTE = 0 AND NCUPON = 'P' "
                                   "AND TOTAL = 35.5")),
        1);
    // YERBA is on two lines, 2 + 1 = 3, so both must be booked. CANTV was not set when the article
    // was inserted, and counting up has to work from that too.
    EXPECT_EQ(count(QStringLiteral("SELECT CANTV FROM ARTICULOS WHERE ID = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT CANTV FROM ARTICULOS WHERE ID = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS")), 1);
}

TEST_F(PendingSaleTest, ListRefusedOverASaleShowsTheLinesAndLeavesOnEsc)
{
    useKind(0);
    startTill();
    pending::TMOSTRARP* list = pos::windows().MOSTRARP;

    // A sale on screen: told, its lines discarded, no list.
    press(Qt::Key_F12);
    enter(form->Ecod, QStringLiteral("1001"));
    ASSERT_EQ(lines(), 1);
    form->Ecod->setFocus();
    press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(messages(), QStringList{pending::PendingSales::openSaleText()});
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));
    // messages() reads this list, so it is emptied to let the check near the end see just the
    // message about no pending sales.
    dialogs->shown.clear();

    // Keypad "+": the sale's lines by article name.
    press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(list->isVisible());
    QStringList shown;
    // Answers in place of a user: any dialog other than the article list is rejected. The rows are
    // read before BitBtn1 is clicked, and the click decides the result. The handler writes to a
    // local list by reference, so it must not be run after this test.
    dialogs->dialogHandler = [&shown](QDialog* d) {
        auto* w = qobject_cast<pending::TFarticulos*>(d);
        if (!w)
            return int(QDialog::Rejected);
        for (int r = 0; r < w->lines->recordCount(); ++r)
            shown << w->DBGrid1->text(r, QStringLiteral("ARTICULO"));
        w->BitBtn1->click();
        return w->result();
    };
    QTest::keyClick(list->DBGrid1, Qt::Key_Plus, Qt::KeypadModifier);
    // Sorted by name and not by line ID, which would put AZUCAR (503) last. The two YERBA lines
    // are not merged.
    EXPECT_EQ(shown, (QStringList{"AZUCAR", "YERBA", "YERBA"}));
    EXPECT_TRUE(list->isVisible());

    // Esc: nothing loaded.
    QTest::keyClick(list->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(form->edita->isChecked());
    EXPECT_EQ(form->LNFAC->text(), QStringLiteral("000000"));
    EXPECT_EQ(lines(), 0);

    // None pending: told.
    execSql(path, QStringLiteral("UPDATE FACTURAS SET PENDIENTE = 0"));
    form->activateWindow();
    form->Ecod->setFocus();
    press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(messages(), QStringList{pending::PendingSales::noneText()});
    EXPECT_FALSE(list->isVisible());
}

// Insert: a new sale for the selected sale's seller on the next talon; the sale after it is the cashier's.
TEST_F(PendingSaleTest, InsertSellsOnTheNextTalonOnce)
{
    useKind(0);
    startTill();
    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    form->Ecod->setFocus();
    press(Qt::Key_F4, Qt::ControlModifier);
    pending::TMOSTRARP* list = pos::windows().MOSTRARP;
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list->DBGrid1, Qt::Key_Insert);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(form->edita->isChecked());
    EXPECT_EQ(lines(), 0);
    // The helper's own ASSERT would return to this point and let the test go on; the wrapper stops
    // it. The talon is the selected sale's 17 plus one.
    ASSERT_NO_FATAL_FAILURE(closeManualLine(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("18")));

    enter(form->Ecod, QStringLiteral("1001"));
    press(Qt::Key_F9);
    ASSERT_FALSE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    // A second sale is opened on purpose: the seller and talon taken over by Insert hold for one
    // sale, so this one must be stored with talon '0' and without ANA.
    press(Qt::Key_F12);
    enter(form->Ecod, QStringLiteral("2002"));
    press(Qt::Key_F9);
    ASSERT_FALSE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();

    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE ID <> 50 AND TOTAL = 10 "
                                   "AND VENDEDOR = 'ANA' AND NTALON = '18' AND PENDIENTE = 0")),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE ID <> 50 AND TOTAL = 5.5 "
                                   "AND VENDEDOR <> 'ANA' AND NTALON = '0'")),
        1);
    // Insert only borrows the seller and talon from sale 50, so the sale itself stays on the list.
    EXPECT_EQ(count(QStringLiteral("SELECT PENDIENTE FROM FACTURAS WHERE ID = 50")), 1); // still pending
}

// A completion that fails undoes all of it; the sale stays loaded and F9 stores it again without a second
// close on the printer.
TEST_F(PendingSaleTest, AFailedCompletionIsStoredAgainByF9WithoutASecondClose)
{
    useKind(0);
    execSql(path, QStringLiteral("CREATE EXCEPTION LINEA_RECHAZADA 'linea rechazada'"));
    execSql(path, QStringLiteral("CREATE TRIGGER DETALLE_FALLA FOR DETALLE ACTIVE BEFORE UPDATE POSITION 10 AS "
                                 "BEGIN IF (NEW.ID = 503) THEN EXCEPTION LINEA_RECHAZADA; END"));
    startTill();
    press(Qt::Key_F12);
    loadByList();
    ASSERT_EQ(lines(), 3) << messages().join('\n').toStdString();
    form->Ecod->setFocus();
    press(Qt::Key_F9);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("linea rechazada"))) << messages().join('\n').toStdString();
    // The screen must still hold the loaded sale, as the second F9 below stores from it without
    // loading again.
    EXPECT_TRUE(form->edita->isChecked());
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT PENDIENTE FROM FACTURAS WHERE ID = 50")), 1);
    // The lines were inserted without a SUBTOTAL and completing sets it, so a single filled one
    // would mean that part of the failed attempt was kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE WHERE IDFAC = 50 AND SUBTOTAL IS NOT NULL")), 0);

    // Takes away the cause of the failure while the till keeps running, so the retry uses the same
    // window, sale and printer state.
    execSql(path, QStringLiteral("DROP TRIGGER DETALLE_FALLA"));
    dialogs->shown.clear();
    press(Qt::Key_F9);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(form->edita->isChecked());
    // Counts over the whole journal: the first F9 had already closed the document on the printer
    // before storing failed, and the second one may only store.
    EXPECT_EQ(printers->virtualOstrak().journal().names().count(QStringLiteral("CerrarDocumentoFiscal")), 1);
    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE ID = 50 AND PENDIENTE = 0 AND TOTAL = 35.5")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS")), 1);
}

} // namespace
