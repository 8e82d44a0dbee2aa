// The sales windows opened from the main window and driven as a user does, on the small day of sales.

#include "BackofficeFixture.h"
#include "SalesData.h"
#include "TFIVAIB.h"
#include "TFcomision.h"
#include "TFconfirm.h"
#include "TFestxart.h"
#include "TFinfocli.h"
#include "TFresumen.h"
#include "TForm2.h"
#include "TVtadiaria.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"
#include "report/PageSet.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// Fills the database before the application starts, logs in as administrator and leaves the
// opening of windows to the tests. openSummary() returns a new summary window, and previewText()
// collects what a print button produced.
class SalesWindows : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        db::ConnectParams p;
        p.database = dbPath;
        auto conn = db::Connection::attach(p);
        salesdata::fill(*conn);
        // The filling connection is detached before the application opens the same database.
        conn->detach();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        // Messages are counted from zero, so a test can expect exactly one after its first
        // mistake.
        dialogs->shown.clear();
    }
    void TearDown() override
    {
        // Previews are deleted here, not just closed, before the base fixture takes down the rest.
        // The loop runs over a copy of the widget list, so deleting inside it does not upset the
        // iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<backoffice::TfrmPreview*>(w))
                delete w;
        BackofficeFixture::TearDown();
    }

    QPushButton* mainButton(const char* page, const char* caption)
    {
        return startup->mainWindow()->button(QString::fromUtf8(page), QString::fromUtf8(caption));
    }

    backoffice::TFresumen* openSummary()
    {
        QPushButton* b = mainButton("&Ventas", "&Resúmen de comprobantes (CAJA)");
        EXPECT_TRUE(b && b->isEnabled());
        b->click();
        // The click returns no pointer, so the new summary is recognised as the visible one that
        // no earlier call has returned. The stored pointers are only compared. If none is found
        // the result is null, which callers check.
        backoffice::TFresumen* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<backoffice::TFresumen*>(w); s && s->isVisible() && !summaries.contains(s))
                found = s;
        summaries << found;
        return found;
    }

    // The texts of the last preview's pages; the window is closed.
    QString previewText()
    {
        QStringList text;
        // Only visible previews that hold a report are read, and each is closed afterwards, so a
        // later call does not collect the same pages again. The pages are read before close()
        // because they belong to the preview's report.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<backoffice::TfrmPreview*>(w); p && p->isVisible() && p->PreviewReport) {
                const report::PageSet& pages = p->PreviewReport->pages();
                for (int i = 0; i < pages.pageCount(); ++i)
                    text << pages.pageText(i);
                p->close();
            }
        return text.join(u'\n');
    }

    QVariant scalar(const QString& sql) { return otherScalar(sql); }

    QList<backoffice::TFresumen*> summaries;
};

TEST_F(SalesWindows, MainWindowOpensTheSalesWindowsAndDepositModeKeepsItsList)
{
    backoffice::TFresumen* first = openSummary();
    backoffice::TFresumen* second = openSummary();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second); // a new summary for each use
    first->close();
    second->close();
    // Unlike the summaries, these windows are looked up in the registry by class name after the
    // click.
    for (auto [page, caption, windowClass] : {std::tuple{"&Ventas", "Vent&as por Vendedor", "TFcomision"},
                                              std::tuple{"&Ventas", "Ventas Diarias", "TVtadiaria"},
                                              std::tuple{"&Informes", "&Clientes", "TFinfocli"}}) {
        QPushButton* b = mainButton(page, caption);
        ASSERT_TRUE(b && b->isEnabled()) << caption;
        b->click();
        auto* w = backoffice::windows().find<QWidget>(QString::fromLatin1(windowClass));
        ASSERT_TRUE(w && w->isVisible()) << windowClass;
        w->close();
    }
    // The mode is switched on directly, without a new login. It disables the summary and the daily
    // sales but leaves the customer report available.
    startup->mainWindow()->ModoDeposito();
    EXPECT_FALSE(mainButton("&Ventas", "&Resúmen de comprobantes (CAJA)")->isEnabled());
    EXPECT_FALSE(mainButton("&Ventas", "Ventas Diarias")->isEnabled());
    EXPECT_TRUE(mainButton("&Informes", "&Clientes")->isEnabled());
}

TEST_F(SalesWindows, SummaryShowsListAndTotalsRefusesABadTillAndReturnsALine)
{
    backoffice::TFresumen* w = openSummary();
    ASSERT_TRUE(w);
    // Cashier "CAJA" (3) on till 1.
    w->cajero->setCurrentIndex(w->cajero->findText(QStringLiteral("CAJA")));
    w->BAplicar->click();
    // Sales 1, 2, 4 and 7 and shift-closing row 6 are listed; the count of 4 and the total of 378
    // leave row 6 out. Neither period nor till is set by the test, so the figures also check what
    // the window opens with.
    EXPECT_EQ(dm().IBQFac->recordCount(), 5);
    EXPECT_EQ(w->CANT_COMP->text(), QStringLiteral("4"));
    EXPECT_EQ(w->cutotal->text(), QStringLiteral("$ 378.000"));
    EXPECT_EQ(w->LabTotal->text(), QStringLiteral("378.000"));
    EXPECT_TRUE(w->NF->isEnabled());

    // A till that is no whole number: a message, the list stays as it was.
    w->Eturno->setText(QStringLiteral("1a"));
    w->BAplicar->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("El número de caja debe ser un número entero."));
    EXPECT_EQ(dm().IBQFac->recordCount(), 5);
    EXPECT_EQ(w->cutotal->text(), QStringLiteral("$ 378.000"));

    // Return the first line of invoice 2 (242.00 in two lines of 121.00): committed at once.
    w->Eturno->setText(QStringLiteral("1"));
    ASSERT_TRUE(dm().IBQFac->locate(QStringLiteral("NRO"), QStringLiteral("2")));
    // The lines must have followed the move to invoice 2 before one is returned, otherwise the
    // action would work on another sale.
    ASSERT_EQ(dm().IBQDet->recordCount(), 2);
    w->Devolucion1->trigger();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select TOTAL from FACTURAS where ID = 2")).toDouble(), 121);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETO from FACTURAS where ID = 2")).toDouble(), 100);
    // 378 - 121 = 257, shown without clicking BAplicar again; the grid of lines is refreshed as
    // well.
    EXPECT_EQ(w->cutotal->text(), QStringLiteral("$ 257.000"));
    EXPECT_EQ(dm().IBQDet->recordCount(), 1);

    // The period's current-account total, and one article's units of the day.
    w->BCtaCte->click();
    // 70 + 30 + 15 = 115: the cashier and till chosen in the window do not narrow this total.
    EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("ES DE: \n115.00"))) << dialogs->lastText().toStdString();
    w->BVentasArt->click();
    auto* units = backoffice::windows().find<backoffice::TFestxart>(QStringLiteral("TFestxart"));
    ASSERT_TRUE(units && units->isVisible());
    // The unknown code comes second, so the label must lose the earlier "4". It ends up blank, not
    // "0".
    for (auto [code, shown] : {std::pair{"A10", "4"}, std::pair{"NADA", ""}}) {
        units->Ecod->setText(QString::fromLatin1(code));
        QTest::keyClick(units->Ecod, Qt::Key_Return);
        EXPECT_EQ(units->Label3->text(), QString::fromLatin1(shown)) << code;
    }
    units->close();
    w->close();
}

TEST_F(SalesWindows, ExportQuotesABuyerWithACommaAndPrintsTheGrid)
{
    backoffice::TFresumen* w = openSummary();
    ASSERT_TRUE(w);
    w->r1Items->button(1)->setChecked(true); // "&Solo Factura A"
    // Clearing the till brings in sale 10 of till 2 beside sale 2; with till 1 only one row would
    // remain.
    w->Eturno->clear();
    w->BAplicar->click();
    ASSERT_EQ(dm().IBQFac->recordCount(), 2);
    const QString path = dir.filePath(QStringLiteral("libro"));
    // The answer to the file dialog is queued before the click that asks for it. The name has no
    // extension, and the file is looked for below with ".csv" added.
    dialogs->fileNames.push_back(path);
    w->BExportar->click();
    ASSERT_FALSE(dialogs->fileRequests.empty());
    EXPECT_EQ(dialogs->fileRequests.back().caption, QStringLiteral("Guardar"));
    QFile csv(path + QStringLiteral(".csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("IDCA,NRO,RAZON SOCIAL,CUIT,FECHA,LETRA,FPAGO,TOTAL"))) << text.toStdString();
    // The comma inside the name would otherwise split it into two columns and shift those after
    // it.
    EXPECT_TRUE(text.contains(QStringLiteral("\"PEREZ, JUAN\""))) << text.toStdString();

    // The print settings are kept in their file; the preview is the grid.
    dialogs->dialogHandler = [](QDialog* d) { d->accept(); return int(QDialog::Accepted); };
    w->BImprimir->click();
    EXPECT_TRUE(QFile::exists(settings::mapWindowsPath(QStringLiteral("c:\\Brenwick\\resumen.ini"))));
    bool previewed = false;
    // This preview is found by its title among all top-level windows, since previewText() only
    // knows previews that hold a report.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == QStringLiteral("Presentación Preliminar")) {
            previewed = true;
            top->close();
        }
    EXPECT_TRUE(previewed);
    w->close();
}

TEST_F(SalesWindows, DeleteAllSalesCancelledThenConfirmed)
{
    backoffice::TFresumen* w = openSummary();
    ASSERT_TRUE(w);
    // Cancelling has to come first, because confirming leaves no rows on which it could be
    // checked.
    for (bool confirm : {false, true}) {
        // Answers the confirmation window through its own buttons, so the result returned is the
        // one the button set. Any other dialog is rejected, which would leave the rows in place
        // and fail the confirmed round.
        dialogs->dialogHandler = [confirm](QDialog* d) {
            auto* c = qobject_cast<backoffice::TFconfirm*>(d);
            if (!c)
                return int(QDialog::Rejected);
            (confirm ? c->BitBtn1 : c->BitBtn2)->click();
            return c->result();
        };
        w->BBorrar->click();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from FACTURAS")).toInt(), confirm ? 0 : 13);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from DETALLE")).toInt(), confirm ? 0 : 10);
    }
    EXPECT_TRUE(dialogs->shown.empty());
    w->close();
}

TEST_F(SalesWindows, SellersDayDailySalesAndCustomerReport)
{
    auto* c = backoffice::windows().find<backoffice::TFcomision>(QStringLiteral("TFcomision"));
    ASSERT_TRUE(c);
    c->show();
    QTest::keyClicks(c->Edit1, QStringLiteral("3"));
    QTest::keyClick(c->Edit1, Qt::Key_Return);
    // Seller 3's cash sales, 478, and current-account sales, 100, appear in separate boxes; the
    // printed report adds them to 578.
    EXPECT_EQ(c->tprun->text(), QStringLiteral("478.00"));
    EXPECT_EQ(c->Edit2->text(), QStringLiteral("100.00"));
    EXPECT_EQ(c->qdet->recordCount(), 5);
    c->BitBtn2->click();
    const QString comi = previewText();
    // The report has seven rows, since sales 1 and 2 have two lines each, but one heading per sale
    // makes five.
    EXPECT_EQ(comi.count(QStringLiteral("Nº DE TICKET")), 5);
    EXPECT_TRUE(comi.contains(QStringLiteral("578.00")));
    c->close();

    auto* v = backoffice::windows().find<backoffice::TVtadiaria>(QStringLiteral("TVtadiaria"));
    ASSERT_TRUE(v);
    v->show();
    // A word instead of a number must be refused with a message; the same button works once the
    // box holds "1".
    v->Ed_numcaja->setText(QStringLiteral("uno"));
    v->BitBtn3->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("El número de caja debe ser un número entero."));
    v->Ed_numcaja->setText(QStringLiteral("1"));
    v->BitBtn3->click();
    auto* taxes = backoffice::windows().find<backoffice::TFIVAIB>(QStringLiteral("TFIVAIB"));
    ASSERT_TRUE(taxes && taxes->isVisible());
    // The till typed in the daily sales window reaches the title of the tax window.
    EXPECT_EQ(taxes->windowTitle(), QStringLiteral("Totales IVA IB CAJA Nº1"));
    EXPECT_EQ(taxes->IBQuery1->recordCount(), 1);
    taxes->close();
    v->BitBtn1->click();
    const QString daily = previewText();
    EXPECT_TRUE(daily.contains(QStringLiteral("VENTAS DIARIAS TOTAL")));
    // Sales of 314.5 less costs of 228. The sales of till 2 have no lines, so these amounts come
    // from till 1 alone.
    EXPECT_TRUE(daily.contains(QStringLiteral("86.50"))); // profit
    EXPECT_TRUE(daily.contains(QStringLiteral("228.00"))); // cost
    v->close();

    auto* i = backoffice::windows().find<backoffice::TFinfocli>(QStringLiteral("TFinfocli"));
    ASSERT_TRUE(i);
    i->show();
    QTest::keyClicks(i->DBFinder2, QStringLiteral("x7"));
    i->BitBtn1->click();
    // The list still holds the message about the till, so this is the second one. The window stays
    // open for the number to be corrected.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].text, QStringLiteral("El código del cliente debe ser un número entero."));
    EXPECT_TRUE(i->isVisible());
    // Found by name, its number is the one taken.
    i->DBFinder2->clear();
    QTest::keyClicks(i->DBFinder1, QStringLiteral("PER"));
    EXPECT_EQ(i->DBFinder2->text(), QStringLiteral("7"));
    i->BitBtn1->click();
    EXPECT_FALSE(i->isVisible());
    // Today's ticket 2 only: one header with its two lines.
    const QString customer = previewText();
    // Customer 7 also has tickets 12 and 13, dated the next day, so a single heading shows that
    // the period was respected.
    EXPECT_EQ(customer.count(QStringLiteral("Nº DE TICKET")), 1);
    EXPECT_TRUE(customer.contains(QStringLiteral("FIDEOS")));
}

} // namespace
