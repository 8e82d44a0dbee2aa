// The data-aware widgets over a real embedded database: bound edits and check boxes, the navigator,
// the grid's columns and row, finders, a text that cannot be read, a pasted picture.

#include "DatasetFixture.h"

#include "data/DataGrid.h"
#include "data/DataSource.h"
#include "data/ErrorHandler.h"
#include "data/FieldLinks.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"
#include "data/PictureBox.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// The widget tests record their messages instead of showing them.
class DataWidgetsTest : public DatasetTest {
protected:
    // The base class goes first because it prepares the session. The pointer is taken before the
    // move, since the service then belongs to DialogService.
    void SetUp() override
    {
        DatasetTest::SetUp();
        auto scripted = std::make_unique<ui::ScriptedDialogService>();
        dialogs = scripted.get();
        ui::DialogService::setInstance(std::move(scripted));
    }
    // Swapping in a new service destroys the test's own one, so dialogs must not be used from here
    // on.
    void TearDown() override { ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>()); }

    // Not owned; valid between SetUp and TearDown.
    ui::ScriptedDialogService* dialogs = nullptr;
};

// The widgets are linked while the dataset is closed, so opening it has to fill and enable them.
// From there the navigator's buttons drive the dataset through edit, post, move and cancel.
TEST_F(DatasetTest, LinkedWidgetsShowTheCurrentRowAndPostWhatWasTyped)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.setIndexFieldNames(QStringLiteral("ID"));
    data::DataSource source(&cli);
    QWidget window;
    auto* name = new QLineEdit(&window);
    auto* credit = new QLineEdit(&window);
    auto* active = new QCheckBox(&window);
    auto* available = new QLineEdit(&window);
    data::FieldLinks links(&source);
    links.link(name, QStringLiteral("NOMBRE"));
    links.link(credit, QStringLiteral("CREDITO"));
    links.link(active, QStringLiteral("ACTIVO"));
    links.link(available, QStringLiteral("DISPONIBLE"));
    data::Navigator nav(&window);
    nav.setDataSource(&source);
    EXPECT_FALSE(name->isEnabled()); // nothing to show while closed
    EXPECT_FALSE(nav.button(data::Navigator::Next)->isEnabled());

    cli.open();
    EXPECT_EQ(name->text(), QStringLiteral("Perez"));
    EXPECT_EQ(available->text(), QStringLiteral("750"));
    // Post is off while browsing and comes on with Edit.
    EXPECT_FALSE(nav.button(data::Navigator::Post)->isEnabled());
    nav.button(data::Navigator::Edit)->click();
    EXPECT_TRUE(nav.button(data::Navigator::Post)->isEnabled());
    name->setText(QStringLiteral("Pereyra"));
    credit->setText(QString()); // no text: an empty field
    active->setChecked(true);
    nav.button(data::Navigator::Post)->click();
    EXPECT_EQ(cli.state(), data::DatasetState::Browse);
    // Posting leaves the row in the session's transaction; it is committed before otherScalar
    // reads it back.
    session.commitRetaining();
    // Joining text with a null gives null in SQL, so coalesce turns an empty CREDITO into -1.
    // "Pereyra/-1/1" thus proves that the cleared edit stored null and not 0.
    EXPECT_EQ(otherScalar(QStringLiteral("select NOMBRE || '/' || coalesce(cast(CREDITO as integer), -1) || '/' || ACTIVO from CLI where ID = 1"))
                  .toString(), QStringLiteral("Pereyra/-1/1"));

    // The second row is also the last, so Next goes off. The unticked box shows that the tick set
    // on the first row did not linger.
    nav.button(data::Navigator::Next)->click();
    EXPECT_EQ(name->text(), QStringLiteral("alvarez"));
    EXPECT_FALSE(active->isChecked());
    EXPECT_FALSE(nav.button(data::Navigator::Next)->isEnabled());
    nav.button(data::Navigator::Edit)->click();
    name->setText(QStringLiteral("borrador"));
    nav.button(data::Navigator::Cancel)->click();
    EXPECT_EQ(name->text(), QStringLiteral("alvarez")); // a cancelled edit shows the stored row again
}

// Checks both directions: a row picked in the grid moves the dataset, and a move of the dataset,
// directly or by the finder, moves the grid's selection.
TEST_F(DatasetTest, GridAndFinderFollowAndMoveTheCurrentRow)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.setIndexFieldNames(QStringLiteral("ID"));
    data::DataSource source(&cli);
    data::DataGrid grid;
    grid.setDataSource(&source);
    grid.setVisibleFields({QStringLiteral("NOMBRE"), QStringLiteral("ID")});
    data::FinderEdit finder;
    finder.setDataset(&cli, QStringLiteral("NOMBRE"));
    EXPECT_FALSE(finder.isEnabled());

    cli.open();
    EXPECT_TRUE(finder.isEnabled());
    ASSERT_EQ(grid.model()->rowCount(), 2);
    // Fields left out of the visible list stay in the model as hidden columns, so column numbers
    // must come from fieldColumn and not from the position on screen.
    EXPECT_TRUE(grid.isColumnHidden(source.fieldColumn(QStringLiteral("CREDITO"))));
    // logicalIndex turns the leftmost place on screen into a model column; NOMBRE is there because
    // it was listed first.
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), source.fieldColumn(QStringLiteral("NOMBRE")));

    grid.setCurrentIndex(source.index(1, 0)); // the user picks the second row
    // Record numbers count from 0, like the grid's rows.
    EXPECT_EQ(cli.recNo(), 1);
    cli.first();
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // Capitals find "alvarez", so case is ignored, and the search works on NOMBRE although the
    // dataset is ordered by ID.
    QTest::keyClicks(&finder, QStringLiteral("ALV"));
    EXPECT_EQ(cli.asString(QStringLiteral("NOMBRE")), QStringLiteral("alvarez"));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    cli.close();
    EXPECT_FALSE(finder.isEnabled());
}

// One column of each sort: a pick list, a whole number that is checked, and a formatted amount
// that can't be edited. The edits from the combo and from setData gather in the same row until the
// post.
TEST_F(DataWidgetsTest, GridColumnsHaveCaptionsPickListsShownValuesAndReadTheirKind)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.setIndexFieldNames(QStringLiteral("ID"));
    data::DataSource source(&cli);
    // The closing false makes ACTUAL read-only, and the function before it changes only the shown
    // text: 250 appears as "$ 250".
    data::DataGrid grid(&source, {{QStringLiteral("NOMBRE"), QStringLiteral("CLIENTE"), data::FieldKind::Text,
                                   {QStringLiteral("Gomez"), QStringLiteral("Perez")}},
                                  {QStringLiteral("CREDITO"), QStringLiteral("LIMITE"), data::FieldKind::WholeNumber},
                                  {QStringLiteral("ACTUAL"), QStringLiteral("SALDO"), data::FieldKind::Number, {},
                                   [](const QVariant& v) { return QStringLiteral("$ %1").arg(v.toDouble()); }, false}});
    cli.open();
    grid.show();
    EXPECT_EQ(grid.captions(), (QStringList{"CLIENTE", "LIMITE", "SALDO"}));
    EXPECT_EQ(grid.text(0, QStringLiteral("ACTUAL")), QStringLiteral("$ 250"));
    // A model index needs the model's own column number, which column() looks up by field name.
    const QModelIndex saldo = source.index(0, grid.column(QStringLiteral("ACTUAL")));
    EXPECT_FALSE(source.flags(saldo).testFlag(Qt::ItemIsEditable));

    // The pick list is a combo of its items; the chosen one goes to the row.
    grid.setCurrentIndex(source.index(0, grid.column(QStringLiteral("NOMBRE"))));
    // F2 is the key that opens the editor of the current cell; the combo exists only from then on.
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    // Item 0 is "Gomez", the first of the pick list, while the row still holds "Perez".
    combo->setCurrentIndex(0);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's data queued
    EXPECT_EQ(cli.state(), data::DatasetState::Edit);
    EXPECT_EQ(cli.asString(QStringLiteral("NOMBRE")), QStringLiteral("Gomez"));

    // A whole number that is not one stays out of the row, and the message names the column.
    const QModelIndex limit = source.index(0, grid.column(QStringLiteral("CREDITO")));
    // Refused text makes setData return false, and the message uses the caption LIMITE, not the
    // field name CREDITO.
    EXPECT_FALSE(source.setData(limit, QStringLiteral("12x")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("LIMITE debe ser un número entero."));
    // Surrounding spaces are ignored: " 1200 " is stored as 1200.
    EXPECT_TRUE(source.setData(limit, QStringLiteral(" 1200 ")));
    cli.post();
    EXPECT_DOUBLE_EQ(cli.asDouble(QStringLiteral("CREDITO")), 1200.0);
}

// The text is read when the row is posted, not while it is typed. A failure there must leave the
// dataset in edit and both texts untouched, so that the user can correct the one and post again.
TEST_F(DataWidgetsTest, TextThatCannotBeReadStopsThePostNamingItsFieldAndStaysTyped)
{
    data::TableDataset cli(session, QStringLiteral("CLI"), QStringLiteral("CLI"));
    cli.setIndexFieldNames(QStringLiteral("ID"));
    data::DataSource source(&cli);
    QWidget window;
    auto* name = new QLineEdit(&window);
    auto* credit = new QLineEdit(&window);
    data::FieldLinks links(&source);
    // UpperCase changes the text as it is typed, so the edit already shows what will be stored.
    links.link(name, QStringLiteral("NOMBRE"), data::FieldKind::UpperCase);
    // The last argument is the name that messages use for the field.
    links.link(credit, QStringLiteral("CREDITO"), data::FieldKind::Number, QStringLiteral("LÍMITE"));
    data::Navigator nav(&window);
    nav.setDataSource(&source);
    cli.open();

    name->clear();
    QTest::keyClicks(name, QStringLiteral("perez hnos"));
    EXPECT_EQ(cli.state(), data::DatasetState::Edit) << "typing starts the edit";
    EXPECT_EQ(name->text(), QStringLiteral("PEREZ HNOS"));
    credit->clear();
    // The comma is a valid decimal separator here; only the "x" spoils the number.
    QTest::keyClicks(credit, QStringLiteral("12,5x"));
    // runReported returns false when the action fails and shows its message in a dialog, which the
    // scripted service records.
    EXPECT_FALSE(data::runReported(&window, [&] { nav.button(data::Navigator::Post)->click(); }));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("El valor de LÍMITE no es un número válido."));
    EXPECT_EQ(cli.state(), data::DatasetState::Edit);
    EXPECT_EQ(credit->text(), QStringLiteral("12,5x"));
    EXPECT_EQ(name->text(), QStringLiteral("PEREZ HNOS"));

    // Removing the "x" leaves "12,5", which the second post reads as 12.5.
    QTest::keyClick(credit, Qt::Key_Backspace);
    nav.button(data::Navigator::Post)->click();
    EXPECT_EQ(cli.state(), data::DatasetState::Browse);
    session.commitRetaining();
    // Both fields are checked, since the name typed before the refused post must be saved along
    // with the corrected number.
    EXPECT_EQ(otherScalar(QStringLiteral("select NOMBRE from CLI where ID = 1")).toString(), QStringLiteral("PEREZ HNOS"));
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select CREDITO from CLI where ID = 1")).toDouble(), 12.5);
}

// Pasting is tried twice with the same clipboard: first while browsing, where it must be refused
// with a message, then in edit.
TEST_F(DataWidgetsTest, APicturePastedWhileEditingIsPosted)
{
    data::TableDataset means(session, QStringLiteral("MEDIOS"), QStringLiteral("MEDIOS"));
    data::DataSource source(&means);
    QWidget window;
    auto* picture = new data::PictureBox(&window);
    data::FieldLinks links(&source);
    links.link(picture, QStringLiteral("IMAGEN"));
    means.open();
    // Width and height differ, so a picture stored with its sides swapped would fail the size
    // checks.
    QImage card(QSize(30, 20), QImage::Format_RGB32);
    card.fill(QColor(200, 30, 40));
    QGuiApplication::clipboard()->setImage(card);

    QTest::keyClick(picture, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Coloque el registro en modo de edición, y pegue la imágen desde el portapapeles."));
    // The refused paste must not leave the picture on show either, as it would look saved.
    EXPECT_TRUE(picture->picture().isNull());
    means.edit();
    QTest::keyClick(picture, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(picture->picture().size(), card.size());
    means.post();
    session.commitRetaining();
    // The field holds an encoded picture, which fromData decodes; a null image with no size would
    // come back if it could not.
    const QImage stored = QImage::fromData(otherScalar(QStringLiteral("select IMAGEN from MEDIOS where ID = 1")).toByteArray());
    EXPECT_EQ(stored.size(), card.size());
    // An exact colour match means the picture has to be stored without visible loss; a strongly
    // compressing format could shift the colour and fail here.
    EXPECT_EQ(stored.pixelColor(3, 3), QColor(200, 30, 40));
}

} // namespace
