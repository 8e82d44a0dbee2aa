// The sale screen's keys: a menu shortcut first, then the form's key preview, then the focused control.
#include "TillFixture.h"

#include <QtWidgets>

#include "RadioGroup.h"
#include "SaleKeyMap.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

class KeyMapTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = tillDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        loginAsAdministrator();
        form = start();
        ASSERT_FALSE(form->ended());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // Two lines in the grid.
        addLine(QStringLiteral("AZUCAR"));
        addLine(QStringLiteral("YERBA"));
    }

    void addLine(const QString& descripcion)
    {
        sale::LineaVenta line;
        line[sale::LineaVenta::Descripcion] = descripcion;
        form->saleState().insertLine(line, {descripcion, QString()});
    }

    void focus(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // A button's mnemonic clicks it a moment later, as a click is shown on the button.
    template <class Pred>
    static bool waitFor(Pred pred)
    {
        for (int i = 0; i < 100 && !pred(); ++i)
            QTest::qWait(10);
        return pred();
    }
    void showBottleNotice()
    {
        form->saleState().voucherNoticeVisible = true;
        form->saleState().notify();
    }
};

TEST_F(KeyMapTest, MenuShortcutWinsOverTheFocusedField)
{
    // F5 in the code field goes to the cash field (the main menu's entry), never to the returns.
    focus(form->Ecod);
    form->Editpagopar->setValue(12.5);
    showBottleNotice();
    press(Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), form->Editpagopar);
    EXPECT_EQ(form->Editpagopar->value(), 0.0);
    EXPECT_TRUE(form->Editpagopar->styleSheet().contains(QStringLiteral("yellow")));
    // The key went no further: the form's key preview did not see it.
    EXPECT_FALSE(form->Panel_img1->isHidden());
}

TEST_F(KeyMapTest, DeleteEditsTheCodeFieldAndClearsTheGridOnlyFromTheGrid)
{
    focus(form->Ecod);
    QTest::keyClicks(form->Ecod, QStringLiteral("779"));
    form->Ecod->setCursorPosition(0);
    form->saleState().LabTOTAL = QStringLiteral("35.50");
    form->saleState().notify();
    press(Qt::Key_Delete);
    EXPECT_EQ(form->Ecod->text(), QStringLiteral("79"));
    EXPECT_EQ(form->Grid1->model()->rowCount(), 2);

    form->Ecod->clear(); // leaving the field with a code in it would enter that code
    focus(form->Grid1);
    press(Qt::Key_Delete);
    // Every cell emptied: no row holds a line any more.
    EXPECT_FALSE(form->FilaConDescripcion(0));
    EXPECT_FALSE(form->FilaConDescripcion(1));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("35.50")); // total untouched

    // The menu entry itself still clears them.
    addLine(QStringLiteral("YERBA"));
    ASSERT_TRUE(form->FilaConDescripcion(0));
    form->menuAction(QStringLiteral("Borrartodoslosarticulos1"))->trigger();
    EXPECT_FALSE(form->FilaConDescripcion(0));
}

TEST_F(KeyMapTest, FormSeesTheKeyAndTheFocusedControlStillGetsIt)
{
    focus(form->Ecod);
    showBottleNotice();
    press(Qt::Key_7);
    EXPECT_TRUE(form->Panel_img1->isHidden());
    EXPECT_TRUE(form->Panel_img2->isHidden());
    EXPECT_EQ(form->Ecod->text(), QStringLiteral("7"));
    form->Ecod->clear();

    // F2 from the cash field: the form empties and focuses the code field.
    focus(form->Editpagopar);
    press(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), form->Ecod);
    EXPECT_TRUE(form->Ecod->text().isEmpty());

    // F2 does nothing while the code field is disabled.
    focus(form->Editpagopar);
    form->Ecod->setEnabled(false);
    press(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), form->Editpagopar);
    form->Ecod->setEnabled(true);

    // Enter in the grid: the grid's own key (after the form's).
    form->EdCant->setValue(5);
    focus(form->Grid1);
    showBottleNotice();
    press(Qt::Key_Return);
    EXPECT_TRUE(form->Panel_img1->isHidden());
    EXPECT_EQ(form->EdCant->value(), 1.0);
    EXPECT_EQ(QApplication::focusWidget(), form->Ecod);
}

TEST_F(KeyMapTest, F8AndQuantityFieldColours)
{
    focus(form->Ecod);
    QTest::keyClicks(form->Ecod, QStringLiteral("12"));
    form->Editpagopar->setEnabled(false);
    press(Qt::Key_F8);
    EXPECT_TRUE(form->Editpagopar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->Editpagopar);
    EXPECT_TRUE(form->Ecod->text().isEmpty());

    press(Qt::Key_F3);
    EXPECT_TRUE(form->EdCant->hasFocus());
    EXPECT_TRUE(form->EdCant->styleSheet().contains(QStringLiteral("yellow")));
    EXPECT_TRUE(form->Editpagopar->styleSheet().contains(QStringLiteral("white")));
    // Leaving the quantity hands the focus to the code field.
    form->Grid1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->Ecod);
    EXPECT_TRUE(form->EdCant->styleSheet().contains(QStringLiteral("white")));
}

TEST_F(KeyMapTest, PopupShortcutsAndButtonMnemonics)
{
    focus(form->Ecod);
    press(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(options()->Rcodi->itemIndex(), 1);
    EXPECT_EQ(form->Labelcodigo->text(), QStringLiteral("BUSCAR POR COD. BARRAS"));
    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(options()->Rcodi->itemIndex(), 0);
    EXPECT_EQ(form->Labelcodigo->text(), QStringLiteral("BUSCAR POR COD. EXTRA"));

    EXPECT_TRUE(form->Panel4->isHidden());
    press(Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(waitFor([this] { return !form->Panel4->isHidden(); }));
    press(Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(waitFor([this] { return form->Panel4->isHidden(); }));

    focus(form->Ecod);
    press(Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->Editpagopar);

    // The cancel and the payment means, entries and buttons alike.
    for (const char* name : {"Cancelar1", "MediosdePago1", "Pendientes2", "Imprimirenimpresorfiscal1", "CuentaCte1"})
        EXPECT_TRUE(form->menuAction(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(form->BCancelar->isEnabled());
    EXPECT_TRUE(form->Bmedios->isEnabled());
    EXPECT_TRUE(form->menuAction(QStringLiteral("ReImprimirUltNofiscal1"))->isEnabled());

    focus(form->Ecod);
    press(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_TRUE(options()->isVisible());
}

TEST_F(KeyMapTest, ExitAsksAboutTheClosingAndCloses)
{
    dialogs->answers.push_back(QMessageBox::No);
    focus(form->Ecod);
    press(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(waitFor([this] { return !dialogs->shown.empty(); }));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ui::MessageKind::Warning);
    EXPECT_TRUE(dialogs->shown[0].title.isEmpty());
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral(" Esta a punto de Cerrar el punto de Venta! Recuerde Hacer el Cierre de CAJA!!!.\nDesea Realizar el cierre ahora?"));
    EXPECT_FALSE(form->isVisible());
}

} // namespace

namespace {

// Qt drops a key that two shortcuts of one window share: every key of the map is taken once, and every
// name it gives exists on the sale screen.
TEST(SaleKeyMapTable, KeysAreTakenOnceAndNameRealControls)
{
    QSet<QString> seen;
    for (const pos::KeyEntry& e : pos::SaleKeyMap::entries()) {
        if (e.taker == pos::KeyTaker::Control)
            continue;
        const QString key = e.key.toString();
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
    }
    pos::createWindows();
    pos::TForm1* form = pos::windows().Form1;
    for (const pos::KeyEntry& e : pos::SaleKeyMap::entries()) {
        const QString name = QLatin1String(e.name);
        switch (e.taker) {
        case pos::KeyTaker::PopupMenu:
        case pos::KeyTaker::MainMenu:
            ASSERT_NE(form->menuAction(name), nullptr) << e.name;
            EXPECT_EQ(form->menuAction(name)->shortcut(), e.key) << e.name;
            EXPECT_EQ(form->menuAction(name)->isEnabled(), e.bound()) << e.name;
            break;
        case pos::KeyTaker::Button:
        case pos::KeyTaker::Label:
        case pos::KeyTaker::Control:
            if (name != QLatin1String("En")) { // the cancel panel's field arrives with the cancel
                EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << e.name;
            }
            break;
        case pos::KeyTaker::FormKeyDown:
            break;
        }
    }
    pos::destroyWindows();
}

} // namespace
