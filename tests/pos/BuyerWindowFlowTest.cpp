// The buyer window as F10 shows it on the real sale screen: where the cashier types, what the stored
// invoice and the customer's row end up holding.
#include "SaleScreenFixture.h"

#include "SaleFlow.h"
#include "invoice/TFAC_cli.h"
#include "invoice/TFormDNFH.h"

#include "db/Database.h"
#include "fiscal/VirtualOstrak.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

class BuyerWindowFlowTest : public SaleScreenFixture {
protected:
    void SetUp() override
    {
        SaleScreenFixture::SetUp();
        execSql(path, QStringLiteral("INSERT INTO ZONA (ID, ZONA) VALUES (3, 'NORTE')"));
        execSql(path, QStringLiteral("INSERT INTO CLIENTES (ID, NOMBRE, TIPODOC, DOCUMEN, DOM, RESPIVA, LISTA, IDZONA) "
                                     "VALUES (11, 'PEREZ JUAN', '1  CUIT', '20333444559', 'SAN MARTIN 100', "
                                     "'1  Resp. Inscripto', 1, 3)"));
    }
    invoice::TFAC_cli* buyerWindow() const { return pos::windows().TFAC_cli; }
    // F10 and the buyer window in front, its search run.
    void f10()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        ASSERT_TRUE(buyerWindow()->isVisible()) << messages().join('\n').toStdString();
        dialogs->shown.clear(); // no customer "CONSUMIDOR FINAL" in this shop
    }
    // Typed where the buyer window's focus is, as the cashier does.
    void type(const QString& text, Qt::Key end = Qt::Key_unknown) const
    {
        QTest::keyClicks(buyerWindow()->focusWidget(), text);
        if (end != Qt::Key_unknown)
            QTest::keyClick(buyerWindow()->focusWidget(), end);
    }
    // One article, then F9: the document closes and is stored.
    void sellAndClose()
    {
        focusSaleScreen();
        QTest::keyClicks(form->Ecod, QStringLiteral("1001"));
        QTest::keyClick(form->Ecod, Qt::Key_Return);
        QTest::keyClick(form->Ecod, Qt::Key_F9);
    }
};

// It opens at its own size, and each time with the focus in the search box, wherever the cashier left it.
TEST_F(BuyerWindowFlowTest, OpensAtItsSizeWithTheSearchFocused)
{
    startOn(2);
    f10();
    invoice::TFAC_cli* w = buyerWindow();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
        ASSERT_EQ(w->focusWidget(), w->buscar);
        type(QStringLiteral("20333"), Qt::Key_Return);
        EXPECT_EQ(w->Ednombre->text(), QStringLiteral("PEREZ JUAN"));
        EXPECT_EQ(w->id->text(), QStringLiteral("11"));
        w->EdCuit->setFocus();
        QApplication::processEvents();
        w->hide();
        w->show(); // as the next F10 shows it
        QApplication::processEvents();
    }
}

struct StoredCase {
    int kind;
    char button; // 'A', 'B' or the quote 'P'
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << "kind " << c.kind << " " << c.button; }

class BuyerStoredTest : public BuyerWindowFlowTest, public ::testing::WithParamInterface<StoredCase> {};

// The customer the window found is the stored sale's, with its zone.
TEST_P(BuyerStoredTest, TheSaleStoresTheCustomerFound)
{
    const StoredCase c = GetParam();
    startOn(c.kind);
    f10();
    invoice::TFAC_cli* w = buyerWindow();
    type(QStringLiteral("20333"), Qt::Key_Return);
    ASSERT_EQ(w->id->text(), QStringLiteral("11"));
    (c.button == 'A' ? w->BFacturaA : c.button == 'B' ? w->BFacturaB : w->BPresupuesto)->click();
    ASSERT_FALSE(w->isVisible()) << messages().join('\n').toStdString();
    EXPECT_EQ(form->LLetra->text(), QString(QLatin1Char(c.button)));
    sellAndClose(); // the quote's ticket goes to the printer folder, with its notice
    EXPECT_EQ(stored(QStringLiteral("SELECT IDCLI, ZONACLI, NCUPON, TOTAL FROM FACTURAS")),
        (QStringList{QStringLiteral("11"), QStringLiteral("3"), QString(QLatin1Char(c.button)), QStringLiteral("10")}))
        << messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Buttons, BuyerStoredTest,
    ::testing::Values(StoredCase{0, 'A'}, StoredCase{1, 'B'}, StoredCase{3, 'B'}, StoredCase{2, 'P'}),
    [](const ::testing::TestParamInfo<StoredCase>& i) {
        return "Kind" + std::to_string(i.param.kind) + std::string(1, i.param.button);
    });

// The customer belongs to the document the buyer window opened: a quote, a ticket or a delivery note
// opened after it without the window is stored with no customer, also after "CERRAR".
TEST_F(BuyerWindowFlowTest, ADocumentOpenedWithoutTheWindowIsNoCustomersAfterAnInvoice)
{
    storeValue(QStringLiteral("CHK_IMP_PRES_FISCAL"), QStringLiteral("True"));
    startOn(0);
    f10();
    invoice::TFAC_cli* w = buyerWindow();
    type(QStringLiteral("20333"), Qt::Key_Return);
    w->BFacturaB->click();
    sellAndClose();
    EXPECT_EQ(stored(QStringLiteral("SELECT IDCLI, ZONACLI FROM FACTURAS WHERE NCUPON = 'B'")),
        (QStringList{QStringLiteral("11"), QStringLiteral("3")}));

    struct Opening {
        const char* name;
        std::function<void()> open;
        const char* letter;
    };
    const std::vector<Opening> openings{
        {"Ctrl+P", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); }, "P"},
        {"Ctrl+F12", [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ControlModifier);
             pos::windows().TFormDNFH->BAbrir->click();
             pos::windows().TFormDNFH->BSalir->click();
         }, "R"},
        {"F10 CERRAR Ctrl+P", [this, w] {
             f10();
             type(QStringLiteral("20333"), Qt::Key_Return);
             w->BCerrar->click();
             focusSaleScreen();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
         }, "P"}};
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        focusSaleScreen();
        o.open();
        ASSERT_EQ(form->LLetra->text(), QLatin1String(o.letter)) << messages().join('\n').toStdString();
        sellAndClose();
        EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
        EXPECT_EQ(stored(QStringLiteral("SELECT IDCLI, ZONACLI FROM FACTURAS WHERE ID = (SELECT MAX(ID) FROM FACTURAS)")),
            (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    }
}

// A name longer than the sale keeps and a number with letters and signs: the window takes what is
// stored, so the printer, the sale and the customer's row hold the same buyer.
TEST_F(BuyerWindowFlowTest, TheBuyerTypedIsWhatIsPrintedAndStored)
{
    startOn(0);
    f10();
    invoice::TFAC_cli* w = buyerWindow();
    type(QStringLiteral("20333"), Qt::Key_Return);
    w->Ednombre->clear();
    w->Ednombre->setFocus();
    type(QStringLiteral("distribuidora del litoral sociedad anonima comercial e industrial y de servicios"));
    const QString nombre = QStringLiteral("DISTRIBUIDORA DEL LITORAL SOCI");
    EXPECT_EQ(w->Ednombre->text(), nombre);
    w->EdCuit->clear();
    w->EdCuit->setFocus();
    type(QStringLiteral("20abc-12/3 4.5"));
    const QString numero = QStringLiteral("20-12345");
    EXPECT_EQ(w->EdCuit->text(), numero);
    w->BFacturaB->click();
    ASSERT_FALSE(w->isVisible()) << messages().join('\n').toStdString();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_TRUE(printers->virtualOstrak().journal().sent().contains(
        QStringLiteral("EnviarDatosCliente(\"%1\", \"%2\", '2', 'C')").arg(nombre, numero)))
        << printers->virtualOstrak().journal().sent().join('\n').toStdString();
    sellAndClose();
    EXPECT_EQ(stored(QStringLiteral("SELECT COMPRADOR, CUIT FROM FACTURAS")), (QStringList{nombre, numero}));
    EXPECT_EQ(stored(QStringLiteral("SELECT NOMBRE, DOCUMEN FROM CLIENTES WHERE ID = 11")), (QStringList{nombre, numero}));
    // The number written back still finds the customer.
    f10();
    type(numero, Qt::Key_Return);
    EXPECT_EQ(w->id->text(), QStringLiteral("11"));
}

// Another till holds the customer's row: the invoice stays open with the typed buyer, the cashier reads
// why in Spanish, not the engine's text, and the sale stores that buyer.
TEST_F(BuyerWindowFlowTest, AWriteBackRefusedIsToldInSpanish)
{
    startOn(1);
    db::ConnectParams p;
    p.database = path;
    p.password = QStringLiteral("masterkey");
    auto other = db::Connection::attach(p);
    db::Transaction holding(*other, db::LockWait::Wait);
    db::Query(holding, QStringLiteral("UPDATE CLIENTES SET TEL = '555' WHERE ID = 11")).exec();

    f10();
    invoice::TFAC_cli* w = buyerWindow();
    type(QStringLiteral("20333"), Qt::Key_Return);
    w->Ednombre->setText(QStringLiteral("PEREZ JUAN CARLOS"));
    w->BFacturaA->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    const QString text = dialogs->shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("No se pudieron guardar los datos del comprador en el cliente 11")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("conflict"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(form->LLetra->text(), QStringLiteral("A"));
    holding.rollback();
    dialogs->shown.clear();
    sellAndClose();
    EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT IDCLI, COMPRADOR FROM FACTURAS")),
        (QStringList{QStringLiteral("11"), QStringLiteral("PEREZ JUAN CARLOS")}));
    EXPECT_EQ(stored(QStringLiteral("SELECT NOMBRE FROM CLIENTES WHERE ID = 11")), QStringList{QStringLiteral("PEREZ JUAN")});
}

} // namespace
