// "Exportar/Importar" from the main window: the operation list and the ten lists, an export of the
// article table as its window filters and orders it, imports through the wizard (a key match updated,
// the rest inserted; one bad row storing nothing), and the purchase lists refused for import.

#include "BackofficeFixture.h"

#include "ExportDialog.h"
#include "ImportWizard.h"
#include "TFexp_imp.h"
#include "TForm2.h"
#include "WindowRegistry.h"
#include "data/TableDataset.h"
#include "exchange/TextDecoding.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using backoffice::TFexp_imp;

namespace {

// Exercises the exchange window against five known articles, with scripted dialogs in the user's
// place. A test queues a file name in dialogs->fileNames and sets dialogHandler before it clicks
// BAsistente, because the dialog runs inside that click. choose() must come earlier still, as it
// sets the operation (0 exports, 1 imports) and the list. Results are then read from the last
// message, from the written file, and from articles(), which looks through a fresh connection and
// so sees committed rows. The settings test works on the export dialog directly, without the
// window's buttons.
class ExchangeWindow : public BackofficeFixture {
protected:
    void SetUp() override
    {
        BackofficeFixture::SetUp();
        ASSERT_TRUE(start());
        ASSERT_EQ(loginAs(QStringLiteral("ADMINISTRADOR"), QStringLiteral("4321")), QDialog::Accepted);
        dialogs->dialogHandler = nullptr;
        dialogs->shown.clear();
        // The numbers follow neither the names nor the prices, so a result in name order cannot
        // come about by chance. ARROZ costs exactly 80 and CAFE 5, which puts them on either side
        // of the export test's limit.
        for (const char* row : {"(1, 'YERBA', 150, 'B')", "(2, 'ARROZ', 80, 'A')", "(3, 'FIDEOS', 95, 'C')",
                                "(4, 'ACEITE', 900, 'D')", "(5, 'CAFE', 5, 'E')"})
            run(QStringLiteral("insert into ARTICULOS (ID, ARTICULO, PRUN, CODFAB) values %1").arg(QLatin1String(row)));
        QPushButton* b = startup->mainWindow()->button(QStringLiteral("&Utilidades"), QStringLiteral("&Exportar/Importar"));
        ASSERT_TRUE(b && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        w = backoffice::windows().find<TFexp_imp>(QStringLiteral("TFexp_imp"));
        ASSERT_TRUE(w && w->isVisible());
    }

    // Each statement gets its own connection and is committed on return, so the program meets the
    // row as another user's finished work.
    void run(const QString& sql)
    {
        db::ConnectParams p;
        p.database = dbPath;
        auto other = db::Connection::attach(p);
        testsupportRun(*other, sql);
    }
    // The commit comes last, so a statement that throws in exec never reaches it.
    static void testsupportRun(db::Connection& c, const QString& sql)
    {
        db::Transaction tr(c, db::LockWait::Wait);
        db::Query q(tr, sql);
        q.exec();
        tr.commit();
    }

    // Picks the operation and the list as a user would, with keys and mouse. The operation must be
    // an entry of the combo box, because the loop ends only when that index is reached.
    void choose(int operation, int source)
    {
        w->Coperacion->setFocus();
        // The box starts at -1, so operation 1 takes two presses of Down; when it is already
        // chosen no key is sent.
        while (w->Coperacion->currentIndex() != operation)
            QTest::keyClick(w->Coperacion, operation > w->Coperacion->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(w->fuentes->button(source), Qt::LeftButton);
        ASSERT_TRUE(w->fuentes->button(source)->isChecked());
    }

    // It returns void because ASSERT_TRUE needs that. The file is closed when f goes out of scope,
    // so its bytes are written out before an import opens it.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The wizard answered: the file through its chooser, the rest as it proposes.
    void importThrough(const QString& path)
    {
        // Answers the file chooser that BArchivo opens. When no wizard appears the name stays in
        // the queue, and the caller has to clear it.
        dialogs->fileNames.push_back(path);
        dialogs->dialogHandler = [this](QDialog* d) {
            auto* wizard = qobject_cast<backoffice::ImportWizard*>(d);
            if (!wizard)
                return int(QDialog::Rejected);
            // Lets a test tell a list refused before the wizard from one refused inside it.
            ++wizards;
            // The mode is not chosen here: this is what the wizard must propose by itself.
            EXPECT_EQ(wizard->CModo->currentText(), QStringLiteral("Update or Insert"));
            QTest::mouseClick(wizard->BArchivo, Qt::LeftButton);
            QTest::mouseClick(wizard->BImportar, Qt::LeftButton);
            return wizard->result();
        };
        QTest::mouseClick(w->BAsistente, Qt::LeftButton);
    }

    // Reads through a new connection, so rows still pending in the program do not count. The order
    // by ID makes positions predictable: with numbers from 1 without gaps, rows[1] is article 2.
    std::vector<QVariantList> articles()
    {
        db::ConnectParams p;
        p.database = dbPath;
        auto other = db::Connection::attach(p);
        db::Transaction tr(*other, db::LockWait::Wait);
        db::Query q(tr, QStringLiteral("select ID, ARTICULO, PRUN from ARTICULOS order by ID"));
        q.exec();
        std::vector<QVariantList> out;
        while (q.next())
            out.push_back({q.value(0), q.value(1), q.value(2)});
        return out;
    }

    // Owned elsewhere; SetUp takes it from the window registry.
    TFexp_imp* w = nullptr;
    int wizards = 0;
};

} // namespace

TEST_F(ExchangeWindow, OperationListAndTheTenSources)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Exportar/Importar"));
    EXPECT_EQ(w->Coperacion->currentIndex(), -1);
    EXPECT_EQ(w->Coperacion->placeholderText(), QStringLiteral("Elija aquí..."));
    EXPECT_EQ(w->RGfuente->title(), QStringLiteral("Seleccione la fuente de datos"));
    QStringList names;
    // The position in this list is also the source number used by the other tests: 0 for articles,
    // 4 and 5 for purchases, 6 for brands.
    for (QAbstractButton* b : w->fuentes->buttons())
        names << b->text();
    EXPECT_EQ(names, (QStringList{"Artículos", "Clientes", "Detalle de facturación", "Cabecera de facturas", "Detalle de compras",
                                  "Cabecera de compras", "Marcas", "Proveedores", "Rubros", "Sub Rubros"}));
    EXPECT_EQ(w->fuentes->checkedId(), 0);
    int opened = 0;
    // The comma expression counts the dialog and then rejects it. Since list 0 is already checked,
    // the missing operation is the one thing that can hold the click back.
    dialogs->dialogHandler = [&](QDialog*) { return ++opened, int(QDialog::Rejected); };
    QTest::mouseClick(w->BAsistente, Qt::LeftButton); // no operation chosen: nothing
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(dialogs->shown.empty());
    QTest::mouseClick(w->BCerrar, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ExchangeWindow, ArticlesExportAsTheArticleWindowFiltersAndOrdersThem)
{
    // Plays the part of the article window's table. The export should take its filter and order
    // from here and not from the window under test.
    data::TableDataset table(dm().session(), QStringLiteral("TablaArticulos"), QStringLiteral("ARTICULOS"));
    table.setIndexFieldNames(QStringLiteral("ARTICULO"));
    // Keeps 900, 80, 95 and 150 and drops CAFE at 5: four rows of five, with 80 itself still
    // included.
    table.setFilter([](const data::RowRef& r) { return r.asDouble(QStringLiteral("PRUN")) >= 80; });
    table.open();
    dm().setWindowTable(backoffice::Tdm::WindowTable::Articles, &table);

    const QString path = dir.filePath(QStringLiteral("articulos.csv"));
    dialogs->fileNames.push_back(path);
    dialogs->dialogHandler = [](QDialog* d) {
        auto* e = qobject_cast<backoffice::ExportDialog*>(d);
        if (!e)
            return int(QDialog::Rejected);
        e->Formatos->setCurrentItem(e->Formatos->findItems(QStringLiteral("CSV File"), Qt::MatchExactly).first());
        // Only PRUN and ARTICULO, PRUN first and with a caption of its own.
        for (int r = 0; r < e->Campos->rowCount(); ++r) {
            const QString name = e->Campos->item(r, 0)->text();
            e->Campos->item(r, 0)->setCheckState(name == QLatin1String("ARTICULO") || name == QLatin1String("PRUN") ? Qt::Checked : Qt::Unchecked);
            if (name == QLatin1String("PRUN"))
                e->Campos->item(r, 1)->setText(QStringLiteral("Precio"));
        }
        int prun = -1;
        for (int r = 0; r < e->Campos->rowCount(); ++r)
            if (e->Campos->item(r, 0)->text() == QLatin1String("PRUN"))
                prun = r;
        // BSubir moves the current row, so PRUN's row is looked up and made current first.
        e->Campos->setCurrentCell(prun, 0);
        // Each click lifts the field by one place until it is in row 0. The selection has to
        // travel with the field, since it is not set again between clicks.
        while (e->Campos->item(0, 0)->text() != QLatin1String("PRUN"))
            QTest::mouseClick(e->BSubir, Qt::LeftButton);
        for (int r = 0; r < e->Campos->rowCount(); ++r)
            EXPECT_NE(e->Campos->item(r, 0)->text(), QStringLiteral("IMAGEN")) << "pictures are not offered";
        QTest::mouseClick(e->BExportar, Qt::LeftButton);
        return e->result();
    };
    choose(0, 0);
    QTest::mouseClick(w->BAsistente, Qt::LeftButton);
    ASSERT_FALSE(dialogs->shown.empty());
    // The heading line is not counted: four articles make a file of five lines.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Se exportaron 4 filas a %1.").arg(path));
    // PRUN comes first under its new caption while ARTICULO keeps its field name. The rows are in
    // name order, so article 4, ACEITE, leads.
    EXPECT_EQ(exchange::TextDecoding::readFile(path),
              QStringLiteral("Precio;ARTICULO\r\n900;ACEITE\r\n80;ARROZ\r\n95;FIDEOS\r\n150;YERBA\r\n"));
    // The table is a local variable, so the data module must let go of its address before the test
    // ends.
    dm().setWindowTable(backoffice::Tdm::WindowTable::Articles, nullptr);
}

TEST_F(ExchangeWindow, UpdateOrInsertThroughTheWizardUpdatesOneAndInsertsAnother)
{
    const QString path = dir.filePath(QStringLiteral("nuevos.csv"));
    // Article 2 exists and is updated; 6 does not and is inserted. The price 85,50 reads as 85.5,
    // and a doubled quote inside a quoted field stands for one quote, which gives SAL "FINA".
    writeFile(path, "ID;ARTICULO;PRUN\r\n2;ARROZ LARGO FINO;85,50\r\n6;\"SAL \"\"FINA\"\"\";12\r\n");
    // Opened before the import, so the last check can show that an already open table is brought
    // up to date.
    dm().IBTAC_ART->open();
    choose(1, 0);
    importThrough(path);
    EXPECT_EQ(wizards, 1);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Importación terminada: 1 filas nuevas, 1 actualizadas."));
    const auto rows = articles();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1], (QVariantList{2, QStringLiteral("ARROZ LARGO FINO"), 85.5}));
    EXPECT_EQ(rows[5], (QVariantList{6, QStringLiteral("SAL \"FINA\""), 12.0}));
    EXPECT_EQ(dm().IBTAC_ART->recordCount(), 6) << "the table shows what was imported";
}

TEST_F(ExchangeWindow, AnImportWithOneBadRowStoresNothingAndLogsIt)
{
    const QString path = dir.filePath(QStringLiteral("malo.csv"));
    writeFile(path, "ID;ARTICULO;PRUN\r\n2;ARROZ LARGO FINO;85,50\r\n7;PAN;doce\r\n8;LECHE;10\r\n");
    choose(1, 0);
    importThrough(path);
    const QString log = backoffice::ListExchange::errorLogPath();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs->lastText().contains(log)) << dialogs->lastText().toStdString();
    EXPECT_EQ(exchange::TextDecoding::readFile(log), QStringLiteral("Fila 3: PRUN: «doce» no es un número\r\n"));
    // Rows the import had left pending would be committed here and then show up in articles(), so
    // five rows afterwards prove that none were waiting.
    dm().commitRetaining();
    const auto rows = articles();
    ASSERT_EQ(rows.size(), 5u);
    // The change to article 2 came before the bad row and still must not be stored.
    EXPECT_EQ(rows[1][1], QStringLiteral("ARROZ"));
}

TEST_F(ExchangeWindow, PurchaseListsAreRefusedBeforeAnyFileIsChosen)
{
    for (int source : {4, 5}) {
        // Messages and the wizard count start afresh for each list, so the size of 1 below belongs
        // to this round.
        dialogs->shown.clear();
        wizards = 0;
        choose(1, source);
        // The file does not exist and need not: the refusal comes before a chooser could open.
        importThrough(dir.filePath(QStringLiteral("compras.csv")));
        EXPECT_EQ(wizards, 0);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("\"%1\" es una consulta de solo lectura: no se puede importar en ella.")
                                           .arg(w->fuentes->button(source)->text()));
        // The name was never used, and left in the queue it would be the first answer to a later
        // chooser.
        dialogs->fileNames.clear();
    }
}

TEST_F(ExchangeWindow, ExportSettingsAreSavedAndLoadedByTheDialogButtons)
{
    const QString ini = dir.filePath(QStringLiteral("exportar.ini"));
    backoffice::ListExchange lists(dm());
    backoffice::ExportDialog first(QStringLiteral("Marcas"), lists.offeredColumns(6));
    // Row 12 is the SQL format, as the check on the loaded options confirms.
    first.Formatos->setCurrentRow(12);
    first.ESeparador->setText(QStringLiteral(","));
    // Starts at 1, so the first column stays checked and exactly one field is saved.
    for (int r = 1; r < first.Campos->rowCount(); ++r)
        first.Campos->item(r, 0)->setCheckState(Qt::Unchecked);
    dialogs->fileNames.push_back(ini);
    QTest::mouseClick(first.BGuardar, Qt::LeftButton);

    // A new dialog on the same columns. It was never touched, so the values checked below have to
    // come from the saved file.
    backoffice::ExportDialog second(QStringLiteral("Marcas"), lists.offeredColumns(6));
    dialogs->fileNames.push_back(ini);
    QTest::mouseClick(second.BCargar, Qt::LeftButton);
    EXPECT_EQ(second.options().format, QStringLiteral("SQL"));
    EXPECT_EQ(second.options().separator, QStringLiteral(","));
    ASSERT_EQ(second.options().fields.size(), 1u);
    EXPECT_EQ(second.options().fields[0].name, first.Campos->item(0, 0)->text());
}
