// A till on kind 2 with no printer reachable: the plain ticket, the cancel slip and the shift report
// become PDFs in the install folder's Impresora/, and the cashier is told once where they go. A printer
// that is there but fails gives one message naming the document.
#include "TillFixture.h"

#include "SaleFlow.h"
#include "payment/PanelCancelacion.h"
#include "report/DocumentPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the real till window by key presses on plain-printer settings, then looks at two outputs:
// the PDF files on disk and the dialogs recorded by the fixture. SetUp stores the settings, and
// each test adds its own print device before startTill(). sale() and cancelByAdministrator() play
// the cashier, while pdfs() and messages() read back the results. The two tests separate a queue
// that is missing, where PDFs replace paper, from a configured output that fails, where an error
// appears and no PDF is left.
class PrintFallbackTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        // Kind 2, the plain printer in use.
        storeValue(QStringLiteral("itemimpres"), QStringLiteral("2"));
        storeValue(QStringLiteral("Imp_fiscal_x_defecto"), QStringLiteral("2"));
        storeValue(QStringLiteral("ItemRimpre"), QStringLiteral("1"));
        storeValue(QStringLiteral("Checked1"), QStringLiteral("False"));
        storeValue(QStringLiteral("Checked"), QStringLiteral("True"));
    }
    // F12, one article, then `close` (F9 totals and stores it, F6 opens the cancel panel).
    void sale(int close)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_F12);
        ASSERT_TRUE(form->Chk_estado->isChecked());
        form->Ecod->setFocus();
        QTest::keyClicks(form->Ecod, QStringLiteral("1001"));
        QTest::keyClick(form->Ecod, Qt::Key_Return);
        ASSERT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(close));
    }
    // Opens a ticket of its own and cancels that one, so it must be called with no ticket open.
    // Return in the code field submits the name and code.
    void cancelByAdministrator()
    {
        sale(Qt::Key_F6);
        auto* panel = pos::windows().PanelCancelacion;
        panel->En->setText(QStringLiteral("ADMINISTRADOR"));
        panel->EditCOD->setText(QLatin1String(kAdminCode));
        QTest::keyClick(panel->EditCOD, Qt::Key_Return);
    }
    // Sorted by name, so the list can be compared directly. A folder that does not exist yet gives
    // an empty list, not an error.
    static QStringList pdfs() { return QDir(report::DocumentPrinter::folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    QStringList messages(ui::MessageKind kind) const
    {
        QStringList out;
        for (const auto& m : dialogs->shown)
            if (m.kind == kind)
                out << m.text;
        return out;
    }
};

TEST_F(PrintFallbackTest, WithoutAPrinterTheDocumentsBecomePdfsAndTheCashierIsToldOnce)
{
    storeValue(QStringLiteral("Dispositivo_texto"), QStringLiteral("lp")); // the default print queue, missing here
    startTill();
    const QString stamp = QStringLiteral("20261221-093015"); // the fixture's clock

    sale(Qt::Key_F9);
    // number() reads the database by its path, so the till's work is committed first; the
    // retaining commit keeps the till's transaction usable for the next sale.
    form->DB.transaction().commitRetaining();
    const qint64 first = number(path, QStringLiteral("SELECT MAX(ID) FROM FACTURAS"));
    // With the clock fixed, the sale's ID is what keeps the names of two tickets apart.
    const QString ticket = QStringLiteral("Ticket-%1-%2.pdf").arg(first).arg(stamp);
    ASSERT_EQ(pdfs(), QStringList{ticket}) << messages(ui::MessageKind::Error).join('\n').toStdString();
    QFile pdf(QDir(report::DocumentPrinter::folder()).filePath(ticket));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The header shows that a PDF was really written, not just an empty file created.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    const QStringList told = messages(ui::MessageKind::Information);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(pdf.fileName()))) << told[0].toStdString();

    sale(Qt::Key_F9);
    cancelByAdministrator();
    options()->BX->click();
    const QStringList all = pdfs();
    // Two tickets from F9, one cancel slip and one shift report.
    EXPECT_EQ(all.size(), 4) << all.join(' ').toStdString();
    for (const char* document : {"Ticket-", "Comprobante-cancelado-", "Cierre-X-"})
        EXPECT_FALSE(all.filter(QLatin1String(document)).isEmpty()) << document;
    EXPECT_EQ(messages(ui::MessageKind::Information).size(), 1); // told once
    EXPECT_TRUE(messages(ui::MessageKind::Error).isEmpty()) << messages(ui::MessageKind::Error).join('\n').toStdString();
    EXPECT_TRUE(messages(ui::MessageKind::Warning).isEmpty());
}

TEST_F(PrintFallbackTest, APrinterThatFailsGivesOneMessageNamingTheDocument)
{
    // Nothing can be created under /proc, so this write fails whatever rights the test runs with.
    // This setting covers the shift report; the ticket has its own printer below.
    storeValue(QStringLiteral("Dispositivo_texto"), QStringLiteral("/proc/no-existe/cierre.txt"));
    startTill();
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(QStringLiteral("/proc/no-existe/ticket.pdf"));
    // The flow is handed a pointer to this local printer, so it has to stay alive while the sale
    // prints.
    form->saleFlow().setTicketPrinter(&broken);

    sale(Qt::Key_F9);
    QStringList errors = messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("No se pudo imprimir \"Ticket "))) << errors[0].toStdString();

    // Forgets the ticket's error, so the count below belongs to the shift report alone.
    dialogs->shown.clear();
    options()->BX->click();
    errors = messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("No se pudo imprimir \"Cierre X\"."))) << errors[0].toStdString();
    // A printer that fails does not fall back to PDF; only the error reports it.
    EXPECT_TRUE(pdfs().isEmpty());
}

} // namespace
