// "Pago a Proveedores" and "Ingreso Pagos" on a fresh database: the invoice's figures from what was paid
// in cash and cheques, payments refused as typed, the paid/owed switch; "Proveedores" opened from the
// main window.

#include "BackofficeFixture.h"

#include "TFIngPago.h"
#include "TFprov.h"
#include "TForm2.h"
#include "TPPro.h"
#include "WindowRegistry.h"
#include "data/TableDataset.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>

// Checks the supplier payments window together with its payment dialog and the suppliers' file.
// The fixture logs in, takes the payments window from the registry and shows it, and each test
// then picks an invoice by key or prepares the dialog directly. A payment passes from the dialog's
// boxes into the database, and the window works out paid and owed from there. Since the dialog is
// modal, a handler installed before the click plays the user's part inside it.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using backoffice::TFIngPago;
using backoffice::TPPro;

class SupplierPaymentsWindow : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        // Invoice 5 is owed and has a number in three parts; invoice 6 is marked paid, has a plain
        // number and no payments. The two cover both directions of the state switch.
        seed({
                 "insert into PROVEED (ID, NOMBRE) values (7, 'SERENISIMA')",
                 "insert into COMPRAS (ID, IDPROV, NOMBREPRO, NROFAC, NROFAC1, NROFAC2, TOTAL, ESTADO, CONDICION) "
                 "values (5, 7, 'SERENISIMA', '0042', '0001', '0002', 1000, 'D', 'CONTADO')",
                 "insert into COMPRAS (ID, IDPROV, NOMBREPRO, NROFAC, TOTAL, ESTADO) values (6, 7, 'SERENISIMA', '0043', 250, 'P')"});
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        w = backoffice::windows().find<TPPro>(QStringLiteral("TPPro"));
        ASSERT_TRUE(w);
        w->show();
    }

    double stored(const QString& sql) { return otherScalar(sql).toDouble(); }

    // Found in the registry by SetUp, which stops the test if there is none; the fixture does not
    // delete it.
    TPPro* w = nullptr;
};

TEST_F(SupplierPaymentsWindow, CashAndAChequeMakeThePaidFiguresOfTheInvoice)
{
    w->setInvoice(5);
    EXPECT_EQ(w->NROFAC->text(), QStringLiteral("0042-0001-0002"));
    EXPECT_EQ(w->Cmonto->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(w->Csaldo->text(), QStringLiteral("1000.00"));

    // Has to be set before the click that opens the dialog. A dialog of another type is rejected,
    // so an unexpected one does not take the payment's input.
    dialogs->dialogHandler = [](QDialog* d) {
        auto* pay = qobject_cast<TFIngPago*>(d);
        if (!pay)
            return int(QDialog::Rejected);
        EXPECT_EQ(pay->EID_FAC_COMPRAS->text(), QStringLiteral("5"));
        pay->pagocontado->setText(QStringLiteral("300"));
        // The cash payment is stored first because the cheque is attached to it: the new cheque
        // takes the key of the last payment.
        pay->BGrabar->click();
        pay->BNuevo->click();
        EXPECT_EQ(pay->EIDFAC->text(), QString::number(pay->lastPayment())); // the cheque's payment
        QTest::keyClicks(pay->EID, QStringLiteral("1"));
        QTest::keyClicks(pay->Numcheque, QStringLiteral("A-1"));
        QTest::keyClicks(pay->DBEdit7, QStringLiteral("200"));
        pay->BGuardar->click();
        // Browse means that the cheque's row has been posted and is no longer being edited.
        EXPECT_EQ(pay->Tcheques->state(), data::DatasetState::Browse);
        return int(QDialog::Accepted);
    };
    w->SpeedButton3->click();
    EXPECT_EQ(w->Cmonto->text(), QStringLiteral("1000.00"));
    // 300 in cash plus a cheque of 200; the balance is 1000 - 500.
    EXPECT_EQ(w->Cpagado->text(), QStringLiteral("500.00"));
    EXPECT_EQ(w->Csaldo->text(), QStringLiteral("500.00"));
    // Cash and cheque share one payment row, so the count is 1 and not 2.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from PAGOSPRO where ID_FAC_COMPRAS = 5 and IDPROV = 7")), 1);

    // An invoice without payments: its total and the same balance.
    w->setInvoice(6);
    w->Btn_DetPagos->click();
    EXPECT_EQ(w->Cmonto->text(), QStringLiteral("250.00"));
    EXPECT_EQ(w->Cpagado->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->Csaldo->text(), QStringLiteral("250.00"));
    EXPECT_EQ(w->Qpagos->recordCount(), 2);

    // "D" and "P" switch one into the other.
    w->SpeedButton4->click();
    EXPECT_EQ(w->ESTADO->text(), QStringLiteral("D"));
    w->SpeedButton4->click();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from COMPRAS where ID = 6 and ESTADO = 'P'")), 1);
}

TEST_F(SupplierPaymentsWindow, APaymentNamingNoInvoiceOrNoAmountIsRefusedAndNothingIsStored)
{
    auto* pay = backoffice::windows().find<TFIngPago>(QStringLiteral("TFIngPago"));
    // Prepares the dialog without an invoice; the cases below type the invoice themselves.
    pay->prepare(0);
    struct Case {
        const char* invoice;
        const char* amount;
        const char* message;
    };
    // Each case has one thing wrong: no invoice, an unknown key, a key with a letter after the
    // digit, and an amount in words for a valid invoice.
    for (const Case& c : {Case{"0", "100", "no corresponde a ninguna factura"}, Case{"99", "100", "no corresponde"},
             Case{"5x", "100", "no corresponde"}, Case{"5", "cien", "no es un número válido"}}) {
        SCOPED_TRACE(c.invoice);
        pay->EID_FAC_COMPRAS->setText(QString::fromLatin1(c.invoice));
        pay->pagocontado->setText(QString::fromUtf8(c.amount));
        EXPECT_FALSE(pay->saveCashPayment());
        EXPECT_TRUE(dialogs->lastText().contains(QString::fromUtf8(c.message))) << dialogs->lastText().toStdString();
    }
    // Checked after all four refusals, before the first valid payment is stored.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from PAGOSPRO")), 0);
    pay->EID_FAC_COMPRAS->setText(QStringLiteral("5"));
    // A decimal comma is accepted: "10,5" is stored as 10.5. Saving twice makes two payments, 2 ×
    // 10.5 = 21.
    pay->pagocontado->setText(QStringLiteral("10,5"));
    EXPECT_TRUE(pay->saveCashPayment());
    EXPECT_TRUE(pay->saveCashPayment());
    EXPECT_EQ(stored(QStringLiteral("select sum(PAGO_CONTADO) from PAGOSPRO where ID_FAC_COMPRAS = 5")), 21);
}

TEST_F(SupplierPaymentsWindow, TheSuppliersButtonOpensTheFileOnTheSupplierTable)
{
    QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Tablas del sistema"), QStringLiteral("&Proveedores"));
    ASSERT_TRUE(b && b->isEnabled());
    b->click();
    auto* file = backoffice::windows().find<backoffice::TFprov>(QStringLiteral("TFprov"));
    ASSERT_TRUE(file && file->isVisible());
    // The file opens with a supplier already shown, without any search.
    EXPECT_EQ(file->DBEdit7->text(), QStringLiteral("SERENISIMA"));
    file->close(); // with no purchase window open
    EXPECT_FALSE(file->isVisible());
}

} // namespace
