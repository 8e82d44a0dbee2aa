// "Fondo de Caja" on a real database: rows typed and posted through the navigator reach the database
// at once, one of two identical rows is edited or deleted alone, an incomplete row is refused naming
// its field, and the shift closing counts what the window stored.
#include "TestSupport.h"

#include "cashfund/TFondoCaja.h"
#include "closing/ClosingQueries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class CashFundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = testsupport::createScratchDatabase(dir.filePath(QStringLiteral("fondo.fdb")));
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::NoWait);
        dialogs = testsupport::installScriptedDialogs();
        window = std::make_unique<cashfund::TFondoCaja>([this]() -> db::Transaction& {
            if (!tr->active())
                tr->start();
            return *tr;
        });
    }
    void TearDown() override
    {
        window.reset();
        tr.reset();
        testsupport::restorePrintersAndDialogs();
        conn.reset();
    }

    void click(data::Navigator::Button b) { QTest::mouseClick(window->DBNavigator1->button(b), Qt::LeftButton); }
    static void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // What another connection sees: committed rows only.
    QString committed()
    {
        auto other = db::Connection::attach(conn->params());
        db::Transaction t(*other, db::LockWait::Wait);
        db::Query q(t, QStringLiteral("select list(IMPORTE || '@' || CAJA || ' ' || HORA, ', ') from "
                                      "(select * from FONDO order by IMPORTE, HORA)"));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
    ui::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<cashfund::TFondoCaja> window;
};

TEST_F(CashFundTest, RowsPostedEditedAndATwinDeletedAreCommittedAtOnceAndCountedByTheShiftClosing)
{
    testsupport::run(*conn, QStringLiteral("insert into FONDO values ('2026-12-21', 'FONDO DE CAJA', 50, 1, '08:00')"));
    testsupport::run(*conn, QStringLiteral("insert into FONDO values ('2026-12-21', 'FONDO DE CAJA', 50, 1, '08:00')"));
    window->show();
    ASSERT_EQ(window->IBTfondo().recordCount(), 2);

    click(data::Navigator::Insert);
    type(window->DBFecha, QStringLiteral("21/12/2026"));
    type(window->DBCaja, QStringLiteral("1"));
    window->DBDescripcion->setCurrentIndex(0);
    type(window->DBImporte, QStringLiteral("120.50"));
    type(window->DBHora, QStringLiteral("09:00:00"));
    click(data::Navigator::Post);
    EXPECT_TRUE(dialogs->shown.empty()) << testsupport::messages(*dialogs).join('\n').toStdString();
    EXPECT_EQ(committed(), QStringLiteral("50.00@1 08:00:00.0000, 50.00@1 08:00:00.0000, 120.50@1 09:00:00.0000"));

    // The new row (inserted first) edited, then one of the twins moved to another time and the other deleted.
    click(data::Navigator::Edit);
    type(window->DBImporte, QStringLiteral("125"));
    click(data::Navigator::Post);
    click(data::Navigator::Last);
    click(data::Navigator::Edit);
    type(window->DBHora, QStringLiteral("08:30:00"));
    click(data::Navigator::Post);
    click(data::Navigator::Prior);
    click(data::Navigator::Delete);
    EXPECT_TRUE(dialogs->shown.empty()) << testsupport::messages(*dialogs).join('\n').toStdString();
    EXPECT_EQ(committed(), QStringLiteral("50.00@1 08:30:00.0000, 125.00@1 09:00:00.0000"));

    // The X closing from 08:15 on counts the two rows after it on this till.
    closing::ClosingQueries q(*tr, false);
    EXPECT_DOUBLE_EQ(q.shiftFund(QDate(2026, 12, 21), 1, QTime(8, 15), QTime(10, 0)), 175.0);
    EXPECT_DOUBLE_EQ(q.shiftFund(QDate(2026, 12, 21), 2, QTime(8, 15), QTime(10, 0)), 0.0);
}

TEST_F(CashFundTest, ARowWithoutDateTimeTillOrAmountIsRefusedNamingTheField)
{
    struct Case {
        const char* field;   // left empty
        const char* caption; // as the message names it
    };
    const Case cases[] = {{"DBFecha", "Fecha"}, {"DBHora", "Hora"}, {"DBCaja", "N° de Punto de Venta"}, {"DBImporte", "Importe"}};
    window->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        dialogs->shown.clear();
        click(data::Navigator::Insert);
        type(window->DBFecha, QStringLiteral("21/12/2026"));
        type(window->DBCaja, QStringLiteral("1"));
        type(window->DBImporte, QStringLiteral("10"));
        type(window->DBHora, QStringLiteral("09:00:00"));
        QLineEdit* empty = window->findChild<QLineEdit*>(QLatin1String(c.field));
        empty->selectAll();
        QTest::keyClick(empty, Qt::Key_Backspace);
        click(data::Navigator::Post);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dialogs->shown[0].text.contains(QString::fromUtf8(c.caption))) << dialogs->shown[0].text.toStdString();
        EXPECT_EQ(window->IBTfondo().state(), data::DatasetState::Insert); // what was typed stays
        click(data::Navigator::Cancel);
    }
    // A date that is no date: the edit's own message, nothing stored.
    dialogs->shown.clear();
    click(data::Navigator::Insert);
    type(window->DBFecha, QStringLiteral("31/02/2026"));
    click(data::Navigator::Post);
    EXPECT_EQ(dialogs->shown.size(), 1u);
    click(data::Navigator::Cancel);
    EXPECT_EQ(committed(), QString());
}

} // namespace
