// "Datos Iniciales", "Medios de pago" and "SUB Rubros 1" on a fresh database, opened from the main
// window as a user would: users' codes only ever stored protected, the tills' payment means kept,
// the means picture pasted from the clipboard, sub-category keys from the database.

#include "PrintTo.h"
#include "BackofficeFixture.h"

#include "ErrorDictionary.h"
#include "TFSUBrubros1.h"
#include "TFdi.h"
#include "TForm2.h"
#include "TFormapago.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/Navigator.h"
#include "data/PictureBox.h"
#include "data/TableDataset.h"

#include "CashierLogin.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using backoffice::TFdi;
using backoffice::TFormapago;
using backoffice::TFSUBrubros1;
using Nav = data::Navigator;

// Records whether text prompts hide what is typed.
class PromptRecorder : public ui::ScriptedDialogService {
public:
    // One entry for each text prompt, in the order they appeared; true when the typed text was
    // hidden.
    std::vector<bool> masked;
    // Notes the flag and then hands the call on unchanged, so answers queued in inputs work as
    // with the plain scripted service.
    bool inputText(QWidget* parent, const QString& title, const QString& label, QString& value, bool hide) override
    {
        masked.push_back(hide);
        return ScriptedDialogService::inputText(parent, title, label, value, hide);
    }
};

// Opens the system tables from the main menu after a login as administrator. It differs from a
// plain fixture in two ways: its dialog service also records how prompts hide their text, and the
// error dictionary is loaded with two sentences of its own, so the tests can recognise them when a
// repeated key is refused.
class InitialWindows : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        auto recorder = std::make_unique<PromptRecorder>();
        // The plain pointers are taken before the recorder is moved into DialogService, which owns
        // it from then on. dialogs has to be redirected too, or the tests would script and read a
        // service that is no longer in use.
        prompts = recorder.get();
        dialogs = recorder.get();
        ui::DialogService::setInstance(std::move(recorder));
        // Comes after setInstance, so the login already goes through the recorder.
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        QFile ini(dir.filePath(QStringLiteral("diccio.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Each entry gives the sentence to show when the database constraint of that name is
        // broken.
        ini.write("[Constraints]\nPK_CAJEROS=Ya existe un usuario con ese número.\n"
                  "PK_FORMADEPAGO=Ya existe un medio de pago con ese número.\n");
        // Closed before the load, which opens the file by name and needs the bytes to be on disk.
        ini.close();
        backoffice::Diccionario::instance().CargarDiccionario(ini.fileName());
    }

    // Clicks the menu button and looks the window up by its registered name. A function that
    // returns a value cannot use ASSERT, so failures are recorded with EXPECT and a null pointer
    // may come back: callers check it before going on.
    template <class W>
    W* openWindow(const char* windowClass, const char* button)
    {
        QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Tablas del sistema"), QString::fromUtf8(button));
        EXPECT_TRUE(b && b->isEnabled()) << button;
        if (b)
            b->click();
        W* w = backoffice::windows().find<W>(QString::fromLatin1(windowClass));
        EXPECT_TRUE(w && w->isVisible()) << windowClass;
        return w;
    }

    // A click as the program gets it: what the action throws goes to the error handler.
    static void press(QAbstractButton* b)
    {
        backoffice::guarded(b->window(), [b] { b->click(); });
    }

    // Writes into the current record through the grid's model, as the end of a cell edit would. A
    // value the model rejects fails the test, so a cell expected to be refused has to call setData
    // itself.
    static void setCell(data::DataGrid* grid, const QString& field, const QVariant& value)
    {
        auto* m = grid->dataSource();
        // recNo serves as the model's row, and the column is looked up by field name, so the order
        // of the grid's columns does not matter.
        ASSERT_TRUE(m->setData(m->index(m->dataset()->recNo(), grid->column(field)), value));
    }

    // Reads over another connection, so a code just posted is not seen until the program commits.
    QString storedCode(int id)
    {
        return otherScalar(QStringLiteral("select CODIGO from CAJEROS where ID = %1").arg(id)).toString();
    }

    // The same object as dialogs, kept under its own type to reach masked.
    PromptRecorder* prompts = nullptr;
};

TEST_F(InitialWindows, TheWizardWalksItsThreePagesAndOpensTheConnectionDialog)
{
    TFdi* w = openWindow<TFdi>("TFdi", "&Datos iniciales");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dm().IBTEmpre->active());
    EXPECT_EQ(w->EdEmpresa.value(QStringLiteral("NOMBRE"))->text(), QStringLiteral("MI EMPRESA"));
    const QStringList titles = {"Empresa", "Configurar usuarios del sistema", "SELECCIONE LA UBICACION"};
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(w->Paginas->currentIndex(), page);
        EXPECT_EQ(w->LabTitulo->text(), titles[page]);
        EXPECT_EQ(w->BtnAtras->isEnabled(), page > 0);
        EXPECT_EQ(w->BtnSiguiente->isEnabled(), page < 2);
        // On the last page the button is disabled, and Qt ignores click() on a disabled button, so
        // the loop ends still on page 2.
        w->BtnSiguiente->click();
    }
    QString shown;
    dialogs->dialogHandler = [&](QDialog* d) {
        // Notes which dialog was opened and turns it down, so the connection settings stay as they
        // are.
        shown = d->metaObject()->className();
        return int(QDialog::Rejected);
    };
    w->BtnConexion->click();
    EXPECT_EQ(shown, QStringLiteral("connection::TIBDatabaseEditForm"));
    w->BtnAtras->click();
    EXPECT_EQ(w->Paginas->currentIndex(), 1);
    w->BtnTerminar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dm().IBTEmpre->active()) << "tables stay open between uses";
}

TEST_F(InitialWindows, CompanyEditsPostThroughTheDataButtonsAndABadDateIsRefused)
{
    TFdi* w = openWindow<TFdi>("TFdi", "&Datos iniciales");
    ASSERT_TRUE(w);
    Nav* buttons = w->DatosEmpresa;
    EXPECT_TRUE(buttons->button(Nav::Insert)->isEnabled());
    // While browsing there is nothing to post. The first key typed below puts the dataset into
    // Edit, and the two buttons swap.
    EXPECT_FALSE(buttons->button(Nav::Post)->isEnabled());
    QLineEdit* name = w->EdEmpresa.value(QStringLiteral("NOMBRE"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("ALMACÉN NORTE"));
    EXPECT_EQ(dm().IBTEmpre->state(), data::DatasetState::Edit);
    EXPECT_TRUE(buttons->button(Nav::Post)->isEnabled());
    EXPECT_FALSE(buttons->button(Nav::Insert)->isEnabled());
    QLineEdit* start = w->EdEmpresa.value(QStringLiteral("INIEJERCICIO"));
    // Written in the right form, but February has no day 31: the check must look at the calendar
    // and not just at the pattern.
    QTest::keyClicks(start, QStringLiteral("31/02/2024"));
    press(buttons->button(Nav::Post));
    // The message names the field by its caption on the form, not by the column INIEJERCICIO.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("La fecha de INICIO ACT. no es válida: escríbala como dd/mm/aaaa."));
    EXPECT_EQ(dm().IBTEmpre->state(), data::DatasetState::Edit);
    EXPECT_EQ(name->text(), QStringLiteral("ALMACÉN NORTE")) << "nothing typed is lost";
    // The refused date is still in the field, and typing would add to it.
    start->clear();
    QTest::keyClicks(start, QStringLiteral("01/03/2024"));
    press(buttons->button(Nav::Post));
    EXPECT_EQ(dm().IBTEmpre->state(), data::DatasetState::Browse);
    // The post lives in the program's transaction until this commit; without it the other
    // connection would still read the old name.
    dm().commitOnExit();
    EXPECT_EQ(otherScalar(QStringLiteral("select NOMBRE from EMPRESAS")).toString(), QStringLiteral("ALMACÉN NORTE"));
    // The day comes first: 01/03/2024 is the first of March.
    EXPECT_EQ(otherScalar(QStringLiteral("select INIEJERCICIO from EMPRESAS")).toDate(), QDate(2024, 3, 1));
}

TEST_F(InitialWindows, ANewUserStartsAsAdministratorNeedsACodeAndLogsIntoBothPrograms)
{
    TFdi* w = openWindow<TFdi>("TFdi", "&Datos iniciales");
    ASSERT_TRUE(w);
    w->BtnSiguiente->click();
    auto* grid = w->DBGrid1;
    auto* model = grid->dataSource();
    const int code = grid->column(QStringLiteral("CODIGO"));
    EXPECT_EQ(grid->captions(), (QStringList{"NRO.", "NOMBRE", "TIPO/CLASIFICACION", "CLAVE/CODIGO"}));

    press(w->DatosUsuarios->button(Nav::Insert));
    ASSERT_EQ(dm().IBcajero->state(), data::DatasetState::Insert);
    // Remembered because the cells of the new record are read again further down by row.
    const int row = dm().IBcajero->recNo();
    EXPECT_EQ(grid->text(row, QStringLiteral("TIPO")), QStringLiteral("ADMINISTRADOR"));
    setCell(grid, QStringLiteral("ID"), QStringLiteral("10"));
    setCell(grid, QStringLiteral("NOMBRE"), QStringLiteral("ANA"));
    // The number and name are filled in but there is no code yet. The post is refused and the row
    // stays in Insert, so the same row can be completed below.
    press(w->DatosUsuarios->button(Nav::Post));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("El usuario nuevo necesita una clave: ingrésela en la columna CLAVE/CODIGO."));
    EXPECT_EQ(dm().IBcajero->state(), data::DatasetState::Insert);

    // The code column is not edited in place; the prompt hides what is typed.
    EXPECT_FALSE(model->flags(model->index(row, code)).testFlag(Qt::ItemIsEditable));
    // Queued before the key press, because the prompt opens and is answered while that key is
    // being handled. The pair is whether the prompt is accepted and the text typed.
    dialogs->inputs.push_back({true, QStringLiteral("2468")});
    // Return asks for the code when the current cell is in the code column, so that cell is
    // selected first.
    grid->setCurrentIndex(model->index(row, code));
    QTest::keyClick(grid, Qt::Key_Return);
    // Compares the whole list: exactly one prompt appeared, and it was hidden.
    ASSERT_EQ(prompts->masked, std::vector<bool>{true});
    EXPECT_EQ(grid->text(row, QStringLiteral("CODIGO")), QStringLiteral("********"));
    // The dataset holds something other than the typed code even before the post, so the plain
    // text never has to reach the table.
    EXPECT_NE(dm().IBcajero->asString(QStringLiteral("CODIGO")), QStringLiteral("2468"));
    press(w->DatosUsuarios->button(Nav::Post));
    ASSERT_EQ(dm().IBcajero->state(), data::DatasetState::Browse) << dialogs->lastText().toStdString();

    // Durable with the program's next commit; the table holds the protected form only.
    startup->mainWindow()->Salir->trigger();
    const QString stored = storedCode(10);
    // Plain codes go up to LegacyMaxLength, so a longer text cannot be one of them.
    EXPECT_GT(stored.size(), CashierCode::LegacyMaxLength);
    EXPECT_FALSE(stored.contains(QStringLiteral("2468")));
    EXPECT_TRUE(CashierCode::check(stored, QStringLiteral("2468")));

    // The first program is destroyed before the second starts, so the login below relies on what
    // was stored and not on anything in memory.
    startup.reset();
    ASSERT_TRUE(start());
    EXPECT_EQ(loginAs(QStringLiteral("ANA"), QStringLiteral("2468")), QDialog::Accepted);
    db::ConnectParams p;
    p.database = dbPath;
    // Checks the login as the till does, with a connection and transaction of its own, outside the
    // back office session.
    auto till = db::Connection::attach(p);
    db::Transaction tr(*till, db::LockWait::NoWait);
    EXPECT_TRUE(pos::CashierLogin::check(tr, QStringLiteral("ANA"), QStringLiteral("2468")).accepted);
    // One digit off. Without this, a check that accepted every code would pass the line above.
    EXPECT_FALSE(pos::CashierLogin::check(tr, QStringLiteral("ANA"), QStringLiteral("2469")).accepted);
}

// Covers both kinds of stored code. Saving a row whose code is still plain turns it into the
// protected form, while a code that is already protected must come through a save unchanged.
TEST_F(InitialWindows, StoredCodesAreNeverShownAndALegacyCodeBecomesProtectedOnSave)
{
    TFdi* w = openWindow<TFdi>("TFdi", "&Datos iniciales");
    ASSERT_TRUE(w);
    auto* grid = w->DBGrid1;
    data::Dataset& users = *dm().IBcajero;
    for (int r = 0; r < users.recordCount(); ++r) {
        auto* m = grid->dataSource();
        // Asks for EditRole, the value a cell editor would receive, because the mask has to hold
        // there as well as on screen.
        const QString shown = m->data(m->index(r, grid->column(QStringLiteral("CODIGO"))), Qt::EditRole).toString();
        const bool hasCode = !users.valueAt(r, QStringLiteral("CODIGO")).toString().isEmpty();
        // A user without a code shows an empty cell, so the asterisks also tell who has one.
        EXPECT_EQ(shown, hasCode ? QStringLiteral("********") : QString()) << r;
    }
    // Taken before any change, to be compared character by character after the row is saved.
    const QString adminBefore = storedCode(1);

    // VIEJO still has the plain code of an earlier version; saving the row protects it.
    ASSERT_TRUE(users.locate(QStringLiteral("NOMBRE"), QStringLiteral("VIEJO")));
    // Just the type is changed. The code is not entered again, so the protection has to come from
    // the save itself.
    setCell(grid, QStringLiteral("TIPO"), QStringLiteral("DEPOSITO"));
    press(w->DatosUsuarios->button(Nav::Post));
    ASSERT_EQ(users.state(), data::DatasetState::Browse) << dialogs->lastText().toStdString();
    // A row whose code is left untouched keeps it as it was.
    ASSERT_TRUE(users.locate(QStringLiteral("NOMBRE"), QStringLiteral("ADMINISTRADOR")));
    setCell(grid, QStringLiteral("NOMBRE"), QStringLiteral("ADMIN"));
    press(w->DatosUsuarios->button(Nav::Post));
    dm().commitOnExit();

    const QString old = storedCode(4);
    EXPECT_GT(old.size(), CashierCode::LegacyMaxLength);
    // The protected form must still match the old code, or the user would be locked out by an
    // unrelated edit.
    EXPECT_TRUE(CashierCode::check(old, QStringLiteral("1234")));
    EXPECT_EQ(storedCode(1), adminBefore);
    startup.reset();
    ASSERT_TRUE(start());
    EXPECT_EQ(loginAs(QStringLiteral("VIEJO"), QStringLiteral("1234")), QDialog::Accepted);
}

TEST_F(InitialWindows, ARepeatedUserNumberIsWordedByTheDictionaryAndTheRowStaysInEdit)
{
    TFdi* w = openWindow<TFdi>("TFdi", "&Datos iniciales");
    ASSERT_TRUE(w);
    press(w->DatosUsuarios->button(Nav::Insert));
    // User 2 already exists, which is what breaks the key when the row is posted.
    setCell(w->DBGrid1, QStringLiteral("ID"), 2);
    setCell(w->DBGrid1, QStringLiteral("NOMBRE"), QStringLiteral("OTRO"));
    // A code is supplied so that the check for a missing one passes and the post gets as far as
    // the database.
    dialogs->inputs.push_back({true, QStringLiteral("99")});
    w->askCode();
    press(w->DatosUsuarios->button(Nav::Post));
    // This is the sentence loaded for PK_CAJEROS in SetUp, so the error was matched by the name of
    // its constraint.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ya existe un usuario con ese número."));
    EXPECT_EQ(dm().IBcajero->state(), data::DatasetState::Insert);
    EXPECT_EQ(dm().IBcajero->asString(QStringLiteral("NOMBRE")), QStringLiteral("OTRO"));
}

// Means 0 to 4 belong to the tills: they can be neither deleted nor renumbered, but their other
// fields stay open to change. The test tries each refusal first and then edits means 2.
TEST_F(InitialWindows, TheTillsPaymentMeansKeepTheirNumbersAndStay)
{
    TFormapago* w = openWindow<TFormapago>("TFormapago", "&Formas de pago");
    ASSERT_TRUE(w);
    data::TableDataset& means = *w->tmedios;
    ASSERT_TRUE(means.active());
    EXPECT_EQ(means.recordCount(), 5);
    EXPECT_EQ(w->DBEdit1->text(), QStringLiteral("0"));
    EXPECT_EQ(w->DBEdit2->text(), QStringLiteral("CONTADO"));

    press(w->DBNavigator1->button(Nav::Delete));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("El medio de pago 0 lo usan las cajas: no se puede borrar."));
    EXPECT_EQ(dialogs->shown.size(), 1u) << "refused before the question";

    // Two steps from means 0 lead to means 2, the cheque.
    press(w->DBNavigator1->button(Nav::Next));
    press(w->DBNavigator1->button(Nav::Next));
    w->DBEdit1->clear();
    QTest::keyClicks(w->DBEdit1, QStringLiteral("7"));
    press(w->DBNavigator1->button(Nav::Post));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("El medio de pago 2 lo usan las cajas: su número no se puede cambiar."));
    // The refused post leaves the record in Edit with the 7 still typed in.
    EXPECT_EQ(means.state(), data::DatasetState::Edit);
    // Brings the number back to 2; otherwise the next post would be refused again for the same
    // reason.
    press(w->DBNavigator1->button(Nav::Cancel));
    // Its name, surcharge and picture may change.
    QTest::keyClicks(w->DBEdit2, QStringLiteral(" al dia"));
    // The typed text is added to the existing CHEQUE, and the field turns it into capitals.
    EXPECT_EQ(w->DBEdit2->text(), QStringLiteral("CHEQUE AL DIA"));
    w->DBCheckBox1->click();
    w->DBEdit3->clear();
    QTest::keyClicks(w->DBEdit3, QStringLiteral("10,5"));
    press(w->DBNavigator1->button(Nav::Post));
    ASSERT_EQ(means.state(), data::DatasetState::Browse) << dialogs->lastText().toStdString();
    dm().commitOnExit();
    EXPECT_EQ(otherScalar(QStringLiteral("select NOMBRE from FORMADEPAGO where ID = 2")).toString(), QStringLiteral("CHEQUE AL DIA"));
    // The check box is stored as a number: 1 when ticked.
    EXPECT_EQ(otherScalar(QStringLiteral("select RECARGO from FORMADEPAGO where ID = 2")).toInt(), 1);
    // Typed as 10,5 with a decimal comma.
    EXPECT_DOUBLE_EQ(otherScalar(QStringLiteral("select POR_RECARGO from FORMADEPAGO where ID = 2")).toDouble(), 10.5);
    EXPECT_EQ(otherScalar(QStringLiteral("select count(*) from FORMADEPAGO")).toInt(), 5);
}

TEST_F(InitialWindows, OtherMeansComeAndGoAfterTheQuestionAndARepeatedNumberIsWorded)
{
    TFormapago* w = openWindow<TFormapago>("TFormapago", "&Formas de pago");
    ASSERT_TRUE(w);
    data::TableDataset& means = *w->tmedios;
    press(w->DBNavigator1->button(Nav::Insert));
    // Number 3 is one of the tills' means, so the insert runs into the primary key and gets the
    // dictionary's sentence.
    QTest::keyClicks(w->DBEdit1, QStringLiteral("3"));
    QTest::keyClicks(w->DBEdit2, QStringLiteral("vale"));
    press(w->DBNavigator1->button(Nav::Post));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ya existe un medio de pago con ese número."));
    EXPECT_EQ(means.state(), data::DatasetState::Insert);
    // Just the number is typed again. The name survives the refused post, and shows up as VALE
    // once the row is stored.
    w->DBEdit1->clear();
    QTest::keyClicks(w->DBEdit1, QStringLiteral("9"));
    press(w->DBNavigator1->button(Nav::Post));
    ASSERT_EQ(means.state(), data::DatasetState::Browse) << dialogs->lastText().toStdString();
    // Found by its key, so the check does not depend on where the cursor stands after the post.
    ASSERT_TRUE(means.locate(QStringLiteral("ID"), 9));
    EXPECT_EQ(w->DBEdit2->text(), QStringLiteral("VALE"));

    // Only this one left (the others removed outside the window): the question comes first.
    db::Query(dm().DB.transaction(), QStringLiteral("delete from FORMADEPAGO where ID <= 4")).exec();
    // The delete went past the dataset, which still holds the old rows until it is read again. It
    // ran in the program's own transaction, so no commit is needed to see it.
    press(w->DBNavigator1->button(Nav::Refresh));
    ASSERT_EQ(means.recordCount(), 1);
    dialogs->shown.clear();
    // Number 9 is not one of the tills' means, so the question is asked this time. Answering No
    // must leave the row in place.
    dialogs->answers = {QMessageBox::No};
    press(w->DBNavigator1->button(Nav::Delete));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("¿Desea eliminar el registro?"));
    EXPECT_EQ(means.recordCount(), 1);
    dialogs->answers = {QMessageBox::Yes};
    press(w->DBNavigator1->button(Nav::Delete));
    // Deleting the last row leaves an open, empty table.
    EXPECT_TRUE(means.isEmpty());
}

TEST_F(InitialWindows, TheMeansPictureIsPastedFromTheClipboardWhileEditing)
{
    TFormapago* w = openWindow<TFormapago>("TFormapago", "&Formas de pago");
    ASSERT_TRUE(w);
    QImage card(QSize(40, 24), QImage::Format_RGB32);
    card.fill(QColor(10, 120, 200));
    QGuiApplication::clipboard()->setImage(card);
    press(w->DBNavigator1->button(Nav::Next));

    // While browsing, the paste is refused with a hint and must not switch the record into Edit by
    // itself.
    QTest::keyClick(w->DBImage1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Coloque el registro en modo de edición, y pegue la imágen desde el portapapeles."));
    EXPECT_EQ(w->tmedios->state(), data::DatasetState::Browse);

    press(w->DBNavigator1->button(Nav::Edit));
    QTest::keyClick(w->DBImage1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->DBImage1->picture().size(), card.size());
    press(w->DBNavigator1->button(Nav::Post));
    ASSERT_EQ(w->tmedios->state(), data::DatasetState::Browse) << dialogs->lastText().toStdString();
    dm().commitOnExit();
    const QImage stored = QImage::fromData(otherScalar(QStringLiteral("select IMAGEN from FORMADEPAGO where ID = 1")).toByteArray());
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.size(), card.size());
    // The picture has a single colour, so one pixel is enough to show that the colours came
    // through storing unchanged.
    EXPECT_EQ(stored.pixelColor(5, 5), QColor(10, 120, 200));

    // The commit closed the table; showing the window again opens it and shows the picture.
    w->BitBtn1->click();
    // The registry returns the same window object, so the checks below see a window shown for the
    // second time and not a new one.
    ASSERT_EQ(openWindow<TFormapago>("TFormapago", "&Formas de pago"), w);
    // The reopened table starts at the first record, means 0, which has no picture. Moving on to
    // means 1 has to bring the stored one back.
    EXPECT_TRUE(w->DBImage1->picture().isNull());
    press(w->DBNavigator1->button(Nav::Next));
    EXPECT_EQ(w->DBImage1->picture().size(), card.size());
}

TEST_F(InitialWindows, SubCategoriesGetTheirKeyFromTheDatabase)
{
    TFSUBrubros1* w = openWindow<TFSUBrubros1>("TFSUBrubros1", "S&Ub rubros");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* model = w->DBGrid1->dataSource();
    EXPECT_EQ(w->DBGrid1->captions(), (QStringList{"Nº RUBRO", "Nº S. R. 1", "DESCRIPCION SUBRUBRO"}));
    // Both rows get the same category and the same number 5, so the key in ID is all that can tell
    // them apart besides the name.
    for (const char* name : {"LACTEOS", "QUESOS"}) {
        press(w->DBNavigator1->button(Nav::Insert));
        setCell(w->DBGrid1, QStringLiteral("IDRUB"), QStringLiteral("1"));
        setCell(w->DBGrid1, QStringLiteral("NRO"), QStringLiteral("5"));
        setCell(w->DBGrid1, QStringLiteral("SUBRUBRO"), QString::fromLatin1(name));
        press(w->DBNavigator1->button(Nav::Post));
        ASSERT_EQ(dm().IBTSUBR1->state(), data::DatasetState::Browse) << dialogs->lastText().toStdString();
        // The key is known as soon as the row is posted, without waiting for a commit or a fresh
        // read.
        EXPECT_GT(dm().IBTSUBR1->asInt(QStringLiteral("ID")), 0);
    }
    // A number that is not one stays out of the row.
    EXPECT_FALSE(model->setData(model->index(dm().IBTSUBR1->recNo(), w->DBGrid1->column(QStringLiteral("NRO"))),
                                QStringLiteral("5x")));
    // The message names the column by its caption in the grid, not by the field NRO.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nº S. R. 1 debe ser un número entero."));
    w->BitBtn1->click();
    EXPECT_FALSE(w->isVisible());
    dm().commitOnExit();
    // Counts distinct keys: two means that each row received its own, and that the refused "5x"
    // added nothing.
    EXPECT_EQ(otherScalar(QStringLiteral("select count(distinct ID) from SUBRUBROS")).toInt(), 2);
}

} // namespace
