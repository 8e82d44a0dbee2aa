// The administrator's card: its protected setting, the prompt that checks it and the window it opens
// for each printer.
#include "PrintTo.h"
#include "TestSupport.h"

#include "discounts/AdminCard.h"
#include "discounts/DiscountWindow.h"
#include "discounts/TFpass_desc.h"
#include "options/TillOptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using discounts::AdminCard;
using discounts::DiscountWindow;

// Follows the card from the settings to the window it opens. AdminCard::protect turns a
// thirteen-digit code into the form that is kept, the prompt checks typed keys against that form,
// and discountWindowFor picks the window from the printer switches. The prompt tests keep a card
// in the options before showing the prompt, then send real key events and read the OK button, with
// scripted dialogs catching the messages.
const QString kCard = QStringLiteral("7791234567890");

TEST(AdminCardTest, KeptOnlyProtectedAndCheckedAtThirteenCharacters)
{
    QString error;
    // The spaces around the code must be dropped before it is protected, since the bare code has
    // to match below.
    const std::optional<QString> kept = AdminCard::protect(QStringLiteral(" 7791234567890 "), error);
    ASSERT_TRUE(kept) << error.toStdString();
    EXPECT_FALSE(kept->contains(kCard));
    const AdminCard card(*kept);
    EXPECT_TRUE(card.isSet());
    EXPECT_TRUE(card.matches(kCard));
    EXPECT_FALSE(card.matches(QStringLiteral("7791234567891")));
    EXPECT_FALSE(card.matches(kCard + QLatin1Char('0')));

    // In turn: twelve digits, fourteen digits, thirteen characters with a letter among them, and
    // nothing at all.
    for (const char* bad : {"779123456789", "77912345678901", "779123456789A", ""}) {
        error.clear();
        EXPECT_FALSE(AdminCard::protect(QLatin1String(bad), error)) << bad;
        EXPECT_TRUE(error.contains(QStringLiteral("13 dígitos"))) << error.toStdString();
    }
    // A plain code written into the settings by hand opens nothing.
    EXPECT_FALSE(AdminCard(kCard).isSet());
    EXPECT_FALSE(AdminCard(kCard).matches(kCard));
    EXPECT_FALSE(AdminCard(QString()).matches(kCard));
}

TEST(DiscountWindowTest, ByThePrinterInUse)
{
    struct Case {
        int kind;
        bool usar, nofis;
        DiscountWindow window;
    };
    // Kind 2 depends on nofis and the other kinds on USAR. With only the wrong switch set, as in
    // {2, true, false} or {1, false, true}, there is no window at all.
    const Case cases[] = {
        {0, true, false, DiscountWindow::Descrec},
        {3, true, false, DiscountWindow::Descrec},
        {5, true, false, DiscountWindow::Descrec},
        {1, true, false, DiscountWindow::Epson},
        {4, true, false, DiscountWindow::NoAdjustments},
        {2, false, true, DiscountWindow::Descrec},
        {2, true, false, DiscountWindow::None},
        {0, false, false, DiscountWindow::None},
        {1, false, true, DiscountWindow::None},
    };
    for (const Case& c : cases) {
        printers::PrinterSwitches s;
        s.TipoImpresora = c.kind;
        s.USAR = c.usar;
        s.nofis = c.nofis;
        EXPECT_EQ(discounts::discountWindowFor(s), c.window) << c.kind << c.usar << c.nofis;
    }
}

class CardPromptTest : public ::testing::Test {
protected:
    void SetUp() override { dialogs = testsupport::installScriptedDialogs(); }
    void TearDown() override { testsupport::restorePrintersAndDialogs(); }

    void keepCard(const QString& kept) { options.setValue(AdminCard::valueName(), kept); }
    void keepCard()
    {
        QString error;
        keepCard(*AdminCard::protect(kCard, error));
    }
    void type(const QString& text) { QTest::keyClicks(prompt.epass, text); }

    ui::ScriptedDialogService* dialogs = nullptr;
    // Declared before the prompt, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the options outlive the prompt.
    pos::TillOptions options;
    discounts::TFpass_desc prompt{options, nullptr, nullptr};
};

TEST_F(CardPromptTest, TheCardEnablesOkUntilThePromptCloses)
{
    keepCard();
    // The field opens with 21 ones, which is longer than any card and so cannot match one.
    EXPECT_EQ(prompt.epass->text(), QString(21, QLatin1Char('1')));
    EXPECT_FALSE(prompt.bok->isEnabled());
    prompt.show();
    EXPECT_EQ(prompt.epass->selectedText(), prompt.epass->text()); // a scanned code replaces it
    EXPECT_FALSE(prompt.Lsintarjeta->isVisible());

    type(QStringLiteral("7791234567891")); // one digit off
    EXPECT_FALSE(prompt.bok->isEnabled());
    // After the wrong code nothing is selected any more, so without clearing the field the next
    // keys would be added to it.
    prompt.epass->clear();
    type(kCard);
    EXPECT_TRUE(prompt.bok->isEnabled());
    type(QStringLiteral("55")); // more after the card does not disable it again
    EXPECT_TRUE(prompt.bok->isEnabled());

    prompt.BCerrar->click();
    EXPECT_FALSE(prompt.isVisible());
    // Closing wipes the card from the field and locks OK, so the next person to see the prompt has
    // to present the card again.
    EXPECT_EQ(prompt.epass->text(), QStringLiteral("0"));
    EXPECT_FALSE(prompt.bok->isEnabled());
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(CardPromptTest, WithNoCardKeptItSaysSoAndNothingOpensIt)
{
    // In the second round the kept text and the typed text are identical, and OK must still stay
    // disabled: only a value made by protect counts as a card.
    for (const QString& kept : {QString(), kCard}) { // none, or a plain code put there by hand
        keepCard(kept);
        prompt.show();
        EXPECT_TRUE(prompt.Lsintarjeta->isVisible());
        type(kCard);
        EXPECT_FALSE(prompt.bok->isEnabled());
        prompt.reject();
    }
}

TEST_F(CardPromptTest, BematechSaysItTakesNoAdjustments)
{
    keepCard();
    printers::PrinterSwitches s;
    s.chooseKind(printers::kBematechKind);
    s.chooseRimpre(0);
    options.setKindSwitches(s);
    prompt.show();
    prompt.epass->clear();
    type(kCard);
    // The card itself is accepted, since OK has to be enabled for this click to act. The printer
    // is what stops it: the prompt closes, tells the cashier why and is reset as after a normal
    // close.
    prompt.bok->click();
    EXPECT_FALSE(prompt.isVisible());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("no admite descuentos ni recargos")));
    EXPECT_EQ(prompt.epass->text(), QStringLiteral("0"));
}

} // namespace
