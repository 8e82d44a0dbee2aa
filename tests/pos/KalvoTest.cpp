// The VIP card on a running till: Ctrl+F1 with the sale's total, the card found, the purchase's points
// credited once per showing, returned bottles as a voucher on the sale, the prizes; on every printer kind.
#include "TillFixture.h"
#include "TestSupport.h"

#include "SaleFlow.h"

#include "vip/TFCanje.h"
#include "vip/TF_Kalvo.h"

#include "fiscal/VirtualOstrak.h"
#include "options/TillOptions.h"
#include "printers/PrinterKind.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class KalvoTest : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        path = saleDatabase();
        storeValue(QStringLiteral("Checkedajuste"), QStringLiteral("False"));
        storeValue(QStringLiteral("Checkedborrarpantalla"), QStringLiteral("False"));
        execSql(path, QStringLiteral("INSERT INTO ARTICULOS (ID, CODFAB, ARTICULO, PRUN, PIVA) VALUES (3, 'ENVASE', 'ENVASE', 0.5, 21)"));
        execSql(path, QStringLiteral("INSERT INTO CLIENTES (ID, NOMBRE, DOCUMEN) VALUES (5, 'ANA PAZ', '30111222')"));
        execSql(path, QStringLiteral("INSERT INTO CLIENTES (ID, NOMBRE, DOCUMEN) VALUES (6, 'LUIS SOSA', '28999000')"));
        execSql(path, QStringLiteral("INSERT INTO PUNTOS VALUES (0, 5, 100, 0, 5)"));
        execSql(path, QStringLiteral("INSERT INTO PREMIOS_KALVO (IDP, PUNTOS, PREMIO) VALUES (1, 120, 'TERMO')"));
    }

    void startTill() { TillFixture::startTill(&pdf); }
    // A ticket with one YERBA at 10.00, then Ctrl+F1.
    vip::TF_Kalvo* saleWithCard()
    {
        form->Ecod->setFocus();
        QTest::keyClick(form->Ecod, Qt::Key_F12);
        EXPECT_TRUE(form->Chk_estado->isChecked()) << messages().toStdString();
        QTest::keyClicks(form->Ecod, QStringLiteral("1001"));
        QTest::keyClick(form->Ecod, Qt::Key_Return);
        EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));
        EXPECT_TRUE(form->BTN_Kalvo->isEnabled());
        return openCard();
    }
    vip::TF_Kalvo* openCard()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_F1, Qt::ControlModifier);
        vip::TF_Kalvo* w = pos::windows().F_Kalvo;
        EXPECT_TRUE(w->isVisible());
        // The key's release went back to the sale screen: the cashier's next keys are for the card.
        QApplication::processEvents();
        EXPECT_TRUE(keepActive(w));
        return w;
    }
    static void typeEnter(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // A key the window's shortcuts take, sent while that window is the active one.
    static void key(QWidget* window, int k)
    {
        if (!window->isActiveWindow()) {
            EXPECT_TRUE(keepActive(window));
        }
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key(k));
    }
    // The card's points and bottles as another connection sees them; "-" without a row.
    QString card(int idcli)
    {
        const qint64 p = number(path, QStringLiteral("select PUNTOS_POR_COMPRA from PUNTOS where IDCLI = %1").arg(idcli));
        const qint64 e = number(path, QStringLiteral("select ENVASES from PUNTOS where IDCLI = %1").arg(idcli));
        return p < 0 && e < 0 ? QStringLiteral("-") : QStringLiteral("%1/%2").arg(p).arg(e);
    }
    QString messages() const { return testsupport::messages(*dialogs).join('\n'); }

    QPrinter pdf{QPrinter::HighResolution};
};

class KalvoPerKind : public KalvoTest, public ::testing::WithParamInterface<int> {};

TEST_P(KalvoPerKind, ACardEarnsThePurchasesPointsOnceAndReturnsBottlesAsAVoucher)
{
    useKind(GetParam());
    startTill();
    vip::TF_Kalvo* w = saleWithCard();
    EXPECT_EQ(w->Emonto->text(), QStringLiteral("10.00"));
    EXPECT_EQ(w->Epuntos->text(), QStringLiteral("50")); // 10.00 / 0.2, no lookup and no message
    EXPECT_TRUE(dialogs->shown.empty()) << messages().toStdString();

    typeEnter(w->Ecod, QStringLiteral("30111222"));
    EXPECT_EQ(w->DBNombre->text(), QStringLiteral("ANA PAZ"));
    EXPECT_EQ(w->DBPuntos->text(), QStringLiteral("100"));
    ASSERT_TRUE(w->Benvases->isEnabled());

    // Two bottles back: the voucher on the sale, the bottles and the purchase's points on the card.
    typeEnter(w->ENV, QStringLiteral("2"));
    EXPECT_EQ(messages(), QStringLiteral("Los envases se han agregado/descontado en la cuenta del cliente"));
    EXPECT_EQ(card(5), QStringLiteral("150/3"));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("9.00"));
    EXPECT_EQ(w->DBPuntos->text(), QStringLiteral("150"));
    // The points went with the bottles: F2 credits nothing more in this showing.
    EXPECT_FALSE(w->GuardarP->isEnabled());
    key(w, Qt::Key_F2);
    EXPECT_EQ(card(5), QStringLiteral("150/3"));

    key(w, Qt::Key_F4);
    EXPECT_FALSE(w->isVisible());
    form->activateWindow();
    form->Ecod->setFocus();
    QTest::keyClick(form->Ecod, Qt::Key_F9);
    EXPECT_FALSE(form->Chk_estado->isChecked()) << messages().toStdString();
    EXPECT_EQ(dialogs->shown.size(), 1u) << messages().toStdString();
    if (fiscal::VirtualDevice* d = printers::isOstrakKind(GetParam()) ? testsupport::device(*printers, GetParam()) : nullptr) {
        EXPECT_TRUE(d->journal().lines().join('\n').contains(QStringLiteral("VALE ENVASES")))
            << d->journal().lines().join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KalvoPerKind, ::testing::Range(0, 6));

TEST_F(KalvoTest, PointsAreCreditedOncePerShowingAndThePrizesExchangeOnlyBelowTheBalance)
{
    useKind(0);
    startTill();
    vip::TF_Kalvo* w = saleWithCard();
    typeEnter(w->Ecod, QStringLiteral("28999000")); // no PUNTOS row yet, no bottles to return
    EXPECT_FALSE(w->Benvases->isEnabled());
    typeEnter(w->ENV, QStringLiteral("3"));
    EXPECT_EQ(card(6), QStringLiteral("-"));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));

    key(w, Qt::Key_F2);
    key(w, Qt::Key_F2);
    EXPECT_EQ(card(6), QStringLiteral("50/0"));
    EXPECT_EQ(messages(), QStringLiteral("Los PUNTOS se han agregado a la Tarjeta del cliente"));
    // Shown again for the next purchase: one more confirmation.
    w->close();
    w = openCard();
    EXPECT_EQ(w->Epuntos->text(), QStringLiteral("50"));
    key(w, Qt::Key_F2); // the card found last is still current
    EXPECT_EQ(card(6), QStringLiteral("100/0"));

    // 100 points at 0.2 are worth 5.0; the prize of 120 is refused, the money option exchanges nothing.
    key(w, Qt::Key_F5);
    EXPECT_FALSE(w->isVisible());
    vip::TFCanje* c = pos::windows().FCanje;
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->Lpesos->text(), QStringLiteral("5.0"));
    ASSERT_TRUE(c->Btn_pide_premio->isEnabled());
    dialogs->shown.clear();
    c->Btn_pide_premio->click();
    EXPECT_EQ(messages(), QStringLiteral("El premio seleccionado requiere mas puntos!!"));
    dialogs->shown.clear();
    c->Opcion0->click();
    EXPECT_TRUE(c->Lpesos->isVisible());
    EXPECT_FALSE(c->ImgPremio->isVisible());
    c->Btn_pide_premio->click();
    EXPECT_EQ(messages(), QStringLiteral("Función no implementada!!!"));
    EXPECT_EQ(card(6), QStringLiteral("100/0"));

    execSql(path, QStringLiteral("UPDATE PREMIOS_KALVO SET PUNTOS = 99"));
    c->BTN_cerrar->click();
    w = openCard();
    key(w, Qt::Key_F5);
    c->Opcion1->click();
    dialogs->shown.clear();
    c->Btn_pide_premio->click();
    EXPECT_EQ(messages(), QStringLiteral("PUNTOS Canjeados correctamente!"));
    EXPECT_EQ(card(6), QStringLiteral("1/0"));
}

TEST_F(KalvoTest, AnUnknownCardOrATextThatIsNoNumberChangesNothing)
{
    useKind(0);
    startTill();
    vip::TF_Kalvo* w = saleWithCard();
    typeEnter(w->Ecod, QStringLiteral("99999"));
    EXPECT_EQ(messages(), QStringLiteral("No existe el cliente ingresado"));
    dialogs->shown.clear();
    key(w, Qt::Key_F2);
    key(w, Qt::Key_F5);
    EXPECT_EQ(dialogs->shown.size(), 2u) << messages().toStdString();
    EXPECT_TRUE(w->isVisible());

    typeEnter(w->Ecod, QStringLiteral("30111222"));
    dialogs->shown.clear();
    w->Emonto->setText(QStringLiteral("diez"));
    EXPECT_EQ(w->Epuntos->text(), QStringLiteral("0"));
    key(w, Qt::Key_F2);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("no es un número")));
    dialogs->shown.clear();
    typeEnter(w->ENV, QStringLiteral("dos"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("no es un número")));
    EXPECT_EQ(card(5), QStringLiteral("100/5"));
    EXPECT_EQ(form->LabTOTAL->text(), QStringLiteral("10.00"));

    // A point value not above 0 is never divided by.
    pos::tillOptions().setValue(QStringLiteral("Valor_puntos"), 0.0);
    dialogs->shown.clear();
    w->Emonto->setText(QStringLiteral("10"));
    EXPECT_EQ(w->Epuntos->text(), QStringLiteral("0"));
    EXPECT_EQ(dialogs->shown.size(), 1u) << messages().toStdString();
}

} // namespace
