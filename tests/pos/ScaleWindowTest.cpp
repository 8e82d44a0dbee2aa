// The scale window on a scale simulated on a pseudo-terminal, through the real serial port: the weight
// read from whole, split, framed, late and missing answers, the weighed line sold on every printer kind
// and stored, and what is refused.
#include "TillFixture.h"
#include "ScaleSimulator.h"
#include "TestSupport.h"

#include "ScalePortSettings.h"
#include "options/TillOptions.h"
#include "sale/SaleLineEntry.h"
#include "scale/TFpesar.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Sim = testsupport::ScaleSimulator;

class ScaleWindowTest : public TillFixture {
protected:
    // The base SetUp() runs first because it empties the settings key, so a value stored before it
    // would be lost. The login is only scripted here; it is answered when openScale() starts the
    // till.
    void SetUp() override
    {
        TillFixture::SetUp();
        ASSERT_TRUE(sim.ready());
        // tillDatabase() returns the file without setting path, and the SQL below and the sale
        // test's final query both go through this member.
        path = tillDatabase();
        // With this off the till leaves the resolution and the taskbar alone, and the next setting
        // makes the scale button appear.
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        storeValue(QStringLiteral("Tiene_Balanza"), QStringLiteral("True"));
        // 10 a kilo at list 1, 8 at list 2; cost with VAT 10.
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, ARTZIP, PRUN, PRUN2, PIVA, COSTO, PESABLE) "
                                     "VALUES (7, '00042', 'QUESO', 'QUESO BARRA', 10, 8, 0, 10, 1)"));
        loginAsAdministrator();
    }

    // The till started with a ticket open and the scale window opened by F7 on the simulator's port.
    void openScale(const QString& port = QString())
    {
        form = start();
        ASSERT_FALSE(form->ended()) << messages();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        pos::ScalePortConfig c;
        c.Port = port.isEmpty() ? sim.devicePath() : port;
        // Set after start(), because start-up reads the port settings from an ini file, and before
        // F7, so that the first weighing already uses this port.
        options()->scalePort().setConfig(c);
        form->Ecod->setFocus();
        // F12 opens the ticket, which Chk_estado shows; F7 then opens the scale window from
        // whichever widget has the focus.
        QTest::keyClick(form->Ecod, Qt::Key_F12);
        ASSERT_TRUE(form->Chk_estado->isChecked()) << messages();
        EXPECT_TRUE(form->BTN_balanza->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        w = pos::windows().TFpesar;
        ASSERT_TRUE(w && w->isVisible());
        ASSERT_TRUE(keepActive(w));
        // 150 ms brings the missing-answer message well inside the 400 ms the weighing test waits
        // for it, yet leaves time for an answer split into pieces 60 ms apart.
        w->setAnswerTimeout(150);
        QApplication::processEvents();
    }
    // Nothing is cleared before typing, so a caller whose last code may still be in the field
    // empties it first.
    void search(const QString& code)
    {
        w->EPLU->setFocus();
        QTest::keyClicks(w->EPLU, code);
        QTest::keyClick(w->EPLU, Qt::Key_Return);
    }
    void key(int k)
    {
        // The window's keys go to the window, even while the display has not made it active yet.
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && w->isAncestorOf(f) ? f : static_cast<QWidget*>(w), Qt::Key(k));
    }
    std::string messages() const { return testsupport::messages(*dialogs).join('\n').toStdString(); }

    Sim sim;
    // Borrowed from pos::windows(): null until openScale() has run, and gone once TearDown()
    // destroys the windows.
    scale::TFpesar* w = nullptr;
};

struct KindCase {
    int kind;
    const char* item; // the printer's item call
};

// Each kind gets a fresh fixture, because the kind has to be stored before the till starts.
class ScaleSalePerKind : public ScaleWindowTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ScaleSalePerKind, WeighedLineSoldPrintedAndStored)
{
    const KindCase c = GetParam();
    useKind(c.kind);
    ASSERT_NO_FATAL_FAILURE(openScale());
    search(QStringLiteral("00042"));
    EXPECT_EQ(w->LArticulo->text(), QStringLiteral("QUESO"));
    ASSERT_EQ(QApplication::focusWidget(), w->Edpeso2);
    // Queued before F2, since the simulator answers the request that key sends. The leading zero
    // is dropped on the way: "01.25" is shown as "1.25".
    sim.queue({{"01.25"}});
    dialogs->shown.clear();
    key(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Edpeso2->text() == QLatin1String("1.25"); }, 3000)) << messages();
    // Exactly one request byte: one press of F2 asks once.
    EXPECT_EQ(sim.received(), QByteArray("W"));
    // 1.25 kg at 10 a kilo gives 12.50.
    EXPECT_EQ(w->LPrecio->text(), QStringLiteral("$12.50"));
    ASSERT_TRUE(w->BVender->isEnabled());
    // Marked after the weighing and just before the sale, so the names checked below are only
    // those sent from F3 on.
    const std::size_t mark = testsupport::journalMark(testsupport::device(*printers, c.kind));
    key(Qt::Key_F3);

    ASSERT_EQ(saleLines(), 1) << messages();
    const sale::LineaVenta& l = form->saleState().Grid1.front();
    EXPECT_EQ(l[sale::LineaVenta::Cantidad], QStringLiteral("1.250"));
    EXPECT_EQ(l[sale::LineaVenta::Total], QStringLiteral("12.50"));
    EXPECT_EQ(l[sale::LineaVenta::Costo], QStringLiteral("8.00")); // 10 / 1.25 kg
    EXPECT_EQ(l[sale::LineaVenta::IdArticulo], QStringLiteral("7"));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("12.50"));
    // The sale leaves the window open but back at its start, with the port closed, no code, weight
    // 0 and selling disabled, so the next item needs a weight of its own.
    EXPECT_FALSE(w->port().isOpen());
    EXPECT_TRUE(w->EPLU->text().isEmpty());
    EXPECT_EQ(w->Edpeso2->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->BVender->isEnabled());
    if (fiscal::VirtualDevice* d = testsupport::device(*printers, c.kind)) {
        EXPECT_TRUE(testsupport::sentNamesSince(d, mark).contains(QLatin1String(c.item))) << d->journal().lines().join('\n').toStdString();
    }

    key(Qt::Key_F4);
    EXPECT_FALSE(w->isVisible());
    // F9 closes the ticket. The till's connection is dropped before number() attaches with its
    // own, so the row is read from the database and not from the till's state.
    QTest::keyClick(form->Ecod, Qt::Key_F9);
    EXPECT_FALSE(form->Chk_estado->isChecked()) << messages();
    form->DB.disconnect();
    EXPECT_EQ(number(path, QStringLiteral("SELECT COUNT(*) FROM DETALLE D JOIN FACTURAS F ON F.ID = D.IDFAC "
                                          "WHERE F.TOTAL = 12.5 AND D.CANTIDAD = 1.25 AND D.IDART = 7")),
        1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScaleSalePerKind,
    ::testing::Values(KindCase{0, "ImprimirArticulo"}, KindCase{1, "ItemTicket"}, KindCase{2, ""},
        KindCase{3, "ImprimirArticulo"}, KindCase{4, "Bematech_FI_VendeArticulo"}, KindCase{5, "ImprimirArticulo"}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// One till and one window serve all the cases. Each round searches, queues its answer, weighs,
// then closes and reopens the window, so the next round starts again from weight 0.
TEST_F(ScaleWindowTest, OnlyAWholeAnswerBecomesTheWeight)
{
    useKind(2);
    ASSERT_NO_FATAL_FAILURE(openScale());
    const struct {
        const char* name;
        // Pieces with an optional delay in milliseconds. "late" comes at 400, past the timeout of
        // 150, so the message appears first and the weight is still taken afterwards; "split" is
        // complete after at most 120 and brings no message.
        Sim::Answer answer;
        const char* weight; // none: the field stays "0"
        bool noWeightMessage;
    } cases[] = {
        {"split", {{"0"}, {"1.", 60}, {"25", 60}}, "1.25", false},
        {"framed", {{"|0\b1.25|"}}, "1.25", false},
        {"half kilo", {{"00.50"}}, "0.50", false},
        {"late", {{"01.25", 400}}, "1.25", true},
        {"none", {}, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        search(QStringLiteral("00042"));
        sim.queue(c.answer);
        dialogs->shown.clear();
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs->lastText(), scale::texts::kPlace); // the field was at 0
        // Only "split" has more than one piece. After 20 ms just its "0" has come, and a partial
        // weight must be neither shown nor sellable.
        if (c.answer.size() > 1) {
            QTest::qWait(20); // the first piece alone
            EXPECT_EQ(w->Edpeso2->text(), QStringLiteral("0"));
            EXPECT_FALSE(w->BVender->isEnabled());
        }
        // When the weight comes in time this waits out the full 400 ms, which shows that no
        // timeout message follows.
        const bool shown = QTest::qWaitFor([&] { return dialogs->lastText() == scale::texts::kNoWeight; }, 400);
        EXPECT_EQ(shown, c.noWeightMessage);
        if (c.weight) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->Edpeso2->text() == QLatin1String(c.weight); }, 2000))
                << w->Edpeso2->text().toStdString();
            EXPECT_TRUE(w->BVender->isEnabled());
        } else {
            EXPECT_EQ(w->Edpeso2->text(), QStringLiteral("0"));
            EXPECT_FALSE(w->BVender->isEnabled());
        }
        key(Qt::Key_F4); // the window closes and starts again
        QTest::keyClick(form->Ecod, Qt::Key_F7);
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(keepActive(w));
    }
    EXPECT_EQ(saleLines(), 0);
}

TEST_F(ScaleWindowTest, SellsAtTheSalePriceList)
{
    useKind(2);
    ASSERT_NO_FATAL_FAILURE(openScale());
    // Index 1 is list 2, so the price is 8 and 2.00 kg come to 16.00. It is set before the search,
    // which puts the price per kilo on the window.
    pos::tillOptions().setValue(QStringLiteral("Rlistas"), 1);
    search(QStringLiteral("00042"));
    EXPECT_EQ(w->LPrecioKg->text(), QStringLiteral("8.00"));
    sim.queue({{"02.00"}});
    key(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Edpeso2->text() == QLatin1String("2.00"); }, 3000));
    EXPECT_EQ(w->LPrecio->text(), QStringLiteral("$16.00"));
    key(Qt::Key_F3);
    ASSERT_EQ(saleLines(), 1) << messages();
    EXPECT_EQ(form->saleState().Grid1.front()[sale::LineaVenta::Total], QStringLiteral("16.00"));
    EXPECT_EQ(form->saleState().Grid1.front()[sale::LineaVenta::Costo], QStringLiteral("5.00"));
}

TEST_F(ScaleWindowTest, UnknownCodeBadWeightAndPortThatCannotOpenAddNothing)
{
    useKind(0);
    // The window opens even with this port, because the port is only opened for a weighing; the
    // failure shows at F2.
    ASSERT_NO_FATAL_FAILURE(openScale(QStringLiteral("COM99")));
    dialogs->shown.clear();
    search(QStringLiteral("99999"));
    EXPECT_EQ(dialogs->lastText(), scale::texts::kUnknown);
    EXPECT_FALSE(w->BPesar->isEnabled());

    w->EPLU->clear();
    search(QStringLiteral("00042"));
    key(Qt::Key_F2);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("No se pudo abrir el puerto de la balanza COM99")))
        << messages();
    EXPECT_FALSE(w->port().isOpen());

    // A weight can also be typed by hand. This one is no number, and the refusal repeats the text
    // as it was typed.
    w->Edpeso2->setFocus();
    w->Edpeso2->selectAll();
    QTest::keyClicks(w->Edpeso2, QStringLiteral("1,5kg"));
    key(Qt::Key_F3);
    EXPECT_EQ(dialogs->lastText(), scale::texts::kBadWeight.arg(QStringLiteral("1,5kg")));
    EXPECT_EQ(saleLines(), 0);
    // Mark 0 covers the printer's whole journal, so no item was sent at any point of the test.
    EXPECT_FALSE(testsupport::sentNamesSince(&printers->virtualOstrak(), 0).contains(QStringLiteral("ImprimirArticulo")));
}

TEST_F(ScaleWindowTest, PrinterRefusalShowsItsMessageAndAddsNoLine)
{
    useKind(0);
    ASSERT_NO_FATAL_FAILURE(openScale());
    search(QStringLiteral("00042"));
    w->Edpeso2->setFocus();
    w->Edpeso2->selectAll();
    QTest::keyClicks(w->Edpeso2, QStringLiteral("1.5"));
    // Armed only now, so that start-up and the opening of the ticket run normally and the sale's
    // item call is the one refused.
    printers->virtualOstrak().failures().failOn(QStringLiteral("ImprimirArticulo"));
    dialogs->shown.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(dialogs->shown.size(), 1u) << messages();
    EXPECT_EQ(dialogs->shown[0].title, sale::texts::kPrinterCaption);
    EXPECT_EQ(saleLines(), 0);
}

} // namespace
