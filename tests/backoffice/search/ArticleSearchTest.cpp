// "BUSCAR ARTICULOS. Avanzado " driven by keys: the three searches, the re-order mark counted in the
// database, the marked rows' colours, the photo, and the article handed on with Enter.

#include "PrintTo.h"
#include "BackofficeFixture.h"

#include "ArticleSearchQuery.h"
#include "ChosenArticle.h"
#include "TFsinfinder1.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/PictureBox.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using backoffice::SearchBox;
using backoffice::TFsinfinder1;

// Keeps the hand-over as one flat list, short description first and code second for each article.
// Comparing the whole list checks the order of the two values and also that no article was handed
// on twice.
struct Receiver : backoffice::ChosenArticle {
    void articleChosen(const QString& artzip, const QString& codfab) override { got << artzip << codfab; }
    QStringList got;
};

// Each test starts with seven committed articles, a logged-in administrator and the search window
// active on screen. The window is fetched from the registry, so w only points at it. searchFor()
// drives a search by keys, and ids() reads back the rows it produced.
class ArticleSearchTest : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        // A single plain colour lets one pixel of the shown picture prove that this image arrived.
        // PNG is lossless, so that pixel can be compared with exact red.
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        // The rows go in over a connection of their own, which is closed before start(), so the
        // program finds them committed at its first read.
        db::ConnectParams p;
        p.database = dbPath;
        auto conn = db::Connection::attach(p);
        // The rows are picked for their edge cases. Article 1 has a stock of 5 + 2 - 1 = 6, and
        // article 2 has no price. Articles 4 and 5 carry the SQL wildcards "%" and "_" in their
        // codes, while 7 ("501") is what "50%" or "5_" would also match if read as patterns.
        // Article 5 has no category, and 6 has neither code nor short description.
        for (const char* sql : {
                 "insert into ARTICULOS (ID, CODFAB, ARTZIP, ARTICULO, RUBRO, PRUN, CANT_INI, CANTC, CANTV) "
                 "values (1, '100', 'AGUA MINERAL', 'AGUA MINERAL 1L', 'BEBIDAS', 10, 5, 2, 1)",
                 "insert into ARTICULOS (ID, CODFAB, ARTZIP, ARTICULO, RUBRO) values (2, '1000', 'AGUA TONICA', 'AGUA TONICA', 'BEBIDAS')",
                 "insert into ARTICULOS (ID, CODFAB, ARTZIP, ARTICULO, RUBRO, PRUN) values (3, '200', 'D''ANGELO', 'D''ANGELO FIDEOS', 'ALMACEN', 3)",
                 "insert into ARTICULOS (ID, CODFAB, ARTZIP, ARTICULO, RUBRO, PRUN) values (4, '50%', '50% OFF', '50% OFF', 'PROMO', 1)",
                 "insert into ARTICULOS (ID, CODFAB, ARTZIP, ARTICULO, PRUN) values (5, '5_1', '5_1 PACK', '5_1 PACK', 1)",
                 "insert into ARTICULOS (ID, ARTICULO, RUBRO, PRUN) values (6, 'SIN CODIGO', 'BEBIDAS', 1)",
                 "insert into ARTICULOS (ID, CODFAB, ARTZIP, ARTICULO, RUBRO, PRUN, PEDIR) values (7, '501', '501 PACK', '501 PACK', 'PROMO', 1, 'S')"})
            conn->executeImmediate(QString::fromLatin1(sql));
        db::Transaction tr(*conn, db::LockWait::Wait);
        // The picture is bound as a parameter because raw PNG bytes cannot be written inside the
        // SQL text.
        db::Query q(tr, QStringLiteral("update ARTICULOS set IMAGEN = :I where ID = 1"));
        q.setParam(QStringLiteral("I"), png);
        q.exec();
        tr.commit();
        conn->detach();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        // The login needed its own dialog handling. Dropping it and the dialogs recorded so far
        // lets the tests count from zero.
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        w = backoffice::windows().find<TFsinfinder1>(QStringLiteral("TFsinfinder1"));
        ASSERT_TRUE(w);
        w->setReceiver(&receiver);
        w->show();
        // Activation is granted by the window system some time after the request, so it is asked
        // for up to 40 times, 25 ms apart, about one second in all. Without an active window
        // QApplication::focusWidget() is null and the focus checks would fail.
        for (int i = 0; i < 40 && !w->isActiveWindow(); ++i) {
            w->activateWindow();
            QTest::qWait(25);
        }
        ASSERT_TRUE(w->isActiveWindow());
    }

    QLineEdit* box(SearchBox b) const
    {
        return b == SearchBox::Code ? w->EdCodigo : b == SearchBox::Category ? w->EdRubro : w->EdArticulo;
    }
    // The box is emptied first, since text left in it would become part of the prefix. The
    // characters and Enter are then sent as key events, so the window's own key handling runs. An
    // empty text sends Enter alone.
    void searchFor(SearchBox b, const QString& text)
    {
        QLineEdit* edit = box(b);
        edit->setFocus();
        edit->setText(QString());
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QList<qint64> ids() const
    {
        QList<qint64> out;
        for (int r = 0; r < w->QBuscar->recordCount(); ++r)
            out << w->QBuscar->valueAt(r, QStringLiteral("ID")).toLongLong();
        return out;
    }
    // Reads inside the program's own transaction, so changes it has not committed yet are seen.
    // otherScalar() gives the view from outside. With no row the result is an invalid QVariant,
    // which toInt() turns into 0.
    QVariant own(const QString& sql)
    {
        db::Query q(dm().session().transaction(), sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    TFsinfinder1* w = nullptr;
    Receiver receiver;
};

struct SearchCase {
    SearchBox box;
    const char* typed;
    QList<qint64> ids; // in the order shown
};

TEST_F(ArticleSearchTest, EachBoxFindsItsPrefixLiterallyAndIsEmptiedAfterwards)
{
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(QApplication::focusWidget(), w->EdArticulo) << "the description box takes the focus";
    // An empty prefix still leaves out rows with nothing in the searched column: article 6 is
    // missing from the description and code lists but present under its category. "5%" finds
    // nothing, although three codes start with 5, because none has "%" as its second character.
    const std::vector<SearchCase> cases = {
        {SearchBox::Description, "agua", {1, 2}},           // typed in lower case, ordered by ARTICULO
        {SearchBox::Description, "", {4, 7, 5, 1, 2, 3}},  // every article with a short description
        {SearchBox::Description, "d'an", {3}},
        {SearchBox::Description, "50%", {4}},               // not 501
        {SearchBox::Description, "5_", {5}},                // not 501
        {SearchBox::Code, "100", {1, 2}},                   // by CODFAB
        {SearchBox::Code, "", {1, 2, 3, 4, 7, 5}},          // no article without a code
        {SearchBox::Code, "5%", {}},
        {SearchBox::Category, "PRO", {4, 7}},
        {SearchBox::Category, "", {3, 1, 2, 6, 4, 7}},      // no article without a category
    };
    for (const SearchCase& c : cases) {
        // Cleared for each case, so that a "not found" message from an earlier search cannot count
        // for this one.
        dialogs->shown.clear();
        searchFor(c.box, QString::fromLatin1(c.typed));
        QList<qint64> shown = ids();
        QList<qint64> expected = c.ids;
        if (c.box == SearchBox::Category) { // rows of one category come in no set order
            std::sort(shown.begin(), shown.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(shown, expected) << c.typed;
        EXPECT_TRUE(box(c.box)->text().isEmpty() && w->EdArticulo->text().isEmpty()) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1) << c.typed;
        const bool none = c.ids.isEmpty();
        // Comparing the two booleans checks both directions: the message must come when nothing is
        // found and must stay away when something is.
        EXPECT_EQ(dialogs->lastText() == QStringLiteral("No existe el artículo"), none) << c.typed;
    }
    w->EdRubro->setFocus();
    QTest::keyClicks(w->EdRubro, QStringLiteral("beb"));
    EXPECT_EQ(w->EdRubro->text(), QStringLiteral("BEB")) << "upper case as typed";
    w->EdCodigo->setFocus();
    EXPECT_TRUE(w->EdRubro->text().isEmpty()) << "leaving the category box empties it";
}

TEST_F(ArticleSearchTest, MarksCountInTheDatabaseAndWaitForTheNextCommit)
{
    searchFor(SearchBox::Description, QStringLiteral("AGUA"));
    ASSERT_EQ(ids(), (QList<qint64>{1, 2}));
    QTest::keyClick(w->DBGrid1, Qt::Key_F1);
    // CANT_V_PEDIDO starts out null, so two presses must take it from null to 2.
    QTest::keyClick(w->DBGrid1, Qt::Key_F1);
    EXPECT_EQ(own(QStringLiteral("select CANT_V_PEDIDO from ARTICULOS where ID = 1")).toInt(), 2);
    EXPECT_EQ(own(QStringLiteral("select PEDIR from ARTICULOS where ID = 1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(own(QStringLiteral("select FECHA_U_PED from ARTICULOS where ID = 1")).toDate(), QDate(2024, 3, 9));
    EXPECT_TRUE(otherScalar(QStringLiteral("select CANT_V_PEDIDO from ARTICULOS where ID = 1")).isNull())
        << "the mark rides on the next commit";
    EXPECT_TRUE(w->QBuscar->asString(QStringLiteral("PEDIR")).isEmpty()) << "the grid shows the row as read";

    // Another program counts a mark on the second article after the search.
    {
        db::ConnectParams p;
        p.database = dbPath;
        auto other = db::Connection::attach(p);
        // The grid still holds article 2 as read before this change, with no count. Adding one to
        // that value would store 1; the expected 6 comes from adding to the 5 in the database.
        other->executeImmediate(QStringLiteral("update ARTICULOS set CANT_V_PEDIDO = 5 where ID = 2"));
        other->detach();
    }
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    ASSERT_EQ(w->QBuscar->asInt(QStringLiteral("ID")), 2);
    QTest::keyClick(w->DBGrid1, Qt::Key_F1);
    EXPECT_EQ(own(QStringLiteral("select CANT_V_PEDIDO from ARTICULOS where ID = 2")).toInt(), 6);

    dialogs->shown.clear();
    searchFor(SearchBox::Code, QStringLiteral("XYZ"));
    QTest::keyClick(w->DBGrid1, Qt::Key_F1);
    // The first message belongs to the search for "XYZ", the second to F1 pressed with no row to
    // mark.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].text, QStringLiteral("No existe el artículo"));
    dm().commitRetaining();
    // 2 on the first article plus 6 on the second. The F1 on the empty grid added nothing.
    EXPECT_EQ(otherScalar(QStringLiteral("select sum(CANT_V_PEDIDO) from ARTICULOS")).toInt(), 8);
}

TEST_F(ArticleSearchTest, MarkedRowsAreOrangeAndBlackOnTheFocusedCurrentRow)
{
    searchFor(SearchBox::Category, QStringLiteral("PROMO"));
    ASSERT_EQ(ids(), (QList<qint64>{4, 7}));
    const QColor orange(255, 128, 0);
    // An invalid colour means the row has none of its own. Row 0 is unmarked, and it stays so
    // although it is the focused current row.
    EXPECT_FALSE(w->rowBackground(0).isValid());
    ASSERT_TRUE(w->DBGrid1->hasFocus());
    EXPECT_EQ(w->rowBackground(1), orange) << "marked at the till, with no date";
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    EXPECT_EQ(w->rowBackground(1), QColor(Qt::black));
    // Samples the painted grid two pixels inside the right edge of the RUBRO cell, at half its
    // height, away from the short text. This proves that the colour from rowBackground() really
    // reaches the screen.
    const auto pixel = [&](int row) {
        const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->model()->index(row, w->DBGrid1->column(QStringLiteral("RUBRO"))));
        return QColor(w->DBGrid1->viewport()->grab().toImage().pixel(cell.right() - 2, cell.center().y()));
    };
    EXPECT_EQ(pixel(1), QColor(Qt::black));
    // Row 1 stays the current row but the grid loses the focus. Black needs both, so the orange
    // returns.
    w->EdCodigo->setFocus();
    EXPECT_EQ(w->rowBackground(1), orange);
    EXPECT_EQ(pixel(1), orange);
}

TEST_F(ArticleSearchTest, StockPriceAndPhotoFollowTheRowAndEnterHandsTheArticleOn)
{
    EXPECT_EQ(w->DBGrid1->captions(), QStringList()) << "no rows before a search";
    searchFor(SearchBox::Description, QStringLiteral("AGUA"));
    EXPECT_EQ(w->DBGrid1->captions(), (QStringList{"CODIGO", "ARTICULO", "RUBRO", "ESTANTE"}));
    EXPECT_EQ(w->LabStock->text(), QStringLiteral("6.00"));
    EXPECT_EQ(w->LabPrecio->text(), QStringLiteral("10.00"));
    QTest::keyClick(w->DBGrid1, Qt::Key_F5);
    EXPECT_TRUE(w->PanelFoto->isVisible());
    EXPECT_EQ(w->ImgFoto->picture().pixelColor(0, 0), QColor(Qt::red));
    dialogs->shown.clear();
    // Article 2 has neither price nor picture. Moving to it must bring the warning and clear the
    // photo of article 1 while the panel is still open.
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    EXPECT_EQ(w->LabPrecio->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("EL PRECIO DEL PRODUCTO NO FUE CARGADO EN ESTA LISTA!!!"));
    EXPECT_TRUE(w->ImgFoto->picture().isNull());
    QTest::keyClick(w->DBGrid1, Qt::Key_F5);
    EXPECT_FALSE(w->PanelFoto->isVisible());

    for (const auto& [key, focused] : std::vector<std::pair<Qt::Key, QWidget*>>{
             {Qt::Key_F2, w->EdCodigo}, {Qt::Key_F3, w->EdArticulo}, {Qt::Key_F4, w->EdRubro}}) {
        // The key goes to whichever widget has the focus, so F3 is pressed in the code box and F4
        // in the description box. The shortcuts are thus tried outside the grid too.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
    w->DBGrid1->setFocus();
    // Esc works in two stages: from the grid it goes back to the code box, and from a box it
    // closes the window, as the end of this test checks.
    QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w->EdCodigo);
    EXPECT_TRUE(w->isVisible());
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    // The grid is still on article 2 from the Down key above, so its short description and code
    // are handed on.
    EXPECT_EQ(receiver.got, (QStringList{"AGUA TONICA", "1000"}));
    EXPECT_FALSE(w->isVisible());

    w->show();
    QTest::keyClick(w->EdCodigo, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible()) << "Esc in a box closes the window";
}

} // namespace
