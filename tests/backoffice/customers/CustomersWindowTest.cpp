// "CLIENTES", the zones and the prizes opened from the main window on a fresh database: the new
// customer's number, the card's value codes, the current account opened on one customer, the zones
// window on the data module's session, prizes with a pasted picture.

#include "BackofficeFixture.h"

#include "ErrorDictionary.h"
#include "TFACLI.h"
#include "TFctacte.h"
#include "TForm2.h"
#include "TFpremios.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"
#include "data/PictureBox.h"
#include "data/TableDataset.h"
#include "zones/TFzona.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Drives the customers window, and the account, zones and prizes windows opened from it, through
// their real widgets. The fixture seeds a zone and two customers over a separate connection, then
// starts the program, logs in and opens the window from the main menu. Tests compare two views of
// the data: the datasets of dm(), which show what the program's session holds, and otherScalar(),
// which reads over another connection and so shows what is committed. PrintTo sits outside the
// namespace because googletest finds it by the argument's own namespace, which for QString is the
// global one.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using backoffice::TFACLI;
using Nav = data::Navigator;

class CustomersWindow : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        {
            // The seed goes in over a connection of its own, whose scope ends before the program
            // starts. Customer 12 becomes the highest number, which is why the new card below gets
            // 13.
            db::ConnectParams p;
            p.database = dbPath;
            auto conn = db::Connection::attach(p);
            conn->executeImmediate(QStringLiteral("insert into ZONA (ID, ZONA, RECARGO) values (2, 'NORTE', 0)"));
            conn->executeImmediate(QStringLiteral("insert into CLIENTES (ID, NOMBRE) values (7, 'ZAPATA')"));
            conn->executeImmediate(QStringLiteral("insert into CLIENTES (ID, NOMBRE) values (12, 'ACOSTA')"));
        }
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        // Drops the handler and the messages left from the login, so a test sees just the dialogs
        // it causes itself.
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Tablas del sistema"), QStringLiteral("C&Lientes"));
        ASSERT_TRUE(b && b->isEnabled());
        b->click();
        w = backoffice::windows().find<TFACLI>(QStringLiteral("TFACLI"));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use w
        // without checking it again.
        ASSERT_TRUE(w && w->isVisible());
    }

    // For clicks whose action may refuse by throwing: guarded catches it for the button's window,
    // the wording can then be read from dialogs->lastText(), and the test goes on.
    static void press(QAbstractButton* b)
    {
        backoffice::guarded(b->window(), [b] { b->click(); });
    }

    // Found in the window registry and not owned by the fixture.
    TFACLI* w = nullptr;
};

TEST_F(CustomersWindow, ANewCustomerGetsTheNextNumberAndItsCardIsStoredAtOnce)
{
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->DBFinder1->isEnabled());
    EXPECT_EQ(w->DBNavigator1->button(Nav::Insert)->toolTip(), QStringLiteral("Nuevo"));
    EXPECT_EQ(w->DBGrid1->captions(), (QStringList{"Nº", "NOMBRE", "DOCUMENTO"}));
    EXPECT_TRUE(w->DBEdit7->isReadOnly());
    EXPECT_TRUE(w->DBEdit8->isReadOnly());

    QTest::mouseClick(w->DBNavigator1->button(Nav::Insert), Qt::LeftButton);
    ASSERT_EQ(dm().CLI->state(), data::DatasetState::Insert);
    // Highest seeded number plus one: 12 + 1 = 13. The label and the field must agree on it before
    // anything is posted.
    EXPECT_EQ(w->Lnum->text(), QStringLiteral("13"));
    EXPECT_EQ(w->DBEdit1->text(), QStringLiteral("13"));
    EXPECT_EQ(w->focusWidget(), w->DBEdit2);

    QTest::keyClicks(w->DBEdit2, QStringLiteral("BARRIOS"));
    QTest::keyClicks(w->DBEdit3, QStringLiteral("20123456789"));
    w->DBComboBox1->setCurrentIndex(0);
    // The whole text of the entry is what gets stored, so index 6 ends up as "7  Resp.
    // Monotributo" and index 0 above as "1  CUIT".
    w->DBComboBox2->setCurrentIndex(6);
    // The button's id in the group is the stored value: button 2 gives LISTA = 2.
    w->Listas->button(2)->click();
    w->DBComboBox3->setCurrentText(QStringLiteral("2"));
    // The last two characters are capital letters O, not zeros, which makes the text no number.
    QTest::keyClicks(w->DBEdit6, QStringLiteral("15OO"));
    // A credit that is no number: the post is refused naming the field, and nothing typed is lost.
    press(w->DBNavigator1->button(Nav::Post));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("El valor de CUPO DE CREDITO no es un número válido."));
    EXPECT_EQ(dm().CLI->state(), data::DatasetState::Insert);
    EXPECT_EQ(w->DBEdit2->text(), QStringLiteral("BARRIOS"));
    // keyClicks adds to the text already there, so the refused value has to go first. The new one
    // uses a decimal comma and is stored as 1500.5.
    w->DBEdit6->clear();
    QTest::keyClicks(w->DBEdit6, QStringLiteral("1500,50"));
    press(w->DBNavigator1->button(Nav::Post));
    ASSERT_EQ(dm().CLI->state(), data::DatasetState::Browse);
    EXPECT_EQ(w->Lnum->text(), QStringLiteral("13"));

    // Durable at once: another connection sees the card with its value codes.
    const auto row = [&](const char* column) {
        return otherScalar(QStringLiteral("select %1 from CLIENTES where ID = 13").arg(QLatin1String(column)));
    };
    EXPECT_EQ(row("NOMBRE").toString(), QStringLiteral("BARRIOS"));
    EXPECT_EQ(row("TIPODOC").toString(), QStringLiteral("1  CUIT"));
    EXPECT_EQ(row("RESPIVA").toString(), QStringLiteral("7  Resp. Monotributo"));
    EXPECT_EQ(row("LISTA").toInt(), 2);
    EXPECT_EQ(row("IDZONA").toInt(), 2);
    EXPECT_DOUBLE_EQ(row("CREDITO_MAX").toDouble(), 1500.5);
    // Nothing was typed for DISPONIBLE: a new card starts with its whole credit available.
    EXPECT_EQ(row("DISPONIBLE").toDouble(), 1500.5);

    // Emptied first, so the 13 read below must come from the button and not be left over from the
    // post.
    w->Lnum->clear();
    w->BUltimo->click();
    EXPECT_EQ(w->Lnum->text(), QStringLiteral("13"));
    // Ordered by number, then by name again.
    emit w->COrden->activated(1);
    EXPECT_EQ(dm().CLI->valueAt(0, QStringLiteral("ID")).toInt(), 0);
    EXPECT_EQ(dm().CLI->valueAt(dm().CLI->recordCount() - 1, QStringLiteral("ID")).toInt(), 13);
    // Qt sends activated when a user picks an entry, not on setCurrentIndex, so the signal is
    // emitted by hand to run the reordering.
    emit w->COrden->activated(0);
    EXPECT_EQ(dm().CLI->valueAt(0, QStringLiteral("NOMBRE")).toString(), QStringLiteral("ACOSTA"));
    EXPECT_EQ(dm().CLI->valueAt(1, QStringLiteral("NOMBRE")).toString(), QStringLiteral("BARRIOS"));

    // Closing re-reads the customers other windows pick from.
    w->BCerrar->click();
    EXPECT_FALSE(w->isVisible());
    // IBQclientes is a different dataset from CLI, so finding BARRIOS in it shows that closing the
    // window read it again.
    EXPECT_TRUE(dm().IBQclientes->locate(QStringLiteral("NOMBRE"), QStringLiteral("BARRIOS")));
}

// The account is modal, so the handler runs while the click on BCtaCte is still in progress. It
// notes what the restricted datasets hold at that moment, and the checks after the click compare
// this with the state once the dialog has closed.
TEST_F(CustomersWindow, TheCurrentAccountOpensModallyOnTheCustomerAndItsClosingLiftsTheRestrictions)
{
    ASSERT_TRUE(dm().CLI->locate(QStringLiteral("ID"), 7));
    {
        db::ConnectParams p;
        p.database = dbPath;
        auto conn = db::Connection::attach(p);
        // One invoice for each of two customers: with the restriction on, one of the two sales may
        // show, and both must be back afterwards.
        conn->executeImmediate(QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, NRO, TOTAL) values (0, 7, 1, 3, 80)"));
        conn->executeImmediate(QStringLiteral("insert into FACTURAS_CC (ID, IDCLI, IDCA, NRO, TOTAL) values (0, 12, 1, 4, 90)"));
    }
    // No record count is -1, so the checks fail if the account never opens.
    int customers = -1, sales = -1;
    QString name;
    dialogs->dialogHandler = [&](QDialog* d) {
        auto* account = qobject_cast<backoffice::TFctacte*>(d);
        if (!account)
            return int(QDialog::Rejected);
        d->show();
        // These must be read before BCerrar is clicked, since closing lifts the restrictions.
        customers = dm().CLI->recordCount();
        sales = dm().TCTACTE->recordCount();
        name = account->LCliente->text();
        account->BCerrar->click();
        return account->result();
    };
    w->BCtaCte->click();
    EXPECT_EQ(customers, 1);
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(name, QStringLiteral("ZAPATA"));
    // The test never writes ACTUAL. It becomes 80 from customer 7's invoice, without the 90 of
    // customer 12, and is already committed.
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select ACTUAL from CLIENTES where ID = 7")).toDouble(), 80);
    // The two customers seeded by the fixture plus two that the fresh database brings.
    EXPECT_EQ(dm().CLI->recordCount(), 4);
    EXPECT_EQ(dm().TCTACTE->recordCount(), 2);
}

TEST_F(CustomersWindow, TheZonesWindowWorksOnTheDataModuleAndAbrirTablasReopensIt)
{
    w->BZonas->click();
    auto* zones = backoffice::windows().find<zones::TFzona>(QStringLiteral("TFzona"));
    ASSERT_TRUE(zones && zones->isVisible());
    // Compares addresses: the window must share the very session of the data module, or the commit
    // further down would not carry its rows.
    EXPECT_EQ(&zones->session(), &dm().session());
    ASSERT_TRUE(zones->tzona->active());
    EXPECT_EQ(zones->EditZONA->text(), QStringLiteral("NORTE"));

    QTest::mouseClick(zones->Navegador->button(Nav::Insert), Qt::LeftButton);
    QTest::keyClicks(zones->EditID, QStringLiteral("3"));
    QTest::keyClicks(zones->EditZONA, QStringLiteral("SUR"));
    QTest::mouseClick(zones->Navegador->button(Nav::Post), Qt::LeftButton);
    // SUR is posted in the shared session's open transaction, so the other connection still counts
    // NORTE alone.
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from ZONA")).toInt(), 1) << "waits for the next commit";
    dm().commitAndReopen();
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from ZONA")).toInt(), 2);
    EXPECT_TRUE(zones->tzona->active()) << "re-opened with the shared tables";
    EXPECT_EQ(zones->tzona->recordCount(), 2);
}

TEST_F(CustomersWindow, PrizesOpenInPlaceOfTheCustomersAndTakeAPastedPicture)
{
    w->BPremios->click();
    EXPECT_FALSE(w->isVisible());
    auto* prizes = backoffice::windows().find<backoffice::TFpremios>(QStringLiteral("TFpremios"));
    ASSERT_TRUE(prizes && prizes->isVisible());
    EXPECT_EQ(prizes->windowTitle(), QStringLiteral("Premios Kalvo"));
    ASSERT_TRUE(dm().tpremios->active());
    EXPECT_EQ(prizes->DBNavigator1->button(Nav::Edit)->toolTip(), QStringLiteral("Modificar/Editar"));

    QTest::mouseClick(prizes->DBNavigator1->button(Nav::Insert), Qt::LeftButton);
    QTest::keyClicks(prizes->DBEdit1, QStringLiteral("5"));
    QTest::keyClicks(prizes->DBEdit2, QStringLiteral("300"));
    QTest::keyClicks(prizes->DBEdit3, QStringLiteral("TOSTADORA"));
    // Unequal sides, so a picture stored with width and height swapped would fail the size check.
    QImage photo(QSize(24, 16), QImage::Format_RGB32);
    photo.fill(QColor(10, 120, 200));
    QGuiApplication::clipboard()->setImage(photo);
    // The key goes straight to the picture box while the new record is in Insert, the state in
    // which it can take a picture.
    QTest::keyClick(prizes->DBImage1, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(prizes->DBNavigator1->button(Nav::Post), Qt::LeftButton);
    ASSERT_EQ(dm().tpremios->state(), data::DatasetState::Browse);
    EXPECT_TRUE(otherScalar(QStringLiteral("select count(*) from PREMIOS_KALVO")).toInt() == 0) << "waits for the next commit";
    dm().commitRetaining();
    // fromData recognises the image format from the bytes themselves, so the test does not depend
    // on how the picture was encoded.
    const QImage stored = QImage::fromData(otherScalar(QStringLiteral("select IMAGEN from PREMIOS_KALVO where IDP = 5")).toByteArray());
    EXPECT_EQ(stored.size(), photo.size());
    EXPECT_EQ(otherScalar(QStringLiteral("select PUNTOS from PREMIOS_KALVO where IDP = 5")).toInt(), 300);
}

} // namespace
