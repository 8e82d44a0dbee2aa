// "COMBOS" and its picker: components added whole from the article found, removed by their ID.

#include "ArticleToolsFixture.h"
#include "TFCOMBO.h"
#include "TFbuscar.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"
#include "data/TableDataset.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <chrono>
#include <thread>

namespace {

using backoffice::TFCOMBO;
using backoffice::TFbuscar;

// Drives the combos window and its picker together over the article card that ArticleToolsFixture
// opens. The tests judge a result in three places: the COMBOS table as this program's transaction
// sees it, the QCombos list on screen, and a count taken from another connection, which sees
// committed rows only.
class CombosWindowTest : public ArticleToolsFixture {
protected:
    void SetUp() override
    {
        ArticleToolsFixture::SetUp();
        combos = window<TFCOMBO>("TFCOMBO");
        picker = window<TFbuscar>("TFbuscar");
        ASSERT_TRUE(combos && picker);
        command("Combos");
        ASSERT_TRUE(combos->isVisible());
        // The search moves the card to article 1, and that article is the combo the tests add
        // components to. Without it there is no combo shown and the picker refuses, as the last
        // refusal case proves.
        QTest::keyClicks(combos->EdBuscar, QStringLiteral("7790001"));
    }

    // The picker opened from the combos window, an article searched, a quantity, "&Agregar".
    void add(const QString& search, const QString& quantity = QStringLiteral("1.00"))
    {
        // A failed ASSERT in here returns from add() alone, and the calling test goes on with its
        // next line.
        QTest::mouseClick(combos->BtnIncluir, Qt::LeftButton);
        ASSERT_TRUE(picker->isVisible());
        // The picker keeps its window between calls, so text left from an earlier add would
        // otherwise run together with the new search.
        picker->EdBuscar->clear();
        QTest::keyClicks(picker->EdBuscar, search);
        picker->EdCantidad->setText(quantity);
        QTest::mouseClick(picker->BtnAgregar, Qt::LeftButton);
    }
    // Reads inside the program's own transaction, so rows it has not committed are included.
    // Sorting by ID keeps the indexes used by the tests stable.
    std::vector<QVariantList> components()
    {
        std::vector<QVariantList> out;
        db::Query q(dm().session().transaction(), QStringLiteral("select * from COMBOS order by ID"));
        q.exec();
        while (q.next()) {
            QVariantList row;
            // Values are kept in the table's column order, so expected rows are compared by
            // position; index 3 is the product's description.
            for (int c = 0; c < q.columnCount(); ++c)
                row << q.value(c);
            out.push_back(row);
        }
        return out;
    }

    TFCOMBO* combos = nullptr;
    TFbuscar* picker = nullptr;
};

TEST_F(CombosWindowTest, TheFirstComponentGetsIdOneFromTheArticleFoundAndASecondAddIsASecondRow)
{
    EXPECT_EQ(card->IBArticulos->asInt(QStringLiteral("ID")), 1);
    EXPECT_EQ(combos->DBEdit2->text(), QStringLiteral("1"));
    EXPECT_EQ(combos->DBEdit1->text(), QStringLiteral("COMBO DES"));
    EXPECT_EQ(combos->QCombos->recordCount(), 0);

    // A half-typed code adds the article it found, with its whole code.
    add(QStringLiteral("779002"), QStringLiteral("2.5"));
    EXPECT_FALSE(picker->isVisible());
    ASSERT_EQ(components().size(), 1u);
    EXPECT_EQ(components()[0], (QVariantList{1, QStringLiteral("7790020"), 1, QStringLiteral("CAFE MOLIDO"), 2, 2.5}));
    EXPECT_EQ(combos->DBGrid1->text(0, QStringLiteral("PRODUCTO")), QStringLiteral("CAFE MOLIDO"));

    // The same article again must not be merged into row 1 or raise its quantity: it becomes ID 2
    // with its own quantity of 1.
    add(QStringLiteral("7790020"));
    ASSERT_EQ(components().size(), 2u);
    EXPECT_EQ(components()[1], (QVariantList{2, QStringLiteral("7790020"), 1, QStringLiteral("CAFE MOLIDO"), 2, 1.0}));
    EXPECT_EQ(combos->QCombos->recordCount(), 2);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from COMBOS")).toInt(), 0); // nothing committed
}

TEST_F(CombosWindowTest, ARemovedComponentStaysListedUntilTheListIsReadAgain)
{
    add(QStringLiteral("7790020"));
    add(QStringLiteral("7790300"));
    // Coffee was added first and so has the lowest ID, which makes it grid row 0 and the one
    // removed.
    combos->DBGrid1->selectRow(0);
    QTest::mouseClick(combos->BtnQuitar, Qt::LeftButton);
    ASSERT_EQ(components().size(), 1u);
    EXPECT_EQ(components()[0][3], QStringLiteral("AZUCAR"));
    // The row is gone from the table, yet the list keeps the two records it fetched until
    // BtnRefrescar runs the query again.
    EXPECT_EQ(combos->QCombos->recordCount(), 2);
    QTest::mouseClick(combos->BtnRefrescar, Qt::LeftButton);
    EXPECT_EQ(combos->QCombos->recordCount(), 1);
    EXPECT_EQ(combos->DBGrid1->text(0, QStringLiteral("CODBAR")), QStringLiteral("7790300"));
}

// Each refusal must give exactly one message, leave the picker open for a correction and store no
// row.
TEST_F(CombosWindowTest, NothingIsAddedWithoutAnArticleFoundAComboShownOrAQuantity)
{
    struct Case {
        const char* search;
        const char* quantity;
        bool closeCard;
        const char* message;
    };
    const Case cases[] = {
        {"555", "1.00", false, "No se encontró el artículo"},
        {"77909", "1.00", false, "No se encontró el artículo"}, // "7790" found one, the next key none
        {"7790020", "x", false, "Cantidad"},
        {"7790020", "1.00", true, "Busque primero el combo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        // Messages from the case before would spoil the count of one below.
        dialogs->shown.clear();
        // Nothing opens the card's table again afterwards, so this case has to remain the last in
        // the list.
        if (c.closeCard)
            card->IBArticulos->close();
        add(QString::fromLatin1(c.search), QString::fromLatin1(c.quantity));
        EXPECT_TRUE(picker->isVisible());
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains(QString::fromUtf8(c.message))) << messages()[0].toStdString();
        EXPECT_TRUE(components().empty());
    }
}

TEST_F(CombosWindowTest, AKeyTakenMeanwhileIsRefusedAndShownWithThePickerLeftOpen)
{
    // Another office adds component 1 and commits while this one waits on it.
    db::ConnectParams p;
    p.database = dbPath;
    auto other = db::Connection::attach(p);
    db::Transaction tr(*other, db::LockWait::Wait);
    // The row holds key 1 uncommitted. This program cannot see it yet, so it picks 1 for its own
    // first component too.
    db::Query q(tr, QStringLiteral("insert into COMBOS values (1, '7790300', 1, 'AZUCAR', 3, 1)"));
    q.exec();
    QTest::mouseClick(combos->BtnIncluir, Qt::LeftButton);
    QTest::keyClicks(picker->EdBuscar, QStringLiteral("7790020"));
    // The click below blocks this thread on the locked key, so the commit has to come from a
    // second one. The half second gives the click time to reach its insert before the key is
    // released.
    std::thread commit([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        tr.commit();
    });
    QTest::mouseClick(picker->BtnAgregar, Qt::LeftButton);
    // Joined before the first assertion: an ASSERT that returned earlier would destroy a running
    // std::thread, which ends the process. The thread also uses tr by reference.
    commit.join();
    EXPECT_TRUE(picker->isVisible());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("PK_COMBOS"))) << messages()[0].toStdString();
    // The one row is the other office's AZUCAR, so nothing of the refused CAFE MOLIDO was kept.
    ASSERT_EQ(components().size(), 1u);
    EXPECT_EQ(components()[0][3], QStringLiteral("AZUCAR"));
}

} // namespace
