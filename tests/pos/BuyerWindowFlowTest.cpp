// The buyer window as F10 shows it on the real sale screen: where the cashier types, what the stored
// invoice and the customer's row end up holding.
#include "TillFixture.h"
#include "TestSupport.h"

#include "SaleFlow.h"
#include "invoice/TFAC_cli.h"

#include "db/Database.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/EpsonObject.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class BuyerWindowFlowTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        execSql(path, QStringLiteral("INSERT INTO ZONA (ID, ZONA) VALUES (3, 'NORTE')"));
        execSql(path, QStringLiteral("INSERT INTO CLIENTES (ID, NOMBRE, TIPODOC, DOCUMEN, DOM, RESPIVA, LISTA, IDZONA) "
                                     "VALUES (11, 'PEREZ JUAN', '1  CUIT', '20333444559', 'SAN MARTIN 100', "
                                     "'1  Resp. Inscripto', 1, 3)"));
    }
    void TearDown() override
    {
        TillFixture::TearDown();
        printers::ImpresoraEpson().release();
    }

    // That printer kind in use (kind 2: the plain printer); the till started on it.
    void startOn(int kind)
    {
        useKind(kind);
        form = start();
        ASSERT_FALSE(form->ended()) << messages().join('\n').toStdString();
        // F10 shows the window as the program does, not modal: the test goes on typing into it.
        dialogs->dialogHandler = [](QDialog* d) {
            d->show();
            d->activateWindow();
            return int(QDialog::Accepted);
        };
        focusSaleScreen();
    }
    void focusSaleScreen()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->Ecod->setFocus();
        QApplication::processEvents();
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
    QStringList stored(const QString& sql)
    {
        db::ConnectParams p;
        p.database = path;
        p.password = QStringLiteral("masterkey");
        auto c = db::Connection::attach(p);
        db::Transaction t(*c, db::LockWait::Wait);
        db::Query q(t, sql);
        q.exec();
        QStringList out;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                out << q.value(i).toString();
        return out;
    }
    QStringList messages() const { return testsupport::messages(*dialogs); }

    QString path;
    pos::TForm1* form = nullptr;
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
