// "Cuentas Corrientes" on a fresh database, driven through its buttons: the balance worked out by the
// database whoever writes it, payments durable at once, deletes all or nothing, the printed summary.

#include "BackofficeFixture.h"

#include "ErrorDictionary.h"
#include "TFctacte.h"
#include "TFpagoscc.h"
#include "TFrepPAGOS.h"
#include "TForm2.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "accounts/CustomerBalance.h"
#include "data/TableDataset.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <vector>

// gtest finds PrintTo by looking in the namespace of the type printed. QString lives in the global
// one, so this has to stand outside the unnamed namespace below.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using backoffice::TFctacte;
using backoffice::TFpagoscc;

struct Sale {
    int nro;
    double total;
};

struct Payment {
    int nro; // the sale's number typed as the document
    double amount;
};

// Works the account window against a database that other writers change too. tillSale() and
// payThroughWindow() create the two sides of an account, and the balance expected is sales less
// payments. Figures are read back from another connection, so they prove that something was
// committed.
class CurrentAccountWindow : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        {
            auto conn = attach();
            // ACTUAL starts at 777, a balance no test expects, so a figure that was not rewritten
            // cannot pass by chance. Ten customers let each case have an account of its own.
            for (int id = 10; id <= 19; ++id)
                conn->executeImmediate(QStringLiteral("insert into CLIENTES (ID, NOMBRE, CREDITO_MAX, ACTUAL) "
                                                      "values (%1, 'CLIENTE %1', 1000, 777)").arg(id));
            // A failure on demand at the last delete of a sale: the sale with NRO 666.
            conn->executeImmediate(QStringLiteral("create exception NO_BORRAR 'no se puede borrar'"));
            // The failure comes at the sale's header, when its payments and lines have already
            // been deleted, which is the hardest point to go back from.
            conn->executeImmediate(QStringLiteral(
                "create trigger FACTURAS_CC_NO_BORRAR for FACTURAS_CC before delete as begin "
                "if (OLD.NRO = 666) then exception NO_BORRAR; end"));
        }
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        // Login may have left messages, and some tests count or read the first one shown.
        dialogs->shown.clear();
        window = backoffice::windows().find<TFctacte>(QStringLiteral("TFctacte"));
        ASSERT_TRUE(window);
    }

    void TearDown() override
    {
        // A printed summary leaves its preview open as a window of its own. It is closed here
        // while the program behind it still exists, before the base class takes that down.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<backoffice::TfrmPreview*>(w))
                w->close();
        BackofficeFixture::TearDown();
    }

    std::unique_ptr<db::Connection> attach()
    {
        db::ConnectParams p;
        p.database = dbPath;
        return db::Connection::attach(p);
    }

    // A current-account sale as the till stores it: header and a line, then the shared balance.
    qint64 tillSale(int customer, const Sale& s)
    {
        // Uses a connection of its own, so the window meets the sale as the committed work of
        // another program.
        auto conn = attach();
        db::Transaction tr(*conn, db::LockWait::Wait);
        // ID goes in as 0 and the number really given is returned, because the line below needs it
        // in IDFAC.
        db::Query h(tr, QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, NRO, CLIENTE, NCUPON, TOTAL, PENDIENTE) "
                                       "values (0, :c, 1, :n, 'X', 'CC', :t, 1) returning ID"));
        h.setParam(QStringLiteral("c"), customer);
        h.setParam(QStringLiteral("n"), s.nro);
        h.setParam(QStringLiteral("t"), s.total);
        h.exec();
        const qint64 id = h.value(0).toLongLong();
        // A single line of quantity 1 at the full total, so header and lines agree.
        db::Query l(tr, QStringLiteral("insert into DETALLE_CC (ID, IDFAC, CANTIDAD, PRUN, ARTZIP) values (0, :f, 1, :t, 'ART')"));
        l.setParam(QStringLiteral("f"), id);
        l.setParam(QStringLiteral("t"), s.total);
        l.exec();
        // Runs in the sale's own transaction: it can count the sale before it is committed, and
        // sale and balance become visible together or not at all.
        accounts::CustomerBalance::store(tr, customer);
        tr.commit();
        return id;
    }

    // The window opened on the customer as "C&uenta Cte." opens it (shown, not run modally here).
    void openFor(int customer)
    {
        // The customer is set before the window is shown, so it comes up with that account in it.
        window->prepareFor(customer);
        window->show();
    }

    // Moves the table shared with the window, so the details and payments shown change with it.
    // The result is false when the customer has no sale with that number.
    bool selectSale(int nro)
    {
        return dm().TCTACTE->locate(QStringLiteral("NRO"), nro);
    }

    // "Agregar Pago", typed and "&Guardar Pago".
    void payThroughWindow(const QString& document, const QString& amount)
    {
        // The handler stands in for the user while the payment dialog is open: it fills both
        // boxes, presses save and hands back the dialog's own result.
        dialogs->dialogHandler = [&](QDialog* d) {
            auto* p = qobject_cast<TFpagoscc*>(d);
            // A different dialog is turned away and not typed into.
            if (!p)
                return int(QDialog::Rejected);
            p->Enumfac->setText(document);
            p->Eimporte->setText(amount);
            p->BGuardar->click();
            return p->result();
        };
        window->BAgregar->click();
        // The handler holds references to this call's arguments, so it must not outlive the call.
        dialogs->dialogHandler = nullptr;
    }

    // The balance as committed in CLIENTES, independent of what the window or its tables hold.
    double storedActual(int customer)
    {
        return otherScalar(QStringLiteral("select ACTUAL from CLIENTES where ID = %1").arg(customer)).toDouble();
    }
    qint64 count(const QString& sql) { return otherScalar(sql).toLongLong(); }

    TFctacte* window = nullptr;
};

// Checks one balance rule from two sides: the window's refresh button and the till's next sale
// must both write sales less payments.
TEST_F(CurrentAccountWindow, EveryWriterStoresTheSameBalanceWhateverTheGridsShow)
{
    struct Case {
        std::vector<Sale> sales;
        std::vector<Payment> payments;     // through "Agregar Pago"
        std::vector<Payment> tillPayments; // stored elsewhere, then the till's next sale rewrites ACTUAL
        double expected;
    };
    // The fourth case shows the steps: sales of 80 and 20 less the payment of 20 give 80 in the
    // window, and the payment of 30 stored elsewhere brings the final figure to 50. The last one
    // ends below zero, 10 less 25, because paying more than is owed leaves a credit.
    const std::vector<Case> cases = {
        {{{1, 300}, {2, 200}}, {{1, 150}}, {}, 350},
        {{{3, 50}, {4, 70}}, {}, {}, 120},
        {{{5, 100}}, {{5, 60}, {5, 40}}, {}, 0},
        {{{6, 80}, {7, 20}}, {{7, 20}}, {{6, 30}}, 50},
        {{{8, 10}}, {{0, 25}}, {}, -15}, // a payment on account, typed without a number
    };
    int customer = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(customer);
        for (const Sale& s : c.sales)
            tillSale(customer, s);
        openFor(customer);
        ASSERT_TRUE(selectSale(c.sales.front().nro));
        // The number typed may differ from the sale selected: the fourth case stands on sale 6 and
        // pays 7. The balance must count it just the same.
        for (const Payment& p : c.payments)
            payThroughWindow(QString::number(p.nro), QString::number(p.amount));
        // The payments grid shows one sale's payments only; the summary is still the whole account.
        window->PageControl1->setCurrentWidget(window->TabPagos);
        double beforeTill = c.expected;
        // These payments are not stored yet, so the figure the window should show now is higher by
        // their sum.
        for (const Payment& p : c.tillPayments)
            beforeTill += p.amount;
        EXPECT_DOUBLE_EQ(window->balance(), beforeTill);
        // The button writes the balance to the customer, which is then checked from another
        // connection and in the program's own customer table.
        window->BActualizar->click();
        EXPECT_DOUBLE_EQ(storedActual(customer), beforeTill);
        EXPECT_DOUBLE_EQ(dm().CLI->asDouble(QStringLiteral("ACTUAL")), beforeTill) << "the card re-read";

        for (const Payment& p : c.tillPayments) {
            auto conn = attach();
            db::Transaction tr(*conn, db::LockWait::Wait);
            // Written straight to the table, past the window, so ACTUAL is out of step until the
            // next sale. IDFAC_CC is a fixed 1, which leaves COD_CLIENTE as the link to this
            // customer's account.
            db::Query q(tr, QStringLiteral("insert into PAGOS_CC (IDFAC_CC, PAGO, NUM_DOC_APAGAR, COD_CLIENTE) "
                                           "values (1, :p, :n, :c)"));
            q.setParam(QStringLiteral("p"), p.amount);
            q.setParam(QStringLiteral("n"), QString::number(p.nro));
            q.setParam(QStringLiteral("c"), customer);
            q.exec();
            tr.commit();
        }
        // The till's next sale of 0 rewrites the balance with the same rule, payments included.
        tillSale(customer, {99, 0});
        EXPECT_DOUBLE_EQ(storedActual(customer), c.expected);
        window->BCerrar->click();
        EXPECT_FALSE(window->isVisible());
        // The window last refreshed before the till's payments. Closing it must not write that
        // older figure back, which in the fourth case would turn 50 into 80 again.
        EXPECT_DOUBLE_EQ(storedActual(customer), c.expected);
        ++customer;
    }
    // The cases make five payments through the window, and each one is answered with at least one
    // message.
    EXPECT_TRUE(dialogs->shown.size() >= 5);
    // Opening the account narrows the customer table to one customer; after closing, the table
    // must list them all again.
    EXPECT_EQ(dm().CLI->recordCount(), int(count(QStringLiteral("select count(*) from CLIENTES")))) << "restriction lifted";
}

TEST_F(CurrentAccountWindow, APaymentIsDurableAtOnceAndABadAmountStoresNothing)
{
    tillSale(10, {41, 300});
    // A second customer's sale, there to prove that the search for customer 10 leaves it out.
    tillSale(11, {43, 90});
    window->show();
    // "&Buscar" with no number says so; with one, it shows that customer's account.
    window->BBuscar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ingrese el número de cliente."));
    QTest::keyClicks(window->EditNcli, QStringLiteral("10"));
    window->BBuscar->click();
    ASSERT_TRUE(selectSale(41));
    EXPECT_EQ(dm().TCTACTE->recordCount(), 1);
    EXPECT_EQ(window->LCliente->text(), QStringLiteral("CLIENTE 10"));
    EXPECT_DOUBLE_EQ(window->debt(), 300);

    // Empty, not a number, and a number too large for a double, which turns into infinity: all
    // three get the same answer.
    for (const QString& bad : {QStringLiteral(""), QStringLiteral("ciento"), QStringLiteral("1e999")}) {
        dialogs->shown.clear();
        payThroughWindow(QStringLiteral("41"), bad);
        ASSERT_FALSE(dialogs->shown.empty()) << bad.toStdString();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Error al insertar el pago, verifique los datos!"));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC")), 0);

    // A decimal comma is taken as 120.5.
    payThroughWindow(QStringLiteral("41"), QStringLiteral("120,50"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Se insertó el pago correspondiente. "));
    // Another connection sees it before any further commit of this program.
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select PAGO from PAGOS_CC where COD_CLIENTE = 10 and NUM_DOC_APAGAR = '41'")).toDouble(), 120.5);
    // Besides carrying the number 41 as text, the payment is tied to that sale's row through
    // IDFAC_CC.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC p join FACTURAS_CC f on f.ID = p.IDFAC_CC where f.NRO = 41")), 1);
    EXPECT_DOUBLE_EQ(window->paidTotal(), 120.5);
    // The label is written with a decimal comma and two places, whatever way the amount was typed.
    EXPECT_EQ(window->TPAGOS->text(), QStringLiteral("120,50 $"));
    EXPECT_EQ(window->account().payments()->recordCount(), 1);

    // A payment added in the grid belongs to the selected sale and its customer.
    data::TableDataset& payments = *window->account().payments();
    payments.append();
    // Only the amount is set here. The sale and the customer have to be filled in by the account
    // itself, which the count below checks.
    payments.setValue(QStringLiteral("PAGO"), 9.5);
    payments.post();
    // A row posted in the grid is committed by this call before the other connection looks for it;
    // the dialog's payment above needed no such step.
    dm().commitRetaining();
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC p join FACTURAS_CC f on f.ID = p.IDFAC_CC "
                                   "where p.PAGO = 9.5 and p.COD_CLIENTE = 10 and f.NRO = 41")), 1);

    // A customer with no sale to pay: the database refuses the payment; the same message, nothing kept.
    window->BCerrar->click();
    // Customer 12 exists but has no sales, so there is no sale row for the payment to belong to.
    openFor(12);
    payThroughWindow(QStringLiteral("0"), QStringLiteral("10"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Error al insertar el pago, verifique los datos!"));
    // The two payments of customer 10, 120.50 and 9.50, are what remains.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC")), 2);
}

// Takes one deletion that fails at its last step, one that is declined and one that succeeds, in
// the same account, so each also shows that the others left its rows alone.
TEST_F(CurrentAccountWindow, BorrarComprobantesDeletesSaleLinesAndPaymentsTogetherOrNothing)
{
    tillSale(10, {666, 100});
    tillSale(10, {42, 200});
    openFor(10);
    for (int nro : {666, 42}) {
        ASSERT_TRUE(selectSale(nro));
        payThroughWindow(QString::number(nro), QStringLiteral("30"));
    }
    ASSERT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC")), 2);

    // The last delete fails: the payments and lines deleted before it come back, and the error shows.
    ASSERT_TRUE(selectSale(666));
    dialogs->shown.clear();
    // The answers are prepared before the click, because the confirmation is asked while the click
    // is still being handled.
    dialogs->answers = {QMessageBox::Yes};
    // The failure leaves the click as an exception. guarded() turns it into the error message
    // checked below instead of letting it end the test.
    backoffice::guarded(window, [&] { window->BBorrar->click(); });
    // At least the confirmation, which comes first, and the error, which comes last.
    ASSERT_GE(dialogs->shown.size(), 2u);
    EXPECT_TRUE(dialogs->shown.front().text.contains(QStringLiteral("Desea continuar con la Eliminación?")));
    // Two line breaks, so the question is laid out over three lines.
    EXPECT_EQ(dialogs->shown.front().text.count(u'\n'), 2);
    EXPECT_EQ(dialogs->shown.back().kind, ui::MessageKind::Error);
    dm().commitRetaining(); // whatever the program commits next must not carry a half delete
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC where NUM_DOC_APAGAR = '666'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DETALLE_CC d join FACTURAS_CC f on f.ID = d.IDFAC where f.NRO = 666")), 1);

    // Answered no: nothing happens.
    ASSERT_TRUE(selectSale(42));
    dialogs->answers = {QMessageBox::No};
    window->BBorrar->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FACTURAS_CC where NRO = 42")), 1);

    dialogs->answers = {QMessageBox::Yes};
    window->BBorrar->click();
    // Committed: another connection sees all three gone; the window shows the tables again.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FACTURAS_CC where NRO = 42")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC where NUM_DOC_APAGAR = '42'")), 0);
    // The line left is that of sale 666, whose deletion was undone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from DETALLE_CC")), 1);
    EXPECT_TRUE(dm().CLI->active());
    EXPECT_EQ(dm().TCTACTE->recordCount(), 1);
    EXPECT_TRUE(window->account().payments()->active());
    // The remaining sale of 100 has a payment of 30, yet the debt reads 100: it adds up sales and
    // does not subtract payments.
    EXPECT_DOUBLE_EQ(window->debt(), 100);
}

// These two narrower deletions touch only their own table: dropping a line does not change the
// sale's total, and dropping the sale keeps its payment.
TEST_F(CurrentAccountWindow, EliminarComprobanteAndBorrarItemLeaveThePayments)
{
    tillSale(10, {51, 100});
    openFor(10);
    ASSERT_TRUE(selectSale(51));
    payThroughWindow(QStringLiteral("51"), QStringLiteral("40"));
    ASSERT_EQ(dm().TCTACTEDet->recordCount(), 1);
    // The first entry of the details' menu deletes the current line; it is triggered directly,
    // with no need to open the menu.
    window->PopupDetalle->actions().first()->trigger();
    EXPECT_EQ(dm().TCTACTEDet->recordCount(), 0);
    EXPECT_DOUBLE_EQ(dm().TCTACTE->asDouble(QStringLiteral("TOTAL")), 100) << "the sale's total stays";

    dialogs->answers = {QMessageBox::Yes};
    window->BEliminar->click();
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("¿Desea eliminar el registro?"));
    EXPECT_EQ(dm().TCTACTE->recordCount(), 0);
    // The deletion is committed here so that the other connection can count what is left.
    dm().commitRetaining();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FACTURAS_CC")), 0);
    // In contrast to BBorrar, the payment for document 51 is still stored after its sale has gone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAGOS_CC where NUM_DOC_APAGAR = '51'")), 1);

    // With no sale left, turning the page says so.
    dialogs->shown.clear();
    window->PageControl1->setCurrentWidget(window->TabPagos);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("El cliente no tiene cuentas corrientes!"));
}

// The list covers one sale and the balance the whole account, so two sales with payments are
// needed to tell the two apart.
TEST_F(CurrentAccountWindow, TheSummaryPrintsThePaymentsShownAndTheirTotal)
{
    tillSale(10, {61, 500});
    tillSale(10, {62, 100});
    openFor(10);
    ASSERT_TRUE(selectSale(61));
    payThroughWindow(QStringLiteral("61"), QStringLiteral("100"));
    payThroughWindow(QStringLiteral("61"), QStringLiteral("50.25"));
    ASSERT_TRUE(selectSale(62));
    payThroughWindow(QStringLiteral("62"), QStringLiteral("70"));
    // Back to the first sale before the page is turned, so that its two payments are shown and the
    // 70 paid on sale 62 is not.
    ASSERT_TRUE(selectSale(61));
    window->PageControl1->setCurrentWidget(window->TabPagos);
    ASSERT_EQ(window->account().payments()->recordCount(), 2);

    window->BImprimir->click();
    // The report keeps the pages it produced, so their text can be read without looking into the
    // preview window.
    const report::PageSet& pages = window->summaryReport().pages();
    ASSERT_EQ(pages.pageCount(), 1);
    const QString text = pages.pageText(0).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("MI EMPRESA")));
    // The first word is the printed label; the rest, CLIENTE 10, is the customer's name.
    EXPECT_TRUE(text.contains(QStringLiteral("CLIENTE CLIENTE 10")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nº FACTURA: 61")));
    EXPECT_TRUE(text.contains(QStringLiteral("100.00 09/03/2024")));
    EXPECT_TRUE(text.contains(QStringLiteral("50.25 09/03/2024")));
    EXPECT_FALSE(text.contains(QStringLiteral("70.00")));
    // The total of the two payments listed: 100 and 50.25.
    EXPECT_TRUE(text.contains(QStringLiteral("PAGOS 150.25")));
    // The balance takes in both sales and all three payments: 600 less 220.25 is 379.75, although
    // the 70 does not appear in the list.
    EXPECT_TRUE(text.contains(QStringLiteral("SALDO 379.75"))) << text.toStdString();
}

} // namespace
