// The quantity and price prompts, driven by keys offscreen, and their use through the dialog service.
#include "sale/LinePrompts.h"
#include "sale/Tfrmcanti.h"
#include "sale/Tfrmprecio.h"
#include "ui/DialogService.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace sale;

namespace {
// Fetches the line edit that Qt keeps as a child of every spin box, because keys sent there go the
// way a user's typing does and its text shows the formatted value, such as "1.00", rather than the
// number.
QLineEdit* editOf(QDoubleSpinBox* box) { return box->findChild<QLineEdit*>(); }

// Nothing is cleared first: the typed text replaces the old one only where that is selected, so
// callers show the window before typing. The finishing key goes to the same line edit and has to
// reach the dialog from there to close it.
void typeInto(QDoubleSpinBox* box, const QString& text, Qt::Key finish)
{
    QTest::keyClicks(editOf(box), text);
    QTest::keyClick(editOf(box), finish);
}
} // namespace

TEST(PromptsTest, QuantityPromptStartsAtOneSelectedAndClosesWithEnterOrEsc)
{
    Tfrmcanti w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CANTIDAD"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("INDIQUE LA CANTIDAD DEL PRODUCTO Y PULSE ENTER"));
    EXPECT_EQ(w.BOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(w.BCancelar->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(w.Ecantidad->objectName(), QStringLiteral("Ecantidad"));

    // A value other than 1 is set before showing, so the 1.00 checked next can only come from the
    // show itself and not from the value the window was built with.
    w.Ecantidad->setValue(7);
    w.show();
    EXPECT_EQ(editOf(w.Ecantidad)->text(), QStringLiteral("1.00"));
    EXPECT_EQ(editOf(w.Ecantidad)->selectedText(), QStringLiteral("1.00"));
    // Typing replaces the selected text; Enter closes with OK.
    typeInto(w.Ecantidad, QStringLiteral("3.5"), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(w.Ecantidad->value(), 3.5);

    // Shown again: back to 1.00; Esc closes with the cancel result.
    w.show();
    EXPECT_EQ(editOf(w.Ecantidad)->text(), QStringLiteral("1.00"));
    typeInto(w.Ecantidad, QStringLiteral("9"), Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());

    w.show();
    QTest::mouseClick(w.BCancelar, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(PromptsTest, PricePromptTakesTheTypedPriceWithEnter)
{
    Tfrmprecio w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Precio"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("El producto seleccionado no posee el"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("costo correspondiente,"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("deberá ingresarlo para continuar."));
    EXPECT_EQ(w.precio0->objectName(), QStringLiteral("precio0"));
    w.show();
    EXPECT_EQ(editOf(w.precio0)->text(), QStringLiteral("0.00"));
    typeInto(w.precio0, QStringLiteral("1234.5"), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(w.precio0->value(), 1234.5);
}

TEST(PromptsTest, WindowPromptsReadTheAnswerOnlyWhenAccepted)
{
    auto service = std::make_unique<ui::ScriptedDialogService>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards and the
    // handlers still have to be set on the installed service.
    ui::ScriptedDialogService* dialogs = service.get();
    ui::DialogService::setInstance(std::move(service));
    Tfrmprecio precio;
    Tfrmcanti canti;
    WindowPrompts prompts(precio, canti);

    // Plays the user inside the dialog call. The box is found by its type, so one handler serves
    // both windows, and the returned result is what the prompts judge the answer by.
    dialogs->dialogHandler = [](QDialog* d) {
        d->show();
        auto* box = d->findChild<QDoubleSpinBox*>();
        typeInto(box, QStringLiteral("4"), Qt::Key_Return);
        return d->result();
    };
    EXPECT_EQ(prompts.askQuantity(nullptr), 4.0);
    EXPECT_EQ(prompts.askPrice(nullptr), 4.0);
    // The box still holds the accepted 4 here, so reading 0 afterwards shows that the reset
    // reaches the window itself.
    prompts.resetPrice();
    EXPECT_DOUBLE_EQ(precio.precio0->value(), 0);

    // The same typing ended with Esc: the result is now Rejected, so the 8 must not come back as
    // an answer and both optionals stay empty.
    dialogs->dialogHandler = [](QDialog* d) {
        d->show();
        typeInto(d->findChild<QDoubleSpinBox*>(), QStringLiteral("8"), Qt::Key_Escape);
        return d->result();
    };
    EXPECT_FALSE(prompts.askQuantity(nullptr).has_value());
    EXPECT_FALSE(prompts.askPrice(nullptr).has_value());
    // Installs a fresh service so that this handler does not answer dialogs of later tests; the
    // dialogs pointer is not to be used after this.
    ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
}
