// Lines typed by hand in TFmanual on the real till: the line's cells, totals and printer item, each
// printer kind, the refusals, the seller and talon that storing takes, and F9 from the window.
#include "TillFixture.h"
#include "TestSupport.h"

#include "SaleFlow.h"
#include "manual/TFmanual.h"
#include "sale/LineaVenta.h"
#include "sale/SaleLineEntry.h"
#include "ui/TouchKeyboard.h"

#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"

#include <QtWidgets>
#include <QTest>

namespace {

using L = sale::LineaVenta;

// Drives the manual-line window as a cashier would and checks what a typed line leaves in the
// sale, in the printer's journal and in the database. A test chooses the printer kind and
// settings, starts the till, opens a document, opens the window and types; the Enter in the price
// submits the line. The line goes to the printer first and joins the sale only if the printer
// takes it, so the tests compare both sides. The window works on the form's saleState(), which is
// where rows and totals are read back.
class ManualLineTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        execSql(path, QStringLiteral("INSERT INTO RUBROS (ID, NRO, RUBRO) VALUES (1, 1, 'LIMPIEZA')"));
        // Inserted after LIMPIEZA on purpose: the window's list must show ALMACEN first, which
        // insertion or number order would not give.
        execSql(path, QStringLiteral("INSERT INTO RUBROS (ID, NRO, RUBRO) VALUES (2, 2, 'ALMACEN')"));
    }
    void startTill()
    {
        TillFixture::startTill();
        // The window pointer is taken only now, as the till's start creates the windows; tests
        // must call this startTill before using manual.
        manual = pos::windows().Fmanual;
        ASSERT_NE(manual, nullptr);
    }
    // F4 on the sale screen: the manual-line window, active.
    void openManual()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // The key goes to whichever control has the focus, so the form must be the active window
        // first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        ASSERT_TRUE(manual->isVisible());
        ASSERT_TRUE(keepActive(manual));
    }
    // The field focused in its window, kept in front.
    static void focus(QWidget* field)
    {
        (void)keepActive(field->window());
        field->setFocus();
        QApplication::processEvents();
    }
    // What the cashier types: the field's text replaced, then Enter.
    static void type(QWidget* field, const QString& text, bool enter = true)
    {
        focus(field);
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->clear();
        // The focused widget is asked for again, since a field may hand its focus to an inner
        // editor; the Enter below looks it up once more for the same reason.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : field;
        QTest::keyClicks(target, text);
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void addLine(const QString& qty, const QString& descripcion, const QString& price, int iva = 2)
    {
        // The price comes last because its Enter adds the line with whatever the other fields hold
        // by then. iva is the position of the i control, not a percentage: 0 gives 0, 1 gives 10.5
        // and 2 gives 21.
        type(manual->Edit3, qty);
        type(manual->eart->lineEdit(), descripcion);
        manual->i->setValue(iva);
        type(manual->Pu, price);
    }
    fiscal::VirtualDevice* device(int kind) { return testsupport::device(*printers, kind); }
    // Needs at least one line in the sale, so callers assert lines() first. The reference points
    // into the grid and should not be kept across another added line.
    const L& lastLine() const { return form->saleState().Grid1.back(); }

    manual::TFmanual* manual = nullptr;
};

// Prices include VAT: total is quantity times price, neto is the total without the tax and vat is
// the difference. The same rate is expected in two forms, as 10.5 in rate11 and 10.50 in rate16.
struct LineCase {
    const char* name;
    const char* qty;
    const char* descripcion;
    const char* price;
    int iva;
    bool ponercodfab;
    const char* shown;   // column 0
    const char* total, *neto, *vat, *rate11, *rate16;
};

class ManualLineCases : public ManualLineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ManualLineCases, RowTotalsAndPrintedItem)
{
    const LineCase c = GetParam();
    useKind(0);
    // Stored before the start, so the till comes up with the case's setting.
    storeValue(QStringLiteral("PonerCodFab"), c.ponercodfab ? QStringLiteral("True") : QStringLiteral("False"));
    startTill();
    QTest::keyClick(form->Ecod, Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked());
    openManual();
    EXPECT_EQ(manual->eart->count(), 2); // the categories, in order
    EXPECT_EQ(manual->eart->itemText(0), QStringLiteral("ALMACEN"));
    // Marked after the ticket is open, so the journal lines read below belong to the typed line
    // alone.
    const std::size_t mark = testsupport::journalMark(device(0));
    addLine(QLatin1String(c.qty), QLatin1String(c.descripcion), QLatin1String(c.price), c.iva);

    ASSERT_EQ(lines(), 1) << messages().join('\n').toStdString();
    // One typed line feeds several places: the grid row, the total and VAT shown on the form, and
    // MiniGrid1. All of them must agree.
    const L& row = lastLine();
    EXPECT_EQ(row[L::Descripcion], QLatin1String(c.shown));
    EXPECT_EQ(row[L::Total], QLatin1String(c.total));
    EXPECT_EQ(row[L::TotalLinea], QLatin1String(c.total));
    EXPECT_EQ(row[L::Neto], QLatin1String(c.neto));
    EXPECT_EQ(row[L::Iva], QLatin1String(c.vat));
    EXPECT_EQ(row[L::IvaArticulo], QLatin1String(c.rate11));
    EXPECT_EQ(row[L::TasaIva], QLatin1String(c.rate16));
    EXPECT_EQ(row[L::Cajero], QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(row[L::PorcentajeInterno], QStringLiteral("0")); // a typed line has no internal tax
    EXPECT_EQ(row[L::Caja], QStringLiteral("1"));
    EXPECT_EQ(form->LabTOTAL->text(), QLatin1String(c.total));
    EXPECT_EQ(form->eiva->text(), QLatin1String(c.vat));
    EXPECT_EQ(form->saleState().MiniGrid1.back()[1], QLatin1String(c.total));

    const QStringList sent = testsupport::sentSince(device(0), mark);
    // value(0) gives an empty string when no item was sent, so the check below fails with the
    // journal printed instead of reading past the list.
    const QString item = sent.filter(QStringLiteral("ImprimirArticulo")).value(0);
    EXPECT_TRUE(item.contains(QLatin1String(c.shown))) << sent.join('\n').toStdString();
    // Reset for the next line.
    EXPECT_EQ(manual->Edit3->text(), QStringLiteral("1"));
    // The window stays open for the next line, so its fields must be back at their defaults: a
    // leftover price or VAT position would pass unnoticed into that line. The Vat0 and Vat105
    // cases show that the position really returns to 2.
    EXPECT_EQ(manual->Pu->value(), 0);
    EXPECT_EQ(manual->i->value(), 2);
    EXPECT_EQ(manual->ID->text(), QStringLiteral("0"));
}

// In Vat105, 3 x 10.50 is 31.50; divided by 1.105 that is 28.5068, rounded to 28.51, and the VAT
// is the remainder, 2.99, so both parts add up to the total. A price of 5 at 21 gives 4.13 and
// 0.87, and -5 gives the same amounts negated.
INSTANTIATE_TEST_SUITE_P(Lines, ManualLineCases,
    ::testing::Values(
        LineCase{"Vat21", "2", "VARIOS", "60.50", 2, false, "VARIOS", "121.00", "100.00", "21.00", "21", "21.00"},
        LineCase{"Vat0", "1", "FIAMBRE", "10", 0, false, "FIAMBRE", "10.00", "10.00", "0.00", "0", "0.00"},
        LineCase{"Vat105", "3", "VERDURA", "10.50", 1, false, "VERDURA", "31.50", "28.51", "2.99", "10.5", "10.50"},
        LineCase{"CodeFirst", "1", "LIMPIEZA", "5", 2, true, "098 LIMPIEZA", "5.00", "4.13", "0.87", "21", "21.00"},
        LineCase{"NoDescription", "1", "", "5", 2, false, "ARTICULO SIN CLASIFICAR", "5.00", "4.13", "0.87", "21", "21.00"},
        LineCase{"NegativePrice", "1", "DEVUELTO", "-5", 2, false, "DEVUELTO", "-5.00", "-4.13", "-0.87", "21", "21.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// What each kind's printer is sent for a line, and that a refused item adds nothing.
struct KindCase {
    int kind;
    const char* item; // the call that prints it; empty for the plain printer
    const char* call; // as the journal has it
};

class ManualLinePerKind : public ManualLineTest, public ::testing::WithParamInterface<KindCase> {};

// Goes through one accepted and one refused line on the same open ticket, so the refusal is
// checked against a sale that already has something to lose.
TEST_P(ManualLinePerKind, PrintedThenAddedAndRefusedNotAdded)
{
    const KindCase c = GetParam();
    useKind(c.kind);
    startTill();
    QTest::keyClick(form->Ecod, Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    openManual();
    fiscal::VirtualDevice* d = device(c.kind);
    const std::size_t mark = testsupport::journalMark(d);
    addLine(QStringLiteral("3"), QStringLiteral("VARIOS"), QStringLiteral("2.50"));
    ASSERT_EQ(lines(), 1) << messages().join('\n').toStdString();
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("7.50"));
    // A kind without a virtual device has no journal and no failures to set, so its check ends
    // with the line and total above.
    if (!d)
        return;
    const QStringList sent = testsupport::sentSince(d, mark);
    // Exactly one call, so an item printed twice fails here; the assert also guards the [0] below.
    ASSERT_EQ(sent.filter(QLatin1String(c.item)).size(), 1) << sent.join('\n').toStdString();
    EXPECT_EQ(sent.filter(QLatin1String(c.item))[0].toStdString(), c.call);

    // The printer refuses the next one: the message says so, the sale keeps one line and its total.
    d->failures().failOn(QLatin1String(c.item), 1, QStringLiteral("papel agotado"), -1);
    dialogs->shown.clear();
    addLine(QStringLiteral("1"), QStringLiteral("OTRO"), QStringLiteral("4"));
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("7.50"));
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().title, sale::texts::kPrinterCaption);
    // After an accepted line the price returns to 0; here the 4 must remain, so that the cashier
    // can press Enter again.
    EXPECT_EQ(manual->Pu->value(), 4); // kept for another try
}

// The same 3 x 2.50 at 21 takes a different shape per printer: kinds 0, 3 and 5 get plain numbers,
// kind 1 gets "3000", "250" and "2100" as scaled whole numbers, and kind 4 gets the code 098 apart
// from the description and the price as "250".
INSTANTIATE_TEST_SUITE_P(Kinds, ManualLinePerKind,
    ::testing::Values(KindCase{0, "ImprimirArticulo", R"(ImprimirArticulo("VARIOS", 3, 2.5, 21, 0))"},
        KindCase{1, "ItemTicket", R"(ItemTicket("VARIOS", "3000", "250", "2100", "M", "1", "0", "0"))"},
        KindCase{2, "", ""}, KindCase{3, "ImprimirArticulo", R"(ImprimirArticulo("VARIOS", 3, 2.5, 21, 0))"},
        KindCase{4, "Bematech_FI_VendeArticulo",
            R"(Bematech_FI_VendeArticulo("098", "VARIOS", "II", "I", "3", 2, "250", "$", "0000"))"},
        KindCase{5, "ImprimirArticulo", R"(ImprimirArticulo("VARIOS", 3, 2.5, 21, 0))"}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// Takes the refusals in the order a cashier meets them: no document, then a bad quantity, then a
// bad price. One journal mark covers everything typed after the ticket is open.
TEST_F(ManualLineTest, RefusedWithAMessageNothingAddedOrSent)
{
    useKind(0);
    startTill();
    openManual();
    // No document open.
    addLine(QStringLiteral("1"), QStringLiteral("VARIOS"), QStringLiteral("5"));
    EXPECT_EQ(dialogs->lastText(), manual::texts::kNoDocument);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // "&CERRAR"
    EXPECT_FALSE(manual->isVisible());

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString() << " focus "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    openManual();
    const std::size_t mark = testsupport::journalMark(device(0));
    // A quantity under the minimum goes back to 1 as soon as the field is left.
    dialogs->shown.clear();
    // The Enter leaves the field, which triggers the correction without a line being submitted.
    type(manual->Edit3, QStringLiteral("0.001"));
    EXPECT_EQ(dialogs->lastText(), manual::texts::kQuantityLeft);
    EXPECT_EQ(manual->Edit3->text(), QStringLiteral("1"));
    struct {
        const char* qty;
        const char* price;
        QString message;
    } const refused[] = {
        {"DOS", "5", manual::texts::kQuantityNotNumber},
        {"1", "0", manual::texts::kWrongPrice},
    };
    for (const auto& r : refused) {
        dialogs->shown.clear();
        addLine(QLatin1String(r.qty), QStringLiteral("VARIOS"), QLatin1String(r.price));
        ASSERT_FALSE(dialogs->shown.empty()) << r.qty;
        // The first message is the one compared, since later steps of addLine may show more after
        // it.
        EXPECT_EQ(dialogs->shown.front().text, r.message) << r.qty;
        EXPECT_EQ(lines(), 0) << r.qty;
    }
    EXPECT_TRUE(testsupport::sentSince(device(0), mark).filter(QStringLiteral("ImprimirArticulo")).isEmpty());
    // Still the bare "0" rather than "0.00", as no line has written a total.
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));
}

// Follows a sale from an unknown code to the stored rows. The seller comes from the login and the
// talon from the window, and both must reach FACTURAS.
TEST_F(ManualLineTest, UnknownCodeOpensItAndTheSaleIsStoredWithItsSellerAndTalon)
{
    useKind(2);
    startTill();
    EXPECT_EQ(manual->ECOV->text(), QStringLiteral("1")); // the login's cashier id
    QTest::keyClick(form->Ecod, Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked());
    // Queued before the code is typed, because the question is asked while the Enter is being
    // handled.
    dialogs->answers.push_back(QMessageBox::Yes);
    type(form->Ecod, QStringLiteral("999"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return manual->isVisible(); }));
    ASSERT_TRUE(keepActive(manual));
    manual->ETALON->setText(QStringLiteral("77"));
    addLine(QStringLiteral("2"), QStringLiteral("VARIOS"), QStringLiteral("5"));
    ASSERT_EQ(lines(), 1) << messages().join('\n').toStdString();
    EXPECT_EQ(lastLine()[L::Codigo], manual::kTypedCode);

    // F9 in the quantity: the sale screen's total, which stores the sale; the window closes.
    dialogs->shown.clear();
    manual->Edit3->setFocus();
    QTest::keyClick(manual->Edit3, Qt::Key_F9);
    EXPECT_FALSE(manual->isVisible());
    EXPECT_FALSE(form->Chk_estado->isChecked()) << messages().join('\n').toStdString();
    // The total is the typed line, 2 x 5 = 10; seller and talon are in the same condition, so a
    // sale stored without either one counts 0.
    EXPECT_EQ(number(path, QStringLiteral("select count(*) from FACTURAS where VENDEDOR = '1' and NTALON = '77' "
                                          "and TOTAL = 10")), 1);
    EXPECT_EQ(number(path, QStringLiteral("select count(*) from DETALLE where CODFAB = '098'")), 1);
}

// Covers F9 arriving at the window itself, where the test before sends it to the quantity field.
// The first press has nothing to total and must leave the window open; the second stores the
// quote.
TEST_F(ManualLineTest, F9OnTheWindowTotalsAQuoteLikeAnyOtherSale)
{
    useKind(0);
    storeValue(QStringLiteral("CHK_IMP_PRES_FISCAL"), QStringLiteral("True"));
    startTill();
    QTest::keyClick(form->Ecod, Qt::Key_F1);
    ASSERT_EQ(form->LLetra->text(), QStringLiteral("P"));
    openManual();
    // Nothing sold yet: no total.
    manual->setFocus();
    // No field may keep the focus, so that the key is handled by the window and not by a field's
    // own F9.
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(manual, Qt::Key_F9);
    EXPECT_EQ(dialogs->lastText(), manual::texts::kTotalBelow);
    EXPECT_TRUE(manual->isVisible());

    addLine(QStringLiteral("1"), QStringLiteral("VARIOS"), QStringLiteral("8"));
    ASSERT_EQ(lines(), 1) << messages().join('\n').toStdString();
    // Adding a line may leave the focus in a field or nowhere, hence the check before clearing it.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    QTest::keyClick(manual, Qt::Key_F9);
    EXPECT_FALSE(manual->isVisible());
    // The quote is stored in FACTURAS too, told apart by the letter P that the form showed after
    // F1.
    EXPECT_EQ(number(path, QStringLiteral("select count(*) from FACTURAS where NCUPON = 'P' and TOTAL = 8")), 1)
        << messages().join('\n').toStdString();
}

// The keyboard is a separate window opened from the sale screen, yet it must type into the
// manual-line window opened after it.
TEST_F(ManualLineTest, TheTouchKeyboardTypesIntoTheFocusedField)
{
    useKind(2);
    startTill();
    QTest::keyClick(form->Ecod, Qt::Key_T, Qt::ControlModifier);
    ui::TouchKeyboard* k = pos::windows().Touch1;
    ASSERT_TRUE(k->isVisible());
    EXPECT_EQ(k->pos(), QPoint(150, 180));
    openManual();
    focus(manual->Edit5);
    // The keys act on the focused field, so without this the clicks below could type elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), manual->Edit5);
    k->key(QStringLiteral("A"))->click();
    k->key(QStringLiteral("Mayús"))->click();
    k->key(QStringLiteral("B"))->click();
    EXPECT_FALSE(k->capsLock());
    EXPECT_EQ(manual->Edit5->text(), QStringLiteral("AB")); // the field keeps its upper case
    k->key(QStringLiteral("Borrar"))->click();
    EXPECT_EQ(manual->Edit5->text(), QStringLiteral("A"));
    k->key(QStringLiteral("Ocultar"))->click();
    EXPECT_FALSE(k->isVisible());
    // Hiding the keyboard does not destroy it: the window's own button shows the same one again.
    manual->SpeedButton2->click();
    EXPECT_TRUE(k->isVisible());
}

} // namespace
