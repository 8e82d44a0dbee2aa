// The sale screen at 800x600: every Grid1 column inside the viewport, the totals and the buyer fields
// showing their whole text, the window keeping its size and its layout through a sale with long texts
// and a four-digit total, and the grid holding only the sale's rows.
#include "TillFixture.h"
#include "TestSupport.h"
#include "PrintTo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

class SaleScreenLayoutTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        storeValue(QStringLiteral("Checkedborrarpantalla"), QStringLiteral("False"));
        storeValue(QStringLiteral("ValueMaxTotal"), QStringLiteral("100000"));
        useKind(0);
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) VALUES (2, '2002', "
                                     "'ACEITE DE GIRASOL PRIMERA PRENSADA EN FRIO BOTELLA PET 1500 CC', 1234.56, 21)"));
        form = start();
        ASSERT_FALSE(form->ended());
        QApplication::processEvents();
        shownAt = gridPlace(); // before the first activation shows the legend
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    void code(const QString& c)
    {
        form->Ecod->setFocus();
        QTest::keyClicks(form->Ecod, c);
        QTest::keyClick(form->Ecod, Qt::Key_Return);
    }

    // What a cashier cannot read: a Grid1 column outside the viewport, a label or field whose text is cut.
    QStringList unreadable() const
    {
        QStringList out;
        // A layout that needs more than 800x600 widens the window as soon as it is laid out again.
        const QSize needed = form->minimumSizeHint();
        if (needed.width() > 800 || needed.height() > 600)
            out << QStringLiteral("the window needs %1x%2").arg(needed.width()).arg(needed.height());
        const QTableView* g = form->Grid1;
        if (g->horizontalScrollBar()->maximum() > 0)
            out << QStringLiteral("Grid1 scrolls sideways");
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            const int x = g->columnViewportPosition(c);
            if (x < 0 || x + g->columnWidth(c) > g->viewport()->width())
                out << QStringLiteral("Grid1 column %1").arg(g->model()->headerData(c, Qt::Horizontal).toString());
        }
        for (const QLabel* l : {form->LabTOTAL, form->Label25})
            if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
                out << l->objectName() + QStringLiteral(" \"") + l->text() + QLatin1Char('"');
        auto cut = [](const QLineEdit* e) {
            // The room a line edit gives its text: its width less the frame and the text margins.
            return e->fontMetrics().horizontalAdvance(e->text()) > e->width() - 10;
        };
        for (const QLineEdit* e : {form->Ednombre, form->EdCuit, form->DOMICILIO, form->NUMCLI})
            if (cut(e))
                out << e->objectName() + QStringLiteral(" \"") + e->text() + QLatin1Char('"');
        for (const QComboBox* c : {form->Comboiva, form->Combodoc})
            if (cut(c->lineEdit()))
                out << c->objectName() + QStringLiteral(" \"") + c->currentText() + QLatin1Char('"');
        return out;
    }
    QRect gridPlace() const { return QRect(form->Grid1->mapTo(form, QPoint(0, 0)), form->Grid1->size()); }
    int shownRows() const
    {
        int n = 0;
        for (int r = 0; r < form->Grid1->model()->rowCount(); ++r)
            n += form->Grid1->isRowHidden(r) ? 0 : 1;
        return n;
    }

    QRect shownAt;
};

TEST_F(SaleScreenLayoutTest, FitsAt800x600ThroughASaleWithLongTextsAndAFourDigitTotal)
{
    const QSize size(800, 600);
    ASSERT_EQ(form->size(), size);
    EXPECT_EQ(unreadable().join(QStringLiteral(", ")).toStdString(), "");
    const QRect grid = gridPlace();
    EXPECT_EQ(grid, shownAt);

    form->Ecod->setFocus();
    press(Qt::Key_F12);
    ASSERT_TRUE(form->Chk_estado->isChecked()) << testsupport::messages(*dialogs).join('\n').toStdString();
    QApplication::processEvents();
    EXPECT_EQ(gridPlace(), grid); // no drop after the first F12
    EXPECT_EQ(unreadable().join(QStringLiteral(", ")).toStdString(), "");

    code(QStringLiteral("2002"));
    code(QStringLiteral("1001"));
    ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("1244.56")) << testsupport::messages(*dialogs).join(QChar(10)).toStdString();
    press(Qt::Key_F8);
    QTest::keyClicks(form->Editpagopar, QStringLiteral("9999.99"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral("8755.43"));
    QApplication::processEvents();
    EXPECT_EQ(form->size(), size);
    EXPECT_EQ(unreadable().join(QStringLiteral(", ")).toStdString(), "");
    press(Qt::Key_Return);
    ASSERT_FALSE(form->Chk_estado->isChecked()) << testsupport::messages(*dialogs).join('\n').toStdString();
    QApplication::processEvents();
    EXPECT_EQ(form->size(), size);
    EXPECT_EQ(gridPlace(), grid);
    EXPECT_EQ(unreadable().join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(shownRows(), 2);

    // The next document: only its own row in the grid.
    form->Ecod->setFocus();
    press(Qt::Key_F12);
    EXPECT_EQ(shownRows(), 0);
    code(QStringLiteral("1001"));
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(form->Grid1->model()->rowCount(), 1);
    EXPECT_EQ(form->size(), size);
    EXPECT_EQ(gridPlace(), grid);

    // A buyer longer than its field, as the buyer window leaves it, shows from its start.
    form->saleState().Ednombre = QStringLiteral("DISTRIBUIDORA LOS ALAMOS DEL S");
    form->saleState().notify();
    EXPECT_EQ(form->Ednombre->text(), form->saleState().Ednombre);
    EXPECT_EQ(form->Ednombre->cursorPosition(), 0);
}

} // namespace
