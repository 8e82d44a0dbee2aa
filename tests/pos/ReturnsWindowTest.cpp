// The returns window opened by "F5 = DEVOLUCION": a return by code and one by scale label on each
// printer kind that prints them, item cancellation on the Bematech printer, and what is refused.
#include "TillFixture.h"
#include "TestSupport.h"

#include "printers/PrinterKind.h"
#include "returns/TFdesc.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using L = sale::LineaVenta;

// Sells articles on a till with virtual fiscal printers, takes some back through the returns
// window, and compares the sale's lines, the totals on screen and the calls in the printer's
// journal. SetUp adds the articles and logs in. A test picks the printer kind, calls
// startSelling(), then openReturns() for each return. The parameterized test follows two returns
// through to the stored rows, and the other tests cover the Bematech buttons and rejected input.
// Journal marks are taken just before a click, so that only the calls it causes are counted.
class ReturnsWindowTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = tillDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        // At 21 % tax, 12.10 splits into 10.00 net and 2.10 tax, which keeps the expected amounts
        // easy to check.
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN, PIVA, IMPINT) "
                                     "VALUES (3, '3003', 'ACEITE', 'ACEITE GIRASOL', 12.10, 21, 5)"));
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN, PIVA) "
                                     "VALUES (4, '4004', 'VINO', 'VINO TINTO', 50, 21)"));
        // Sold by weight; the code is padded to the five digits that a scale label carries.
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN, PIVA, PESABLE) "
                                     "VALUES (7, '00042', 'QUESO', 'QUESO BARRA', 10, 10.5, 1)"));
        loginAsAdministrator();
    }

    // The till with a ticket open holding the given codes.
    void startSelling(std::initializer_list<const char*> codes)
    {
        startTill();
        QTest::keyClick(form->Ecod, Qt::Key_F12);
        ASSERT_TRUE(form->Chk_estado->isChecked()) << messages();
        for (const char* code : codes)
            enter(form->Ecod, QLatin1String(code));
        ASSERT_EQ(saleLines(), int(codes.size())) << messages();
    }
    // Uses EXPECT because a fatal assertion cannot sit in a function that returns a value; the
    // pointer can therefore come back null after a failure.
    returns::TFdesc* openReturns()
    {
        QTest::mouseClick(form->BDevolucion, Qt::LeftButton);
        returns::TFdesc* w = pos::windows().TFdesc;
        EXPECT_TRUE(w && w->isVisible());
        // On a real display the scale label's Tab only leaves the field once the window has the focus.
        if (w) {
            EXPECT_TRUE(keepActive(w));
        }
        QApplication::processEvents();
        return w;
    }
    // Selecting everything first makes the keystrokes replace old text. The closing key matters:
    // it is what makes the window act on the field.
    static void type(QLineEdit* field, const QString& text, int key = Qt::Key_Return)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key(key));
    }
    // Needs at least one line in the sale. Call it again after each return, since it refers to the
    // line that was last at that moment.
    const L& last() const { return form->saleState().Grid1.back(); }
    std::string messages() const { return testsupport::messages(*dialogs).join('\n').toStdString(); }

};

// The call texts are searched for as parts of journal lines, so they may stop before the closing
// arguments.
struct ReturnCase {
    int kind;
    const char* byCode;   // what the printer was sent for the return by code; "" nothing
    const char* weighed;  // and for the weighed return
    bool buyer;           // the line carries the buyer's name
};

class ReturnsPerKind : public ReturnsWindowTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnsPerKind, ByCodeAndByLabelPrintedAddedAndStored)
{
    const ReturnCase c = GetParam();
    useKind(c.kind);
    ASSERT_NO_FATAL_FAILURE(startSelling({"4004"}));
    fiscal::VirtualDevice* d = testsupport::device(*printers, c.kind);

    returns::TFdesc* w = openReturns();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Pandevol->isVisible());
    // The button stays disabled until an article has been found.
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    type(w->findart, QStringLiteral("3003"));
    EXPECT_EQ(w->DBText3->text(), QStringLiteral("ACEITE GIRASOL"));
    ASSERT_TRUE(w->BitBtn1->isEnabled());
    w->ECANT->setText(QStringLiteral("2"));
    std::size_t mark = testsupport::journalMark(d);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible()) << messages();
    ASSERT_EQ(saleLines(), 2);
    EXPECT_EQ(last()[L::Descripcion], QStringLiteral("DEVOLUCION DE: 3003"));
    EXPECT_EQ(last()[L::Cantidad], QStringLiteral("2.00"));
    // The unit price field holds the whole line: 2 x 12.10 = 24.20, negative. Tax is 24.20 - 24.20
    // / 1.21 = 4.20, also negative, while quantity and net stay positive.
    EXPECT_EQ(last()[L::PrecioUnitario], QStringLiteral("-24.20"));
    EXPECT_EQ(last()[L::Iva], QStringLiteral("-4.20"));
    EXPECT_EQ(last()[L::Total], QStringLiteral("-24.20"));
    EXPECT_EQ(last()[L::Neto], QStringLiteral("20.00"));
    EXPECT_EQ(last()[L::IdArticulo], QStringLiteral("3"));
    EXPECT_EQ(last()[L::PorcentajeInterno], QStringLiteral("5")); // the returned article's own
    EXPECT_EQ(last()[L::Comprador], c.buyer ? form->saleState().Ednombre : QString());
    // Without a name in the sale, the buyer check above would pass for either kind of printer.
    EXPECT_FALSE(form->saleState().Ednombre.isEmpty());
    // The wine at 50.00 less 24.20.
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("25.80"));
    // The code field is closed after a return, yet the ticket is still open: another return and F9
    // work below.
    EXPECT_FALSE(form->Ecod->isEnabled());
    // A kind without a virtual device has no journal to search; its lines, totals and stored rows
    // are still checked.
    if (d) {
        EXPECT_EQ(testsupport::sentSince(d, mark).filter(QLatin1String(c.byCode)).size(), 1)
            << testsupport::sentSince(d, mark).join('\n').toStdString();
    }

    // 1.25 kg of a 10.5 % article at 10 a kilo.
    w = openReturns();
    EXPECT_TRUE(w->findart->text().isEmpty());
    // After the leading 20 come the code 00042 and the weight 01250, read as 1.25. Tab is used
    // because the label is handled on leaving the field.
    type(w->codigopeso, QStringLiteral("2000042012503"), Qt::Key_Tab);
    EXPECT_EQ(w->EcantP->text(), QStringLiteral("1.25"));
    EXPECT_EQ(w->EprunP->text(), QStringLiteral("10"));
    mark = testsupport::journalMark(d);
    QTest::mouseClick(w->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(saleLines(), 3) << messages();
    EXPECT_EQ(last()[L::Descripcion], QStringLiteral("DEVOLUCION DE PLU: 00042"));
    EXPECT_EQ(last()[L::Total], QStringLiteral("-12.50"));
    // 1.25 x 10 = 12.50 with tax; 12.50 / 1.105 = 11.31 net, which leaves 1.19 of tax.
    EXPECT_EQ(last()[L::Neto], QStringLiteral("11.31"));
    EXPECT_EQ(last()[L::Iva], QStringLiteral("-1.19"));
    EXPECT_EQ(last()[L::Codigo], QStringLiteral("2000042012503"));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("13.30"));
    EXPECT_EQ(form->eiva->text(), QStringLiteral("3.29")); // 8.68 - 4.20 - 1.19
    if (d) {
        EXPECT_EQ(testsupport::sentSince(d, mark).filter(QLatin1String(c.weighed)).size(), 1)
            << testsupport::sentSince(d, mark).join('\n').toStdString();
    }

    EXPECT_TRUE(dialogs->shown.empty()) << messages();
    QTest::keyClick(form, Qt::Key_F9);
    EXPECT_FALSE(form->Chk_estado->isChecked()) << messages();
    // Ends the till's connection before the file is queried, so the count covers what was
    // committed.
    form->DB.disconnect();
    // The wine and the two returns, all under the sale whose total is 50.00 - 24.20 - 12.50 =
    // 13.30.
    EXPECT_EQ(number(path, QStringLiteral("SELECT COUNT(*) FROM DETALLE D JOIN FACTURAS F ON F.ID = D.IDFAC "
                                          "WHERE F.TOTAL = 13.3")),
        3);
}

// Kind 4 is left out because the Bematech printer refuses returns; it has its own test below. Kind
// 1 gets its amounts without a decimal point, so 24.20 is sent as 2420.
INSTANTIATE_TEST_SUITE_P(Kinds, ReturnsPerKind,
    ::testing::Values(ReturnCase{0, "LineaDevolucion(\"ACEITE GIRASOL\", 24.2, 21", "LineaDevolucion(\"Devolucion\", 12.5, 10.5", true},
        ReturnCase{1, "PagoTicket(\"DEVOLUCION\", \"2420\", \"D\")", "PagoTicket(\"DEVOLUCION\", \"1250\", \"D\")", false},
        ReturnCase{2, "", "", true},
        ReturnCase{3, "LineaDevolucion(\"ACEITE GIRASOL\", 24.2, 21", "LineaDevolucion(\"Devolucion\", 12.5, 10.5", true},
        ReturnCase{5, "LineaDevolucion(\"ACEITE GIRASOL\", 24.2, 21", "LineaDevolucion(\"Devolucion\", 12.5, 10.5", true}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(ReturnsWindowTest, BematechCancelsItemsAndRefusesReturns)
{
    useKind(printers::kBematechKind);
    ASSERT_NO_FATAL_FAILURE(startSelling({"3003", "4004"}));
    fiscal::VirtualDevice* d = testsupport::device(*printers, printers::kBematechKind);

    // A return would reach no printer: refused, pointing to the cancel buttons.
    returns::TFdesc* w = openReturns();
    // The panel with the cancel buttons appears for this printer; the other tests expect it
    // hidden.
    EXPECT_TRUE(w->Pandevol->isVisible());
    type(w->findart, QStringLiteral("3003"));
    dialogs->shown.clear();
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("\"Anular\""))) << messages();
    EXPECT_EQ(saleLines(), 2);
    // The refusal leaves the window open, so the cancel button is pressed in it without opening it
    // again.
    EXPECT_TRUE(w->isVisible());

    // The last item: the wine, as it was sold.
    std::size_t mark = testsupport::journalMark(d);
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(testsupport::sentNamesSince(d, mark), QStringList{QStringLiteral("Bematech_FI_AnulaArticuloAnterior")});
    ASSERT_EQ(saleLines(), 3) << messages();
    // The article's name is shortened in the line: VINO TINTO becomes VINO TI.
    EXPECT_EQ(last()[L::Descripcion], QStringLiteral("Devolucion: VINO TI"));
    EXPECT_EQ(last()[L::Total], QStringLiteral("-50.00"));
    // The first line is the oil, but each article was entered once, so the quantities match. It
    // stays positive; the total carries the sign.
    EXPECT_EQ(last()[L::Cantidad], form->saleState().Grid1.front()[L::Cantidad]);
    // 12.10 + 50.00 - 50.00: a cancel adds an opposite line and keeps the sold one, so the line
    // count grows while the total falls.
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("12.10"));

    // Item 1: the oil; the sale comes to 0.
    w = openReturns();
    // Items are numbered from 1 in the order sold, so 001 is the oil even though the wine's cancel
    // line has been added since.
    w->edt_articulo->setText(QStringLiteral("001"));
    QTest::mouseClick(w->btn_ejecutar, Qt::LeftButton);
    ASSERT_EQ(saleLines(), 4) << messages();
    EXPECT_EQ(last()[L::Total], QStringLiteral("-12.10"));
    EXPECT_EQ(last()[L::Iva], QStringLiteral("-2.10"));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0.00"));
    // With nothing left to charge, the total button is disabled.
    EXPECT_FALSE(form->BTotal->isEnabled());

    // The printer refuses a second cancel of the last item: its text, no line.
    w = openReturns();
    dialogs->shown.clear();
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, returns::texts::kPrinterCaption);
    EXPECT_EQ(saleLines(), 4);
    // A number the sale has no item for reaches no printer.
    mark = testsupport::journalMark(d);
    w->edt_articulo->setText(QStringLiteral("009"));
    QTest::mouseClick(w->btn_ejecutar, Qt::LeftButton);
    EXPECT_EQ(dialogs->lastText(), returns::texts::kNoItem);
    EXPECT_TRUE(testsupport::sentNamesSince(d, mark).isEmpty());
    EXPECT_EQ(saleLines(), 4);
}

TEST_F(ReturnsWindowTest, UnknownCodeAndBadQuantityAddNothing)
{
    useKind(0);
    ASSERT_NO_FATAL_FAILURE(startSelling({"4004"}));
    returns::TFdesc* w = openReturns();
    EXPECT_FALSE(w->Pandevol->isVisible());
    // "%" is no wildcard: a code is looked up as typed.
    for (const QString& code : {QStringLiteral("9999"), QStringLiteral("30%"), QStringLiteral("300_")}) {
        dialogs->shown.clear();
        type(w->findart, code);
        EXPECT_EQ(dialogs->lastText(), returns::texts::kNoArticle) << code.toStdString();
        EXPECT_TRUE(w->findart->text().isEmpty());
    }
    // The same check for a label: the five places of the article code hold percent signs, which as
    // a pattern would match 00042.
    type(w->codigopeso, QStringLiteral("20%%%%%012503"));
    EXPECT_EQ(dialogs->lastText(), returns::texts::kNoArticle);

    // A known article has to be found first; otherwise the button is disabled and the quantity is
    // never examined.
    type(w->findart, QStringLiteral("3003"));
    for (const QString& q : {QStringLiteral("dos"), QStringLiteral("0"), QString()}) {
        w->ECANT->setText(q);
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        // The expected text is built with the rejected quantity, so each round looks for its own
        // message.
        EXPECT_EQ(dialogs->lastText(), returns::texts::kBadQuantity.arg(q));
    }
    EXPECT_EQ(saleLines(), 1);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("50.00"));
    // Mark 0 searches the journal from its beginning, so no return was printed at any point in
    // this test.
    EXPECT_FALSE(testsupport::sentNamesSince(&printers->virtualOstrak(), 0).contains(QStringLiteral("LineaDevolucion")));
}

} // namespace
