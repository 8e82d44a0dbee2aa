// Every way of ending a sale stores it once, on each printer kind: the printer fails and its message box
// stays open while every ending, the keys and the timers try to run meanwhile; then the sale is ended
// again, and once more by every ending after it is over.
#include "TillFixture.h"
#include "TestSupport.h"
#include "PrintTo.h"

#include "SaleFlow.h"

#include "db/Database.h"
#include "payment/TFormapago.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

enum class Ending { F9, CashEnter, PaymentMeans, TotalButton };

const char* name(Ending e)
{
    switch (e) {
    case Ending::F9: return "F9";
    case Ending::CashEnter: return "Enter in the cash field";
    case Ending::PaymentMeans: return "payment means";
    case Ending::TotalButton: return "F9 = TOTAL button";
    }
    return "";
}

constexpr Ending kEndings[] = {Ending::F9, Ending::CashEnter, Ending::PaymentMeans, Ending::TotalButton};

class SaleEndingTest : public TillFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        storeValue(QStringLiteral("Checkedborrarpantalla"), QStringLiteral("False"));
    }

    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, Qt::Key(key), mods);
    }
    void pressOnFocus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(QApplication::focusWidget() ? QApplication::focusWidget() : form, key, mods);
    }

    void backToTheSaleScreen()
    {
        (void)keepActive(form);
        form->Ecod->setFocus();
        QApplication::processEvents();
    }

    // The cashier's way to each ending.
    void end(Ending e)
    {
        switch (e) {
        case Ending::F9:
            pressOnFocus(Qt::Key_F9);
            break;
        case Ending::CashEnter:
            pressOnFocus(Qt::Key_F8); // enables the cash field even after a sale
            QTest::keyClicks(form->Editpagopar, QStringLiteral("20"));
            press(form->Editpagopar, Qt::Key_Return);
            break;
        case Ending::PaymentMeans: {
            payment::TFormapago* w = pos::windows().Formapago;
            w->hide();
            backToTheSaleScreen();
            pressOnFocus(Qt::Key_M, Qt::ControlModifier);
            w->bt1->click(); // the rest of the means' amount in cash
            w->hide();
            backToTheSaleScreen();
            break;
        }
        case Ending::TotalButton:
            form->BTotal->click();
            break;
        }
        QApplication::processEvents();
    }

    // On the till's own transaction: what it wrote, committed or not.
    qint64 rows(const char* table)
    {
        db::Query q(form->DB.transaction(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        q.exec();
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The printer calls since `from`, but the one the screen's activation makes (FormActivate).
    QStringList sentSince(std::size_t from) const
    {
        QStringList calls = testsupport::sentNamesSince(testsupport::device(*printers, GetParam()), from);
        calls.removeAll(QStringLiteral("DescripcionesLargas"));
        return calls;
    }

};

TEST_P(SaleEndingTest, EachEndingStoresTheSaleOnceWhileItsMessageStaysOpen)
{
    const int kind = GetParam();
    useKind(kind);
    form = start();
    ASSERT_FALSE(form->ended());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The plain printer fails each ticket, after the sale is stored.
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(QStringLiteral("/proc/no-existe/ticket.pdf"));
    form->saleFlow().setTicketPrinter(&broken);
    fiscal::VirtualDevice* device = testsupport::device(*printers, kind);

    qint64 stored = 0;
    for (const Ending ending : kEndings) {
        SCOPED_TRACE(name(ending));
        form->Ecod->setFocus();
        pressOnFocus(Qt::Key_F12);
        ASSERT_TRUE(form->Chk_estado->isChecked()) << testsupport::messages(*dialogs).join('\n').toStdString();
        form->Ecod->setFocus();
        QTest::keyClicks(form->Ecod, QStringLiteral("1001"));
        press(form->Ecod, Qt::Key_Return);
        ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));

        if (device)
            device->failures().failAtCall(1); // the ending's first call to the printer
        dialogs->shown.clear();
        int boxes = 0;
        dialogs->whileOpen = [&](const ui::ShownMessage&) {
            ++boxes;
            const std::size_t journal = testsupport::journalMark(device);
            const qint64 facturas = rows("FACTURAS");
            const QString total = form->LabTOTAL->text();
            for (const Ending other : kEndings)
                end(other);
            QTest::qWait(30); // the timers
            // Nothing reached the printer, the database or the screen meanwhile.
            EXPECT_EQ(sentSince(journal), QStringList());
            EXPECT_EQ(rows("FACTURAS"), facturas);
            EXPECT_EQ(form->LabTOTAL->text(), total);
        };
        end(ending);
        dialogs->whileOpen = nullptr;
        EXPECT_EQ(boxes, 1) << testsupport::messages(*dialogs).join('\n').toStdString();

        // The printer answers again: a sale still open is ended now.
        if (form->Chk_estado->isChecked())
            end(ending);
        ASSERT_FALSE(form->Chk_estado->isChecked()) << testsupport::messages(*dialogs).join('\n').toStdString();
        ++stored;
        EXPECT_EQ(rows("FACTURAS"), stored);

        // The sale is over: no ending stores it again.
        for (const Ending again : kEndings)
            end(again);
        EXPECT_EQ(rows("FACTURAS"), stored);
        EXPECT_EQ(rows("DETALLE"), stored);
    }
    form->DB.disconnect(); // what the till wrote, committed
    EXPECT_EQ(number(path, QStringLiteral("SELECT COUNT(*) FROM FACTURAS")), stored);
    EXPECT_EQ(number(path, QStringLiteral("SELECT COUNT(*) FROM DETALLE")), stored);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaleEndingTest, ::testing::Values(0, 1, 2, 3, 4, 5),
    [](const auto& info) { return "Kind" + std::to_string(info.param); });

} // namespace
