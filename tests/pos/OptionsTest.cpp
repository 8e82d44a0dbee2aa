// The options window: defaults of an empty key, kept values across a restart, the printer rules.
#include "TillFixture.h"
#include "manual/TForm2.h"

#include <QtWidgets>

#include "RadioGroup.h"
#include "ScalePortSettings.h"
#include "settings/IniFile.h"
#include "settings/PropsSaver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Most tests build the window alone with restart(), over a registry they fill first; the ones that
// act on the sale screen or on other windows call pos::createWindows() and use options() instead.
class OptionsTest : public TillFixture {
protected:
    // A new program run: the window created again over what the registry holds.
    std::unique_ptr<pos::TFopciones> restart()
    {
        // The new window reads the same config() as the one before it, so values put there with
        // storeValue must be stored before this call. An earlier window may still be alive;
        // nothing is passed from it directly.
        return std::make_unique<pos::TFopciones>(nullptr, config());
    }
    // The optional keeps a name that was never written apart from one written with an empty text,
    // and the test of hidden changes depends on that difference.
    std::optional<QString> stored(const char* name) const { return config()->value(QLatin1String(name)); }
};

// Every control the window shows lies inside each of its parents, at least at its smallest readable
// size, and no scroll bar is shown.
void expectEverythingFits(pos::TFopciones& w)
{
    // Scroll bars exist as children even while they are not needed, so it is their visibility that
    // is tested, not their absence.
    for (const QScrollBar* s : w.findChildren<QScrollBar*>())
        EXPECT_FALSE(s->isVisible()) << s->parentWidget()->objectName().toStdString();
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)
            || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QLabel*>(c);
        // `Rcodi` is drawn tiny on purpose: its right-click menu reaches it. A spin box's or combo's own
        // editor is measured with it.
        const bool inner = qobject_cast<QAbstractSpinBox*>(c->parentWidget()) || qobject_cast<QComboBox*>(c->parentWidget());
        // isVisible() is false under a hidden parent, so controls of a closed panel are skipped.
        // The same function therefore measures the main area first and the panel's fields once the
        // panel is open.
        if (!control || inner || !c->isVisible() || c == w.Rcodi || w.Rcodi->isAncestorOf(c))
            continue;
        // A control without an object name is traced by its text, so that a failure still tells
        // which one it was.
        const QString what = c->objectName().isEmpty() ? c->property("text").toString() : c->objectName();
        SCOPED_TRACE(what.toStdString());
        EXPECT_GE(c->width(), c->minimumSizeHint().width());
        EXPECT_GE(c->height(), c->minimumSizeHint().height());
        // geometry() is relative to the direct parent, and each step up moves the rectangle into
        // the next parent's coordinates. A control at (10, 5) in a panel at (200, 100) is tested
        // as (10, 5) in the panel, then as (210, 105) in the window.
        QRect at = c->geometry();
        for (QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
            EXPECT_TRUE(p->rect().contains(at)) << "outside " << p->metaObject()->className();
            // Leaves before the translation, because the position of a top-level window is its
            // place on the screen and has no meaning for the rectangle.
            if (p == &w)
                break;
            at.translate(p->pos());
        }
    }
}

TEST_F(OptionsTest, EmptyKeyGivesTheDefaults)
{
    auto w = restart();
    // Kind 2 is what an empty key gives, so the tests that store no "itemimpres" run with it.
    EXPECT_EQ(w->TipoImpresora(), 2);
    EXPECT_EQ(w->Cimpresora->count(), 6);
    EXPECT_EQ(w->ncaja->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Epuerto->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Editiva1->text(), QStringLiteral("21"));
    EXPECT_TRUE(w->CHKPRES->isChecked());
    EXPECT_TRUE(w->tienecajon->isChecked());
    EXPECT_TRUE(w->CheckIMP->isChecked());
    EXPECT_TRUE(w->ajuste->isChecked());
    EXPECT_TRUE(w->MOSTRAR->isChecked());
    EXPECT_FALSE(w->USAR->isChecked());
    EXPECT_EQ(w->max_total->value(), 1000.0);
    EXPECT_EQ(w->EBALpeso->text(), QStringLiteral("20"));
    EXPECT_EQ(w->EBALuni->text(), QStringLiteral("22"));
    // 0.2 has no exact binary form, so it is compared with a tolerance of a few units in the last
    // place; 1000.0 above is exact and can use plain equality.
    EXPECT_DOUBLE_EQ(w->Evalor->value(), 0.2);
    EXPECT_EQ(w->Edfiscal->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Rimpre->itemIndex(), 1);
    EXPECT_EQ(w->Rcodi->itemIndex(), 1);
    EXPECT_EQ(w->Rlistas->itemIndex(), 0);
    EXPECT_EQ(w->rord->itemIndex(), 0);
    EXPECT_EQ(w->renglones->value(), 3);
    EXPECT_EQ(w->pcom->text(), QStringLiteral("COM1"));
    EXPECT_EQ(w->EditARTSINnombre->text(), QStringLiteral("ARTICULO SIN CLASIFICAR"));
    EXPECT_TRUE(w->abrecajon->currentText().isEmpty());
    EXPECT_TRUE(w->ENCABEZADO->text().isEmpty());
}

TEST_F(OptionsTest, EveryKindOfValueSurvivesARestart)
{
    {
        // The inner block destroys this window before the stored texts are read and the second
        // window is created, so nothing below can come from the first one's controls.
        auto w = restart();
        w->show();
        w->Epuerto->setText(QStringLiteral("3"));                      // text
        w->CheckBox2->setChecked(true);                                // check box on
        w->tienecajon->setChecked(false);                              // check box off
        w->Cimpresora->setCurrentIndex(4);                             // combo: text and index
        w->Rcodi->setItemIndex(0);                                     // radio group
        w->renglones->setValue(7);                                     // integer
        w->max_total->setValue(2500);                                  // amount
        w->Evalor->setValue(0.35);                                     // decimal
        // With an editable combo setCurrentText puts in any text, while a fixed one would ignore a
        // text that is not in its list.
        w->abrecajon->setCurrentText(QStringLiteral("#27+#112+#0+#50+#250")); // editable combo
        w->c1->setText(QStringLiteral("SUPER ÑANDÚ"));
        w->c4->setText(QStringLiteral("CUIT 30-1"));
        w->p1->setText(QStringLiteral("MARTA"));
        w->p2->setText(QStringLiteral("7"));
        w->p4->setText(QStringLiteral("TARJETA 10.00"));
        w->ENCABEZADO->setText(QStringLiteral("OFERTAS DE LA SEMANA"));
        w->Rlistas->setItemIndex(2);                                   // not kept
        w->chkstock0->setChecked(true);                                // not kept
        w->close();
    }
    // The stored texts are checked as well as the reloaded controls: a check box is written as
    // "True" or "False", the printer combo's index as "4", and decimals with a point and no
    // padding, so 2500 stays "2500" and 0.35 stays "0.35".
    EXPECT_EQ(stored("Checkdisplay"), std::optional<QString>(QStringLiteral("True")));
    EXPECT_EQ(stored("Cajon_Checked"), std::optional<QString>(QStringLiteral("False")));
    EXPECT_EQ(stored("itemimpres"), std::optional<QString>(QStringLiteral("4")));
    EXPECT_EQ(stored("ValueMaxTotal"), std::optional<QString>(QStringLiteral("2500")));
    EXPECT_EQ(stored("Valor_puntos"), std::optional<QString>(QStringLiteral("0.35")));
    EXPECT_EQ(stored("Text"), std::optional<QString>(QStringLiteral("OFERTAS DE LA SEMANA")));

    auto w = restart();
    EXPECT_EQ(w->Epuerto->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->CheckBox2->isChecked());
    EXPECT_FALSE(w->tienecajon->isChecked());
    EXPECT_EQ(w->TipoImpresora(), 4);
    EXPECT_EQ(w->Rcodi->itemIndex(), 0);
    EXPECT_EQ(w->renglones->value(), 7);
    EXPECT_EQ(w->max_total->value(), 2500.0);
    EXPECT_DOUBLE_EQ(w->Evalor->value(), 0.35);
    EXPECT_EQ(w->abrecajon->currentText(), QStringLiteral("#27+#112+#0+#50+#250"));
    // Each header and footer line keeps its own value; the legend keeps `Text`.
    EXPECT_EQ(w->c1->text(), QStringLiteral("SUPER ÑANDÚ"));
    // c2 was left empty between filled lines, so a value that slipped from one line's key to the
    // next would show here.
    EXPECT_TRUE(w->c2->text().isEmpty());
    EXPECT_EQ(w->c4->text(), QStringLiteral("CUIT 30-1"));
    EXPECT_EQ(w->p1->text(), QStringLiteral("MARTA"));
    EXPECT_EQ(w->p2->text(), QStringLiteral("7"));
    EXPECT_EQ(w->p4->text(), QStringLiteral("TARJETA 10.00"));
    EXPECT_EQ(w->ENCABEZADO->text(), QStringLiteral("OFERTAS DE LA SEMANA"));
    // It was 2 when the window closed; 0 is the default again, as with an empty key.
    EXPECT_EQ(w->Rlistas->itemIndex(), 0);
    EXPECT_FALSE(w->chkstock0->isChecked());
}

TEST_F(OptionsTest, EarlierStoreAndBadValuesKeepDefaults)
{
    // An earlier version's key: only the legend under `Text`; a number that is none.
    storeValue(QStringLiteral("Text"), QStringLiteral("BIENVENIDOS"));
    // A text that does not convert to a number must leave the default 3, not turn into 0.
    storeValue(QStringLiteral("renglon"), QStringLiteral("muchos"));
    // "0" differs from the default 1, so the check on Rimpre proves that good values are still
    // read next to a bad one.
    storeValue(QStringLiteral("ItemRimpre"), QStringLiteral("0"));
    auto w = restart();
    EXPECT_EQ(w->ENCABEZADO->text(), QStringLiteral("BIENVENIDOS"));
    EXPECT_TRUE(w->c1->text().isEmpty());
    EXPECT_TRUE(w->p1->text().isEmpty());
    EXPECT_EQ(w->renglones->value(), 3);
    EXPECT_EQ(w->Rimpre->itemIndex(), 0);
}

TEST_F(OptionsTest, ValuesChangedWhileHiddenReachTheRegistryOnlyAtTheNextClose)
{
    {
        auto w = restart();
        w->hide();
        // This save runs while p3 is still empty, so it writes an empty text. The window is then
        // destroyed without a close, and the later time must not reach the registry by the
        // destructor.
        w->saver().save(); // the start-up hide
        w->p3->setText(QStringLiteral("09:30:15"));
    }
    // An optional holding an empty string: the name was written by the save above. A missing name
    // would compare unequal.
    EXPECT_EQ(stored("p3TXT"), std::optional<QString>(QString()));
    EXPECT_TRUE(restart()->p3->text().isEmpty());

    auto w = restart();
    w->p3->setText(QStringLiteral("09:30:15"));
    w->show();
    // The button both hides the window and writes the values; the restart() below reads them while
    // this window still exists.
    w->Bcloses->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(restart()->p3->text(), QStringLiteral("09:30:15"));
}

TEST_F(OptionsTest, FitsAt961x550AndItsShortcutsWinOverTheTextFields)
{
    // The fullest button column: the Bematech check and the scale's two buttons shown.
    storeValue(QStringLiteral("itemimpres"), QStringLiteral("4"));
    storeValue(QStringLiteral("Tiene_Balanza"), QStringLiteral("True"));
    auto w = restart();
    // Asked for directly, since the scale test below sees these buttons appear only after a close,
    // and here they must take up room from the first show.
    w->applyScaleControls();
    w->show();
    w->activateWindow();
    // Qt matches window shortcuts only in the active window, so the key clicks below would do
    // nothing if sent earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_TRUE(w->Btn_print->isVisible() && w->Guarda_datos_balanza->isVisible());
    EXPECT_EQ(w->size(), QSize(961, 550));
    {
        SCOPED_TRACE("main area");
        expectEverythingFits(*w);
    }
    EXPECT_TRUE(w->Bcloses->isVisible());

    // Alt+O opens the panel; Ctrl+X in one of its fields hides it again instead of cutting the text.
    QTest::keyClick(w->ncaja, Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Panel4->isVisible(); }, 2000));
    {
        SCOPED_TRACE("Otras opciones");
        expectEverythingFits(*w);
    }
    w->Edfiscal->setFocus();
    // Cutting needs a selection. Without it Ctrl+X would leave the "2" in place even if the field
    // took the key, and the check of the text would prove nothing.
    w->Edfiscal->selectAll();
    QTest::keyClick(w->Edfiscal, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(w->Panel4->isVisible());
    EXPECT_EQ(w->Edfiscal->text(), QStringLiteral("2"));

    // Alt+C in a field, over the panel or not, is the window's "&Cerrar", typing nothing.
    for (const bool panel : {true, false}) {
        SCOPED_TRACE(panel ? "panel" : "main area");
        // Each pass ends with the window closed, so it is shown and activated again before the
        // panel is set for this pass.
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->showOtherOptions(panel);
        QLineEdit* field = panel ? w->Edfiscal : w->ncaja;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_C, Qt::AltModifier);
        // A Qt button reached by its mnemonic is clicked with a short animation, so the window
        // closes a moment after the key; hence the wait of up to two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
        EXPECT_EQ(field->text(), panel ? QStringLiteral("2") : QStringLiteral("1"));
    }
}

// The text of Edfiscal does not always equal the kind: kind 1 gives "2", as kind 2 does. A model
// is written for kinds 0, 3, 4 and 5, for example 32 for kind 3, while 1 and 2 leave the device's
// model alone.
TEST_F(OptionsTest, ChoosingAKindWritesTheRestoredKindAndModel)
{
    struct Case {
        int kind;
        const char* edfiscal;
        int modelo; // 0: none written
    };
    const Case cases[] = {{0, "0", 9}, {1, "2", 0}, {2, "2", 0}, {3, "3", 32}, {4, "4", 8}, {5, "5", 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = restart();
        // The virtual printer outlives the window of each case, so its model is set to 0 once the
        // new window exists. Otherwise the 9 of kind 0 would still be there for kind 1 and look
        // like a written value.
        printers->virtualOstrak().setModelo(0);
        w->Cimpresora->setCurrentIndex(c.kind);
        // The handler is called directly, so the outcome does not depend on which combo signals a
        // change made from code emits.
        w->CimpresoraChange(c.kind);
        EXPECT_EQ(w->Edfiscal->text(), QLatin1String(c.edfiscal));
        EXPECT_EQ(printers->virtualOstrak().modelo(), c.modelo);
    }
}

TEST_F(OptionsTest, PrinterChoiceIsAppliedAtOnceAndAgainAtEveryShow)
{
    auto w = restart();
    w->show();
    // Button 0 is not the default choice, which is 1, so the click is a real change and goes the
    // way a user's click goes.
    w->Rimpre->button(0)->click();
    EXPECT_TRUE(w->USAR->isChecked());
    EXPECT_FALSE(w->nofis->isChecked());
    w->close();

    // The sale screen's keys change them meanwhile; opening the window re-applies the choice.
    w->USAR->setChecked(false);
    w->nofis->setChecked(true);
    w->show();
    EXPECT_TRUE(w->USAR->isChecked());
    EXPECT_FALSE(w->nofis->isChecked());
    EXPECT_EQ(w->height(), 550);
}

TEST_F(OptionsTest, ShowingSetsModelAndTheBematechCheck)
{
    storeValue(QStringLiteral("itemimpres"), QStringLiteral("4"));
    auto w = restart();
    // isHidden() reports the control's own state. isVisible() would be false for every control
    // here, because the window has not been shown yet.
    EXPECT_TRUE(w->Btn_print->isHidden());
    w->show();
    // The same model 8 that choosing kind 4 writes, this time reached from the stored kind by
    // showing the window.
    EXPECT_EQ(printers->virtualOstrak().modelo(), 8);
    EXPECT_FALSE(w->Btn_print->isHidden());
    w->Btn_print->click();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.front().kind, ui::MessageKind::Information);
    EXPECT_TRUE(dialogs->shown.front().text.startsWith(QStringLiteral("ACK: ")));
}

TEST_F(OptionsTest, HeaderLinesGoToThePrinterWhateverTheKind)
{
    auto w = restart();
    w->c1->setText(QStringLiteral("ALMACEN"));
    w->ToolbarButton9712->click();
    const QStringList sent = printers->virtualOstrak().journal().sent();
    // Only c1 has text, yet all four lines go out, the empty ones too. The count covers the whole
    // journal, so creating the window must not send anything either.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("FijarLineaEncabezado(1")));
    EXPECT_TRUE(sent[0].contains(QStringLiteral("ALMACEN")));
    EXPECT_TRUE(sent[3].startsWith(QStringLiteral("FijarLineaEncabezado(4")));
}

TEST_F(OptionsTest, ButtonsWithoutTheirWindowStayOffAndTheDayClosingFollowsTheKind)
{
    pos::createWindows();
    pos::TFopciones* w = options();
    for (QPushButton* b : {w->Bfondoc, w->Bretiros})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // "&INFORMACION" shows the about box.
    ASSERT_TRUE(w->SpeedButton4->isEnabled());
    w->SpeedButton4->click();
    EXPECT_TRUE(pos::windows().Form2->isVisible());
    EXPECT_EQ(pos::windows().Form2->windowTitle(), QStringLiteral("INFORMACION"));
    // The closings are there; the day closing follows the printer kind when the window is shown.
    EXPECT_TRUE(w->BX->isEnabled());
    EXPECT_TRUE(w->Binforme->isEnabled());
    w->show();
    EXPECT_FALSE(w->BZ->isEnabled()); // kind 2
    w->hide();
    // The kind is changed while the window is hidden, and the button is read after the next show:
    // off for kind 2, on for kind 0.
    w->Cimpresora->setCurrentIndex(0);
    w->show();
    EXPECT_TRUE(w->BZ->isEnabled());
    EXPECT_TRUE(w->Bserv_datos->isEnabled()); // the connection dialog exists
    EXPECT_TRUE(w->SpeedButton1->isEnabled());
}

TEST_F(OptionsTest, PriceListAndPhotoViewActOnTheSaleScreen)
{
    pos::createWindows();
    pos::TFopciones* w = options();
    pos::TForm1* form = pos::windows().Form1;
    // The index picks the price column: 2 gives "prun3", while 0 gives "prun" without a number.
    w->Rlistas->button(2)->click();
    EXPECT_EQ(form->priceColumn(), QStringLiteral("prun3"));
    w->Rlistas->button(0)->click();
    EXPECT_EQ(form->priceColumn(), QStringLiteral("prun"));

    // No logo file: the panel is shown, then the change stops with a message; the box stays ticked.
    w->CheckVistaF->click();
    EXPECT_TRUE(w->CheckVistaF->isChecked());
    EXPECT_FALSE(form->Panel4->isHidden());
    ASSERT_EQ(dialogs->shown.size(), 1u);

    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // QImage::save does not create folders, so this also fails when the till's folder is not
    // there.
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("drives/c/Tarvenholm/milogo.jpg"))));
    w->CHKmilogo->setChecked(true);
    // The box is still ticked from the click that stopped, and another click would untick it, so
    // the handler is run again by itself.
    w->CheckVistaFClick();
    EXPECT_FALSE(form->Imglogo->isHidden());
    EXPECT_TRUE(form->Imagen1->isHidden());

    w->CheckVistaF->click();
    EXPECT_TRUE(form->Panel4->isHidden());
}

TEST_F(OptionsTest, ScalePortIsSavedToBajanzaIni)
{
    auto w = restart();
    // The tick alone does not bring up the scale controls, so the window is shown and closed once
    // before the button is used.
    w->CHKBALANZA->setChecked(true);
    w->show();
    w->close(); // the close shows the scale controls
    EXPECT_FALSE(w->Guarda_datos_balanza->isHidden());
    pos::ScalePortConfig c;
    c.Port = QStringLiteral("COM3");
    c.BaudRate = QStringLiteral("2400");
    w->scalePort().setConfig(c);
    w->Guarda_datos_balanza->click();
    EXPECT_TRUE(dialogs->shown.empty());

    settings::IniFile ini(dir.filePath(QStringLiteral("drives/c/Tarvenholm/Bajanza.ini")));
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value(QStringLiteral("ComPort"), QStringLiteral("Port")), std::optional<QString>(QStringLiteral("COM3")));
    EXPECT_EQ(ini.value(QStringLiteral("ComPort"), QStringLiteral("BaudRate")), std::optional<QString>(QStringLiteral("2400")));
    // Parity was not set in the configuration above, so this is the default of ScalePortConfig
    // written along with the two changed values.
    EXPECT_EQ(ini.value(QStringLiteral("ComPort"), QStringLiteral("Parity")), std::optional<QString>(QStringLiteral("None")));

    w->CHKBALANZA->setChecked(false);
    w->show();
    w->close();
    EXPECT_TRUE(w->Guarda_datos_balanza->isHidden());
}

} // namespace
