// "Nuevo producto": TCargaRap from the card and its twin TFnuevoart, one class.

#include "ArticleToolsFixture.h"
#include "TCargaRap.h"
#include "TForm2.h"
#include "data/TableDataset.h"

#include <QPushButton>

namespace {

using backoffice::TCargaRap;

// Opens the quick-load window the way a user reaches it from the card, then works it by keys and
// buttons. Saved articles are read back from another connection, so a row found there has been
// committed.
class QuickLoadWindowTest : public ArticleToolsFixture {
protected:
    void SetUp() override
    {
        ArticleToolsFixture::SetUp();
        w = window<TCargaRap>("TCargaRap");
        ASSERT_TRUE(w);
        startup->mainWindow()->button(QStringLiteral("&Tablas del sistema"), QStringLiteral("&Artículos"))->click();
        // The card is put into editing first, so that the first test can check that opening the
        // quick load ends the edit and hides the card.
        card->command(QStringLiteral("&Modificar"))->trigger();
        command("Carga Rápida");
        // Several tests check which box has the focus, and hasFocus() is true only inside the
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Replaces the text by key presses, so the box reports edits as it does for a user; setText
    // would not emit textEdited. An empty text just leaves the box cleared.
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // The order is code, description, cost, tax, margin, price, quantity, and the expected lists
    // below follow it.
    QStringList boxes() const
    {
        return {w->EdCodigo->text(), w->EdDescripcion->text(), w->EdCosto->text(), w->EdIva->text(),
                w->EdMargen->text(), w->EdPrecio->text(), w->EdCantidad->text()};
    }

    TCargaRap* w = nullptr;
};

TEST_F(QuickLoadWindowTest, VerifyTellsARegisteredCodeFromANewOneAndCountsEmptyCodesForAnEmptyOne)
{
    EXPECT_FALSE(card->isVisible());
    // The edit started in SetUp is over: the card's table is back to browsing.
    EXPECT_EQ(card->IBArticulos->state(), data::DatasetState::Browse);
    EXPECT_EQ(boxes(), (QStringList{"", "", "", "21.00", "0", "0.00", ""}));
    EXPECT_TRUE(w->EdMargen->isEnabled());

    db::ConnectParams p;
    p.database = dbPath;
    auto other = db::Connection::attach(p);
    // An article with an empty code makes the empty string itself a registered code, which the
    // third case relies on.
    testsupport::run(*other, QStringLiteral("insert into ARTICULOS (ID, CODFAB, ARTICULO) values (9, '', 'SIN CODIGO')"));
    struct Case {
        const char* code;
        const char* message;
        QLineEdit* focus;
        const char* left;
    };
    const Case cases[] = {
        {"7790020", "El código ingresado ya se encuentra registado en su base de datos.\rNo se puede cargar el código de este producto!",
         w->EdCodigo, ""},
        {"123", "El código: 123 NO se encuentra registado en su base de datos.", w->EdDescripcion, "123"},
        {"", "El código ingresado ya se encuentra registado en su base de datos.\rNo se puede cargar el código de este producto!",
         w->EdCodigo, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        type(w->EdCodigo, QString::fromLatin1(c.code));
        // Enter in the code box runs the check. A registered code is cleared and the focus stays
        // there; a new one is kept and the focus moves on to the description.
        QTest::keyClick(w->EdCodigo, Qt::Key_Return);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.message));
        EXPECT_TRUE(c.focus->hasFocus());
        EXPECT_EQ(w->EdCodigo->text(), QString::fromLatin1(c.left));
    }
    // With that article gone the same empty entry counts as new. The message then shows two
    // spaces, one on either side of the missing code.
    testsupport::run(*other, QStringLiteral("delete from ARTICULOS where ID = 9"));
    type(w->EdCodigo, {});
    // The button gives the same check as Enter.
    w->BtnVerificar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("El código:  NO se encuentra registado en su base de datos."));
}

TEST_F(QuickLoadWindowTest, TheMarginSetsThePriceFromTheCostAndAMarginOfZeroKeepsThePriceTyped)
{
    type(w->EdCosto, QStringLiteral("80"));
    type(w->EdMargen, QStringLiteral("25"));
    // 80 plus 25 percent is 100.00. The 21.00 standing in EdIva takes no part in it.
    EXPECT_EQ(w->EdPrecio->text(), QStringLiteral("100.00"));
    type(w->EdPrecio, QStringLiteral("99.50"));
    // The old margin is deleted before the zero is typed, so this also covers the moment when the
    // box is empty: neither state touches the price.
    type(w->EdMargen, QStringLiteral("0"));
    EXPECT_EQ(w->EdPrecio->text(), QStringLiteral("99.50"));
    EXPECT_TRUE(messages().isEmpty());
    type(w->EdMargen, QStringLiteral("x"));
    // Exactly one message, for the x: emptying the box on the way to it raised none.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("Margen de ganancia")));
    EXPECT_EQ(w->EdPrecio->text(), QStringLiteral("99.50"));
}

TEST_F(QuickLoadWindowTest, EnterInThePriceSavesTheArticleCommittedWithItsShortDescriptionCut)
{
    const QString description = QStringLiteral("GALLETITAS DE AGUA CON SALVADO X 200 GRAMOS"); // 43 characters
    type(w->EdCodigo, QStringLiteral("7791234"));
    // Typed in lower case and expected in capitals in the table.
    type(w->EdDescripcion, description.toLower());
    // A decimal comma is accepted here, and the cost is stored as 10.5.
    type(w->EdCosto, QStringLiteral("10,5"));
    type(w->EdMargen, QStringLiteral("20"));
    type(w->EdCantidad, QStringLiteral("6"));
    // The price comes after the margin because a change of margin would overwrite it. Here both
    // agree: 10.5 plus 20 percent is 12.60.
    type(w->EdPrecio, QStringLiteral("12.60"));
    QTest::keyClick(w->EdPrecio, Qt::Key_Return);

    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    const QString row = QStringLiteral("select %1 from ARTICULOS where CODFAB = '7791234'");
    // The fixture holds three articles, so the new one takes ID 4.
    EXPECT_EQ(otherScalar(row.arg(QStringLiteral("ID"))).toInt(), 4);
    EXPECT_EQ(otherScalar(row.arg(QStringLiteral("ARTICULO"))).toString(), description);
    // The first 30 of the 43 characters end exactly after SALVADO, while ARTICULO keeps the whole
    // text.
    EXPECT_EQ(otherScalar(row.arg(QStringLiteral("ARTZIP"))).toString(), description.left(30));
    EXPECT_EQ(otherScalar(row.arg(QStringLiteral("BARCODE"))).toString(), QStringLiteral("7791234"));
    EXPECT_EQ(otherScalar(row.arg(QStringLiteral("VERIFICADO"))).toString(), QStringLiteral("NO"));
    EXPECT_EQ(otherScalar(row.arg(QStringLiteral("CODPROV"))).toInt(), 8);
    EXPECT_DOUBLE_EQ(otherScalar(row.arg(QStringLiteral("COSTO"))).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(otherScalar(row.arg(QStringLiteral("PIVA"))).toDouble(), 21);
    EXPECT_DOUBLE_EQ(otherScalar(row.arg(QStringLiteral("MARGEN"))).toDouble(), 20);
    EXPECT_DOUBLE_EQ(otherScalar(row.arg(QStringLiteral("PRUN"))).toDouble(), 12.6);
    EXPECT_DOUBLE_EQ(otherScalar(row.arg(QStringLiteral("STOCK"))).toDouble(), 6);
    // The boxes are ready for the next article, but not as at opening: cost and price now read 0
    // and the quantity 1, where the window first showed an empty cost, 0.00 and an empty quantity.
    EXPECT_EQ(boxes(), (QStringList{"", "", "0", "21.00", "0", "0", "1"}));
    EXPECT_TRUE(w->EdCodigo->hasFocus());
    // The shared tables are open again after the hard commit.
    EXPECT_TRUE(dm().QArt->active());
    EXPECT_EQ(dm().QArt->recordCount(), 4);
}

// Each case has a single thing wrong, a cost that is no number or a code already in use, so the
// message can be traced to it.
TEST_F(QuickLoadWindowTest, ARefusedSaveKeepsWhatWasTypedAndStoresNothing)
{
    struct Case {
        const char* code;
        const char* cost;
        const char* message;
    };
    const Case cases[] = {
        {"7791234", "diez", "Costo"},
        {"7790300", "10", "El código ingresado ya se encuentra registado"}, // never verified
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        dialogs->shown.clear();
        type(w->EdCodigo, QString::fromLatin1(c.code));
        type(w->EdDescripcion, QStringLiteral("YERBA"));
        type(w->EdCosto, QString::fromLatin1(c.cost));
        type(w->EdCantidad, QStringLiteral("2"));
        // Taken after the typing and before the save, so it includes what the window worked out
        // itself, such as the price.
        const QStringList typed = boxes();
        // Saving checks the code on its own; the second case gets here without Enter in the code
        // box or a click on BtnVerificar.
        w->BtnGuardar->click();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains(QString::fromUtf8(c.message))) << messages()[0].toStdString();
        EXPECT_EQ(boxes(), typed);
        EXPECT_EQ(stored(QStringLiteral("select count(*) from ARTICULOS")).toInt(), 3);
    }
}

class DepositQuickLoadTest : public ArticleToolsFixture {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the user is in place before
    // the login takes place.
    DepositQuickLoadTest() { login = {QStringLiteral("DEPO"), QStringLiteral("777")}; }
};

TEST_F(DepositQuickLoadTest, TheNewArticleWindowOffersNoMarginOrPriceAndStoresNone)
{
    auto* w = window<TCargaRap>("TFnuevoart");
    ASSERT_TRUE(w);
    // Both names lead to the same class but to separate windows, so what is typed in one does not
    // appear in the other.
    EXPECT_NE(w, window<TCargaRap>("TCargaRap"));
    backoffice::showNewArticleWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nuevo producto"));
    // For this login margin and price are closed while the cost stays open.
    EXPECT_FALSE(w->EdMargen->isEnabled());
    EXPECT_FALSE(w->EdPrecio->isEnabled());
    EXPECT_TRUE(w->EdCosto->isEnabled());
    w->EdCodigo->setText(QStringLiteral("7795555"));
    w->EdDescripcion->setText(QStringLiteral("FIDEOS"));
    w->EdCosto->setText(QStringLiteral("3"));
    w->EdCantidad->setText(QStringLiteral("12"));
    w->BtnGuardar->click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    // One count checks the whole row: margin and price are null, not zero, and the quantity typed
    // lands in CANT_INI. It is read from another connection, so the save was committed.
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from ARTICULOS where CODFAB = '7795555' and PRUN is null "
                                         "and MARGEN is null and CANT_INI = 12")).toInt(), 1);
}

} // namespace
