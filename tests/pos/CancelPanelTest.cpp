// F6 on the sale screen: the cancel panel drawn over the sale at the size of its captions, the name
// field focused, and the cancel carried through by keys alone.
#include "TillFixture.h"

#include "payment/PanelCancelacion.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <QCheckBox>

namespace {

// Starts each test on a till whose path is the sale database, set after the base SetUp() has run
// and before the test body calls startTill().
class CancelPanelTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
    }
};

TEST_F(CancelPanelTest, F6ShowsTheCaptionsOverTheSaleAndTheCancelGoesOnByKeys)
{
    startTill();
    QTest::keyClick(form->Ecod, Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked());
    form->Ecod->setFocus();
    QTest::keyClicks(form->Ecod, QStringLiteral("1001"));
    QTest::keyClick(form->Ecod, Qt::Key_Return);
    ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));

    // The key goes to whatever holds the focus after the article's Return, as a real keyboard
    // would send it, so F6 has to work without a click first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QFrame* panel = form->Panel3;
    ASSERT_TRUE(panel->isVisible());
    // Layout and resize events still queued by the opening are handled here, before any size is
    // measured.
    QApplication::processEvents();
    const QWidget* screen = panel->parentWidget();
    EXPECT_TRUE(screen->rect().contains(panel->geometry())) << panel->geometry().width() << "x" << panel->geometry().height();
    EXPECT_GE(panel->width(), panel->sizeHint().width());
    EXPECT_GE(panel->height(), panel->sizeHint().height());
    // In front of the sale grid it covers.
    EXPECT_TRUE(panel->geometry().intersects(form->Grid1->geometry()));
    // Overlapping the grid would also hold for a panel hidden behind it. childAt() gives the
    // topmost child at that point, which may be a label or field inside the panel, hence the
    // ancestor check.
    const QWidget* front = screen->childAt(panel->geometry().center());
    EXPECT_TRUE(front == panel || panel->isAncestorOf(front));

    const QStringList captions{QStringLiteral("DEBE INGRESAR EL CODIGO DE CANCELACION"), QStringLiteral("NOMBRE ENCARGADO"),
        QStringLiteral("CODIGO"), QStringLiteral("Presione ESC. para cerrar.")};
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        // Stays null when no label carries exactly this caption, and the ASSERT then ends the test
        // before the pointer is used.
        QLabel* label = nullptr;
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->text() == caption)
                label = l;
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->isVisible());
        // The caption's width is measured in the label's own font, so a larger font or a longer
        // text needs a wider label.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(caption)); // drawn whole
        EXPECT_TRUE(panel->rect().contains(label->geometry()));
    }

    // The name is typed first; Tab goes to the code, Enter cancels.
    auto* cancel = pos::windows().PanelCancelacion;
    ASSERT_EQ(QApplication::focusWidget(), cancel->En);
    QTest::keyClicks(cancel->En, QStringLiteral("administrador"));
    // Typed in small letters, shown in capitals.
    EXPECT_EQ(cancel->En->text(), QStringLiteral("ADMINISTRADOR"));
    QTest::keyClick(cancel->En, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cancel->EditCOD);
    QTest::keyClicks(cancel->EditCOD, QLatin1String(kAdminCode));
    QTest::keyClick(cancel->EditCOD, Qt::Key_Return);
    // A refused code would leave a message here; the list is printed to say which one.
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(form->Chk_estado->isChecked());
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));
}

} // namespace
