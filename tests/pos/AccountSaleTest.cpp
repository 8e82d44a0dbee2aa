// The current-account sale through the real windows: F11, the customer's document validated, Ins closing
// the document once and storing the sale with its lines and the balance, on each printer kind; the
// customer found by name in the search window; over-credit, unknown and empty sales refused with nothing
// written; Del through the cancel panel; the seller the manual-line window holds.
#include "TillFixture.h"
#include "TestSupport.h"

#include "SaleFlow.h"

#include "account/TFBUSCACLI.h"
#include "account/TFcc.h"
#include "manual/TFmanual.h"
#include "options/TillOptions.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "fiscal/VirtualOstrak.h"

#include <QtWidgets>
#include <QPrinter>
#include <QTest>

namespace {

class AccountSaleTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) VALUES (2, '2002', 'AZUCAR', 5.5, 21)"));
        // An account with 100 charged and 30 paid; ACTUAL as stored says nothing of the payment.
        execSql(path, QStringLiteral("INSERT INTO CLIENTES (ID, NOMBRE, DOCUMEN, RESPIVA, CREDITO_MAX, ACTUAL) "
                                     "VALUES (10, 'JUAN PEREZ', '20123456', 'CONSUMIDOR FINAL', 1000, 100)"));
        execSql(path, QStringLiteral("INSERT INTO FACTURAS_CC (ID, IDCLI, IDCA, TOTAL, NCUPON) VALUES (1, 10, 1, 100, 'CC')"));
        execSql(path, QStringLiteral("INSERT INTO PAGOS_CC (ID, IDFAC_CC, PAGO, COD_CLIENTE) VALUES (1, 1, 30, 10)"));
        execSql(path, QStringLiteral("INSERT INTO CLIENTES (ID, NOMBRE, DOCUMEN, CREDITO_MAX, ACTUAL) "
                                     "VALUES (11, 'ANA GOMEZ', '27999888', 100, 90)"));
    }
    void startTill() { TillFixture::startTill(&pdf); }
    // A ticket with YERBA and AZUCAR (15.50), then F11.
    account::TFcc* saleAndF11()
    {
        press(Qt::Key_F12);
        enter(form->Ecod, QStringLiteral("1001"));
        enter(form->Ecod, QStringLiteral("2002"));
        EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));
        form->Ecod->setFocus();
        press(Qt::Key_F11);
        account::TFcc* cc = pos::windows().Fcc;
        EXPECT_TRUE(cc->isVisible());
        EXPECT_FALSE(cc->BINS->isEnabled());
        return cc;
    }

    QPrinter pdf{QPrinter::HighResolution};
};

struct AccountCase {
    int kind;
    const char* close; // the printer's close; empty: nothing is printed on that kind
};

class AccountSalePerKind : public AccountSaleTest, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(AccountSalePerKind, ChargedToTheAccountClosedOnceAndStoredWithTheBalance)
{
    const AccountCase c = GetParam();
    useKind(c.kind);
    startTill();
    fiscal::VirtualDevice* device = testsupport::device(*printers, c.kind);
    const std::size_t mark = testsupport::journalMark(device);
    account::TFcc* cc = saleAndF11();
    ASSERT_NE(cc, nullptr);

    enter(cc->Enombre, QStringLiteral("20123456"));
    EXPECT_EQ(cc->Lnombre->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(cc->Lres->text(), QStringLiteral("CONSUMIDOR FINAL"));
    EXPECT_EQ(cc->CREMAX->text(), QStringLiteral("1000"));
    EXPECT_EQ(cc->DISPONIBLE->text(), QStringLiteral("900"));
    EXPECT_TRUE(cc->Enombre->text().isEmpty());
    ASSERT_TRUE(cc->BINS->isEnabled());
    QTest::keyClick(cc->Enombre, Qt::Key_Insert);
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(cc->isVisible());

    // The screen is ready for the next sale.
    EXPECT_EQ(form->saleState().Grid1.size(), 0u);
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("0"));
    EXPECT_FALSE(form->Chk_estado->isChecked());
    EXPECT_EQ(form->Ednombre->text(), QStringLiteral("CONSUMIDOR FINAL"));

    if (device) {
        const QStringList sent = testsupport::sentNamesSince(device, mark);
        if (*c.close) {
            EXPECT_EQ(sent.count(QLatin1String(c.close)), 1) << sent.join('\n').toStdString();
        }
        if (c.kind == 0 || c.kind == 3 || c.kind == 5) {
            // The mark goes to the printer before the one close.
            const QStringList calls = testsupport::sentSince(device, mark);
            const auto at = [&calls](const QString& text) {
                for (int i = 0; i < calls.size(); ++i)
                    if (calls[i].contains(text))
                        return i;
                return -1;
            };
            EXPECT_GE(at(QStringLiteral("A CUENTA CORRIENTE")), 0) << calls.join('\n').toStdString();
            EXPECT_LT(at(QStringLiteral("A CUENTA CORRIENTE")), at(QStringLiteral("CerrarDocumentoFiscal")));
            EXPECT_TRUE(device->paper().text().contains(QStringLiteral("A CUENTA CORRIENTE")))
                << device->paper().text().toStdString();
        }
        EXPECT_TRUE(device->paper().text().contains(QStringLiteral("YERBA")));
    }

    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_CC WHERE ID > 1 AND IDCLI = 10 AND IDCA = 1 "
                                   "AND NCUPON = 'CC' AND TOTAL = 15.5 AND CLIENTE = 'JUAN PEREZ' AND CUIT = '20123456' "
                                   "AND PENDIENTE = 1")),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE_CC D JOIN FACTURAS_CC F ON F.ID = D.IDFAC "
                                   "WHERE F.ID > 1")),
        2);
    // Sales 100 + 15.50 less the payment of 30.
    EXPECT_EQ(count(QStringLiteral("SELECT ACTUAL * 100 FROM CLIENTES WHERE ID = 10")), 8550);
    if (c.kind == 0) {
        EXPECT_EQ(count(QStringLiteral("SELECT NRO FROM FACTURAS_CC WHERE ID > 1")),
            printers->virtualOstrak().UltimoTicket());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AccountSalePerKind,
    ::testing::Values(AccountCase{0, "CerrarDocumentoFiscal"}, AccountCase{1, "CerrarTicket"}, AccountCase{2, ""},
        AccountCase{3, "CerrarDocumentoFiscal"}, AccountCase{4, "Bematech_FI_CierraCuponReducido"},
        AccountCase{5, "CerrarDocumentoFiscal"}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(AccountSaleTest, UnknownDocumentOverCreditAndEmptySaleWriteNothing)
{
    useKind(0);
    startTill();
    account::TFcc* cc = saleAndF11();
    ASSERT_NE(cc, nullptr);

    // A typed "%" matches nobody; the cashier is told and the search finds the customer by name.
    dialogs->dialogHandler = [](QDialog* d) {
        auto* search = qobject_cast<account::TFBUSCACLI*>(d);
        if (!search)
            return int(QDialog::Rejected);
        QTest::keyClicks(search->DBFinder1, QStringLiteral("ana"));
        QTest::keyClick(search->DBGrid1, Qt::Key_Return);
        return search->result();
    };
    enter(cc->Enombre, QStringLiteral("%"));
    EXPECT_EQ(messages(), QStringList{account::AccountSale::unknownText()});
    EXPECT_EQ(cc->Lnombre->text(), QStringLiteral("ANA GOMEZ"));
    EXPECT_EQ(cc->DISPONIBLE->text(), QStringLiteral("10"));
    EXPECT_FALSE(cc->BINS->isEnabled()); // 15.50 is not below 10
    dialogs->shown.clear();

    // Valid when checked; by Insert the office has charged the account up to its limit.
    enter(cc->Enombre, QStringLiteral("20123456"));
    ASSERT_TRUE(cc->BINS->isEnabled());
    execSql(path, QStringLiteral("UPDATE CLIENTES SET ACTUAL = 990 WHERE ID = 10"));
    const std::size_t mark = testsupport::journalMark(&printers->virtualOstrak());
    cc->BINS->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, account::AccountSale::overCreditText(15.5, 10));
    EXPECT_FALSE(testsupport::sentNamesSince(&printers->virtualOstrak(), mark).contains(QStringLiteral("CerrarDocumentoFiscal")));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));
    dialogs->shown.clear();

    // Del: the cancel panel as F6 shows it; the sale stays until it is cancelled.
    QTest::keyClick(cc->Enombre, Qt::Key_Delete);
    EXPECT_FALSE(cc->isVisible());
    EXPECT_TRUE(form->Panel3->isVisible());
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));

    // An empty sale on account: told, nothing printed.
    form->saleFlow().runStep([this] { form->saleState().emptyGrids(); form->saleState().setTotal(0); });
    execSql(path, QStringLiteral("UPDATE CLIENTES SET ACTUAL = 0 WHERE ID = 10"));
    form->saleFlow().accountSale();
    enter(cc->Enombre, QStringLiteral("20123456"));
    ASSERT_TRUE(cc->BINS->isEnabled());
    cc->BINS->click();
    EXPECT_EQ(messages(), QStringList{account::AccountSale::emptyText()});
    EXPECT_FALSE(testsupport::sentNamesSince(&printers->virtualOstrak(), mark).contains(QStringLiteral("CerrarDocumentoFiscal")));

    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_CC")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE_CC")), 0);
}

// The seller the manual-line window holds (the login fills it) is the one the account sale carries, as
// the screen's own sales do; once it is stored, the next sale is the cashier's on no talon.
TEST_F(AccountSaleTest, TheSellerComesFromTheManualLineWindow)
{
    useKind(0);
    startTill();
    manual::TFmanual* m = pos::windows().Fmanual;
    m->ECOV->setText(QStringLiteral("77"));
    m->ETALON->setText(QStringLiteral("18"));
    ASSERT_NE(pos::tillOptions().text(QStringLiteral("Textp2")), QStringLiteral("77"));
    account::TFcc* cc = saleAndF11();
    ASSERT_NE(cc, nullptr);
    enter(cc->Enombre, QStringLiteral("20123456"));
    cc->BINS->click();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_EQ(m->ECOV->text(), pos::tillOptions().text(QStringLiteral("Textp2")));
    EXPECT_EQ(m->ETALON->text(), QStringLiteral("0"));
    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_CC WHERE ID > 1 AND VENDEDOR = '77'")), 1);
}

// A sale whose storing failed after the printer closed it stays on screen; Insert stores it again
// without closing the document a second time.
TEST_F(AccountSaleTest, AFailedStoreIsStoredAgainByInsertWithoutASecondClose)
{
    useKind(0);
    execSql(path, QStringLiteral("CREATE EXCEPTION LINEA_RECHAZADA 'linea rechazada'"));
    execSql(path, QStringLiteral("CREATE TRIGGER DETALLE_CC_FALLA FOR DETALLE_CC ACTIVE BEFORE INSERT POSITION 10 AS "
                                 "BEGIN IF (NEW.ARTZIP = 'AZUCAR') THEN EXCEPTION LINEA_RECHAZADA; END"));
    startTill();
    account::TFcc* cc = saleAndF11();
    ASSERT_NE(cc, nullptr);
    enter(cc->Enombre, QStringLiteral("20123456"));
    cc->BINS->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("linea rechazada"))) << messages().join('\n').toStdString();
    EXPECT_TRUE(cc->isVisible());
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("15.50"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_CC")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ACTUAL FROM CLIENTES WHERE ID = 10")), 100);

    execSql(path, QStringLiteral("DROP TRIGGER DETALLE_CC_FALLA"));
    dialogs->shown.clear();
    cc->BINS->click();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(cc->isVisible());
    EXPECT_EQ(printers->virtualOstrak().journal().names().count(QStringLiteral("CerrarDocumentoFiscal")), 1);
    form->DB.disconnect();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DETALLE_CC")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT ACTUAL * 100 FROM CLIENTES WHERE ID = 10")), 8550);
}

} // namespace
