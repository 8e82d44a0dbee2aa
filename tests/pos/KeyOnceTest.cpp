// One key press runs its step once, whichever control of the sale screen has the focus. Each key below
// runs a step that shows one message on an open ticket; the message is a real box (its own event loop,
// the focus going to it and coming back), which is what let a key reach its step a second time.
#include "TillFixture.h"
#include "TestSupport.h"
#include "PrintTo.h"

#include "document/SaleDocument.h"
#include "sale/SaleLineEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// A box over the sale screen, closed once it has taken the focus.
void realBox(const ui::ShownMessage& m)
{
    QMessageBox box(QMessageBox::Information, m.title, m.text, QMessageBox::Ok, pos::windows().Form1);
    QTimer::singleShot(0, &box, [&box] {
        (void)QTest::qWaitForWindowActive(&box, 2000);
        box.accept();
    });
    box.exec();
}

struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    QString shown; // the step's message
    const char* onlyIn = nullptr; // the control whose own key it is
};

class KeyOnceTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        useKind(0);
        form = start();
        ASSERT_FALSE(form->ended());
        ASSERT_TRUE(focus(form->Ecod));
        QTest::keyClick(form->Ecod, Qt::Key_F12);
        QTest::keyClicks(form->Ecod, QStringLiteral("1001"));
        QTest::keyClick(form->Ecod, Qt::Key_Return);
        ASSERT_TRUE(form->Chk_estado->isChecked());
        ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));
        ASSERT_TRUE(dialogs->shown.empty()) << testsupport::messages(*dialogs).join('\n').toStdString();
    }

    bool focus(QWidget* w)
    {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return false;
        // Leaving the quantity hands the focus to the code field first.
        for (int i = 0; i < 2 && QApplication::focusWidget() != w; ++i) {
            w->setFocus();
            QApplication::processEvents();
        }
        return QApplication::focusWidget() == w;
    }
};

TEST_F(KeyOnceTest, EachKeyRunsItsStepOnceWithEachControlFocused)
{
    const QString refused = document::SaleDocument::documentOpenMessage();
    const KeyCase keys[] = {
        {"F12", Qt::Key_F12, Qt::NoModifier, document::SaleDocument::ticketOpenMessage()},
        {"F10", Qt::Key_F10, Qt::NoModifier, refused},
        {"F1", Qt::Key_F1, Qt::NoModifier, refused},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, refused},
        {"F9", Qt::Key_F9, Qt::NoModifier, QString()}, // the printer refuses the close
        {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, sale::texts::kNoEnvase},
        {"Enter", Qt::Key_Return, Qt::NoModifier, QString(), "Editpagopar"}, // cash short of the total
        {"Enter", Qt::Key_Return, Qt::NoModifier, sale::texts::kUnknownText, "Ecod"}, // an unknown code
    };
    QWidget* const controls[] = {form->Ecod, form->EdCant, form->Editpagopar, form->Grid1, form->Ednombre,
        form->EdCuit, form->DOMICILIO, form->Comboiva, form->Combodoc, form->NUMCLI};
    dialogs->whileOpen = realBox;
    dialogs->answers.clear();
    for (const KeyCase& k : keys) {
        for (QWidget* control : controls) {
            if (k.onlyIn && control->objectName() != QLatin1String(k.onlyIn))
                continue;
            SCOPED_TRACE(std::string(k.what) + " in " + control->objectName().toStdString());
            ASSERT_TRUE(focus(control));
            if (control == form->Ecod && k.onlyIn)
                QTest::keyClicks(form->Ecod, QStringLiteral("999"));
            if (k.key == Qt::Key_F9)
                printers->virtualOstrak().failures().failAtCall(1);
            dialogs->shown.clear();
            for (int i = 0; i < 3; ++i)
                dialogs->answers.push_back(QMessageBox::No);
            QTest::keyClick(control, Qt::Key(k.key), k.mods);
            QTest::qWait(20); // what the key's step left queued
            ASSERT_EQ(dialogs->shown.size(), 1u) << testsupport::messages(*dialogs).join('\n').toStdString();
            if (!k.shown.isEmpty()) {
                EXPECT_EQ(dialogs->shown[0].text, k.shown);
            }
            dialogs->answers.clear();
            form->Ecod->clear();
            EXPECT_TRUE(form->Chk_estado->isChecked());
            EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));
        }
    }
}

} // namespace
