// Discounts and surcharges through the real windows: Alt+D, the administrator's card, the discount
// window of the printer in use, its adjustments on the printer, the grid and the total, and the sale
// stored with them; the card code set in the options after an administrator's code.
#include "PrintTo.h"
#include "TillFixture.h"
#include "TestSupport.h"

#include "discounts/AdminCard.h"
#include "discounts/AdminCardEntry.h"
#include "discounts/TFDESCREC.h"
#include "discounts/TFdesc_R_ep.h"
#include "discounts/TFpass_desc.h"

#include "SaleFlow.h"

#include <QtWidgets>

#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// Thirteen digits, the length the options' entry asks for. The wrong card used below differs from
// it in the last digit only.
const QString kCard = QStringLiteral("7790001234567");

// One adjustment as the cashier gives it in the window.
struct Step {
    // Serves twice: as the index of the radio button in RGrupItems, and by its parity for the
    // expected grid text, where odd means RECARGO and even DESCUENTO.
    int opcion;     // TFDESCREC's option (Epson: 2 discount, 3 surcharge)
    bool percent;
    const char* amount;
    const char* call;  // what the printer gets (nothing on the plain printer)
    const char* total; // shown after it
};

// The two adjustments run on one sale: first.total is what 15.50 becomes, second.total starts from
// there, and stored repeats that last figure as a number for the SQL query.
struct KindCase {
    int kind;
    Step first, second;
    double stored; // FACTURAS.TOTAL
};

// GoogleTest finds this by argument lookup and names the case in its output; without it the struct
// would be printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind; }

// Drives a two-line sale through its adjustments. A test picks the printer, keeps the card if it
// needs one, calls saleOf1550(), and then give() or altDWithCard() work on the open ticket.
// Printer, card and database rows are set before the till starts.
class DiscountFlowTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase(); // YERBA 1001 at 10.00
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) VALUES (2, '2002', 'AZUCAR', 5.5, 21)"));
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
    }

    // Stores what protect() makes of the card, not the card itself. The options test leaves this
    // out so that it begins with no card kept.
    void keepCard()
    {
        QString error;
        storeValue(discounts::AdminCard::valueName(), *discounts::AdminCard::protect(kCard, error));
    }

    // Started, a ticket opened by F12 with YERBA then AZUCAR (the last item): 15.50.
    void saleOf1550()
    {
        startTill(&pdf);
        press(Qt::Key_F12);
        ASSERT_TRUE(form->Chk_estado->isChecked()) << said();
        for (const char* code : {"1001", "2002"})
            enter(form->Ecod, QLatin1String(code));
        ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50")) << said();
    }

    // On the sale screen, active again once a discount window closed.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // A closed discount window can leave no widget focused, and keyClick() needs one to send
        // the key to.
        if (!QApplication::focusWidget())
            form->Ecod->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    }

    // Alt+D with the card scanned into the prompt, then OK.
    void altDWithCard(const QString& card = kCard)
    {
        bool asked = false;
        // Set before the key is pressed, since the prompt is answered from inside this handler.
        // Its return value is the dialog's result, and any dialog other than the card prompt is
        // rejected.
        dialogs->dialogHandler = [card, &asked](QDialog* d) {
            asked = true;
            auto* prompt = qobject_cast<discounts::TFpass_desc*>(d);
            if (!prompt)
                return int(QDialog::Rejected);
            prompt->show();
            QTest::keyClicks(prompt->epass, card);
            QTest::keyClick(prompt->epass, Qt::Key_Return); // the scanner's Enter closes nothing
            prompt->bok->click();
            // A prompt that OK left open is rejected, so the handler returns a definite result
            // instead of leaving the window up.
            if (prompt->isVisible())
                prompt->reject();
            return prompt->result();
        };
        form->Ecod->setFocus();
        press(Qt::Key_D, Qt::AltModifier);
        // The button's mnemonic clicks it a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&asked] { return asked; }));
    }

    // Carries one adjustment from Alt+D to the new total. It opens the window with the card, picks
    // the option, types the amount and confirms, then compares the printer's calls since the mark
    // with the one expected.
    void give(const Step& st, int kind)
    {
        altDWithCard();
        discounts::AdjustmentWindow* w = nullptr;
        if (kind == printers::kEpsonKind) {
            // This window has just a discount and a surcharge button, so anything but
            // DescuentoGeneral picks the surcharge, and st.percent is not used.
            auto* e = pos::windows().TFdesc_R_ep;
            (st.opcion == discounts::TFDESCREC::DescuentoGeneral ? e->Rdescuento : e->Rrecargo)->click();
            w = e;
        } else {
            auto* d = pos::windows().TFDESCREC;
            d->RGrupItems[st.opcion]->click();
            (st.percent ? d->Rporcentaje : d->Rfijo)->click();
            w = d;
        }
        ASSERT_TRUE(w->isVisible()) << said();
        // Marked once the window is open and before it is confirmed, so calls made by the opening
        // or by earlier adjustments stay out of the comparison.
        const std::size_t mark = testsupport::journalMark(device(kind));
        // The typed amount then replaces whatever the field already holds instead of being added
        // to it.
        w->Epor->selectAll();
        QTest::keyClicks(w->Epor, QLatin1String(st.amount));
        if (kind == printers::kEpsonKind)
            QTest::mouseClick(pos::windows().TFdesc_R_ep->SpeedButton4, Qt::LeftButton);
        else
            QTest::keyClick(w->Epor, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible()) << said();
        EXPECT_EQ(form->LabTOTAL->text(), QLatin1String(st.total)) << said();
        // The plain printer has no virtual device, so its cases skip the comparison and leave call
        // empty.
        if (fiscal::VirtualDevice* dev = device(kind)) {
            QStringList calls = testsupport::sentSince(dev, mark);
            // Port assignments are journalled beside the printing calls. With them removed the
            // list must match exactly, so an adjustment sent twice fails too.
            calls.removeAll(QStringLiteral("NumeroPuerto := 1"));
            EXPECT_EQ(calls, QStringList{QLatin1String(st.call)});
        }
    }

    fiscal::VirtualDevice* device(int kind) { return testsupport::device(*printers, kind); }
    std::string said() const { return testsupport::messages(*dialogs).join('\n').toStdString(); }
    // Rows of the sale grid holding a line.
    QStringList descriptions() const
    {
        QStringList out;
        // The model can have more rows than the sale has lines, so rows without a description are
        // passed over.
        for (int r = 0; r < form->Grid1->model()->rowCount(); ++r)
            if (form->FilaConDescripcion(r))
                out << form->Grid1->model()->index(r, 0).data().toString();
        return out;
    }

    // A member rather than a local, because startTill() is given its address and the sale is
    // closed after saleOf1550() has returned.
    QPrinter pdf{QPrinter::HighResolution};
};

class DiscountsPerKind : public DiscountFlowTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DiscountsPerKind, AdjustedOnThePrinterTheGridAndTheStoredSale)
{
    const KindCase c = GetParam();
    useKind(c.kind);
    keepCard();
    saleOf1550();
    give(c.first, c.kind);
    give(c.second, c.kind);
    EXPECT_TRUE(dialogs->shown.empty()) << said();
    const QString adj[] = {c.first.opcion % 2 ? QStringLiteral("RECARGO") : QStringLiteral("DESCUENTO"),
        c.second.opcion % 2 ? QStringLiteral("RECARGO") : QStringLiteral("DESCUENTO")};
    // Newest line first: the second adjustment on top, then the first, then the articles in
    // reverse order of entry.
    EXPECT_EQ(descriptions(), (QStringList{adj[1], adj[0], QStringLiteral("AZUCAR"), QStringLiteral("YERBA")}));

    press(Qt::Key_F9);
    EXPECT_FALSE(form->Chk_estado->isChecked()) << said();
    // The till's own connection is closed before the stored rows are counted.
    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS WHERE TOTAL = %1").arg(c.stored)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE WHERE ARTZIP IN ('DESCUENTO', 'RECARGO') "
                                   "AND CANTIDAD = 1 AND CAJA_NUM = 1")),
        2);
    // Groups the lines by sale total and keeps the group only if the subtotals add up to it. For
    // kind 0, 10.00 + 5.50 - 0.55 + 2.00 = 16.95 over four lines, so discounts have to be stored
    // as negative subtotals.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE D JOIN FACTURAS F ON F.ID = D.IDFAC "
                                   "GROUP BY F.TOTAL HAVING SUM(D.SUBTOTAL) = F.TOTAL")),
        4);
}

using D = discounts::TFDESCREC;

// A general percentage is taken from the running total: for kind 3, 10 % of 17.00 is 1.70, leaving
// 15.30. Percentages reach the printer already worked out as amounts: for kind 5, 20 % of 5.50 is
// sent as 1.1. Kind 1 gets its amounts in cents, 1.50 as "150".
INSTANTIATE_TEST_SUITE_P(Kinds, DiscountsPerKind,
    ::testing::Values(
        // 10 % of the last item (AZUCAR, 5.50), then 2.00 more on the whole sale.
        KindCase{0, {D::DescuentoUltimo, true, "10", "AjusteUltimoArticulo(\"Descuento ultimo item\", 0.55, true)", "14.95"},
            {D::RecargoGeneral, false, "2", "AjusteGeneral(\"Recargo General\", 2, false)", "16.95"}, 16.95},
        KindCase{3, {D::RecargoUltimo, false, "1.5", "AjusteUltimoArticulo(\"Recargo ultimo item\", 1.5, false)", "17.00"},
            {D::DescuentoGeneral, true, "10", "AjusteGeneral(\"Descuento General\", 1.7, true)", "15.30"}, 15.30},
        KindCase{5, {D::RecargoUltimo, true, "20", "AjusteUltimoArticulo(\"Recargo ultimo item\", 1.1, false)", "16.60"},
            {D::DescuentoGeneral, false, "0.60", "AjusteGeneral(\"Descuento General\", 0.6, true)", "16.00"}, 16.00},
        KindCase{2, {D::DescuentoUltimo, false, "0.50", "", "15.00"}, {D::RecargoGeneral, true, "10", "", "16.50"}, 16.50},
        KindCase{1, {D::DescuentoGeneral, false, "1.50", "PagoTicket(\"DESCUENTO GENERAL\", \"150\", \"D\")", "14.00"},
            {D::RecargoGeneral, false, "0.25", "PagoTicket(\"RECARGO GENERAL\", \"25\", \"R\")", "14.25"}, 14.25}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(DiscountFlowTest, BematechSaysItTakesNoneAndAWrongCardOpensNothing)
{
    useKind(printers::kBematechKind);
    keepCard();
    saleOf1550();
    // Taken after the sale's own printing, so the empty list expected at the end covers both
    // attempts.
    const std::size_t mark = testsupport::journalMark(device(printers::kBematechKind));
    altDWithCard(QStringLiteral("7790001234568"));
    EXPECT_EQ(testsupport::messages(*dialogs), QStringList{QStringLiteral("La tarjeta no es la del administrador.")});
    altDWithCard();
    // The first attempt's message is still in the list, so only the latest is compared.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("La impresora Bematech no admite descuentos ni recargos desde esta función."));
    EXPECT_FALSE(pos::windows().TFDESCREC->isVisible());
    EXPECT_FALSE(pos::windows().TFdesc_R_ep->isVisible());
    EXPECT_TRUE(testsupport::sentSince(device(printers::kBematechKind), mark).isEmpty());
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));
    EXPECT_EQ(descriptions().size(), 2);
}

TEST_F(DiscountFlowTest, CardCodeSetInTheOptionsAfterAnAdministratorIsKeptOnlyAsItsHash)
{
    useKind(0);
    saleOf1550();
    auto* entry = options()->findChild<discounts::AdminCardEntry*>();
    ASSERT_TRUE(entry);
    altDWithCard(); // none kept yet: nothing opens it
    EXPECT_FALSE(pos::windows().TFDESCREC->isVisible());
    dialogs->shown.clear();

    // A wrong administrator's code leaves the entry closed.
    dialogs->inputs = {{true, QStringLiteral("administrador")}, {true, QStringLiteral("9999")}};
    // The two answers are the administrator's name and then the code; the wrong code must give
    // exactly one warning, which is why the list was cleared before.
    entry->Btarjeta->click();
    EXPECT_FALSE(entry->Etarjeta->isEnabled());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Warning);

    dialogs->inputs = {{true, QStringLiteral("administrador")}, {true, QLatin1String(kAdminCode)}};
    entry->Btarjeta->click();
    ASSERT_TRUE(entry->Etarjeta->isEnabled()) << said();
    EXPECT_EQ(entry->Etarjeta->echoMode(), QLineEdit::Password);
    QTest::keyClicks(entry->Etarjeta, QStringLiteral("77900"));
    QTest::keyClick(entry->Etarjeta, Qt::Key_Return);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("13 dígitos"))) << said();
    EXPECT_TRUE(entry->hash().isEmpty());
    // Typed without clearing the field first. The match further down holds only if the five
    // refused digits have not become part of the code.
    QTest::keyClicks(entry->Etarjeta, kCard);
    QTest::keyClick(entry->Etarjeta, Qt::Key_Return);
    EXPECT_FALSE(entry->Etarjeta->isEnabled());
    EXPECT_TRUE(entry->Etarjeta->text().isEmpty());

    // The options hidden: the registry holds the hash, never the code.
    options()->show();
    options()->hide();
    const std::optional<QString> kept = config()->value(discounts::AdminCard::valueName());
    // Stops here if hiding the options wrote nothing, since the lines below dereference the value.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->contains(kCard));
    // Rebuilt from the stored text alone, which shows that the hash is enough to recognise the
    // card.
    EXPECT_TRUE(discounts::AdminCard(*kept).matches(kCard));

    // And the card now opens the discounts.
    dialogs->shown.clear();
    altDWithCard();
    EXPECT_TRUE(pos::windows().TFDESCREC->isVisible()) << said();
    pos::windows().TFDESCREC->BCerrar->click();
}

} // namespace
