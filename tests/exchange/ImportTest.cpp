// Imports into a real database: all or nothing under one savepoint of the program's transaction, the
// refused rows logged by their row in the file, the three modes, and categories keeping their ID.

#include "ExchangeFixture.h"

#include "TestSupport.h"
#include "data/TableMeta.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExchangeSettings.h"
#include "exchange/Importer.h"
#include "exchange/ReaderFactory.h"
#include "exchange/TableColumns.h"
#include "exchange/ValueConverter.h"
#include "exchange/ZipArchive.h"

#include <QFile>

using namespace exchange;

namespace {

// Gives each test a database with one article, ID 10, and an open transaction to import through.
// The folder belongs to the base class, so it is destroyed after the connection and the
// transaction, while the files in it are no longer in use.
class ImportFixture : public ExchangeFiles {
protected:
    void SetUp() override
    {
        conn = testsupport::createScratchDatabase(file(QStringLiteral("imp.fdb")));
        testsupport::run(*conn, QStringLiteral("insert into ARTICULOS (ID, ARTICULO, PRUN, CODFAB) values (10, 'YERBA 1KG', 100, 'Y1')"));
        // Opened after the article is inserted, so that the import finds ID 10 as an existing row.
        tr = std::make_unique<db::Transaction>(*conn, db::LockWait::Wait);
    }
    void TearDown() override
    {
        // The transaction lives on the connection, so it must end before the detach.
        tr.reset();
        conn->detach();
    }

    // Writes the text as UTF-8 to in.csv and runs the full import over it: columns and key are
    // read from the database, the reader is chosen from the file and the options. Each call
    // overwrites in.csv, so a test can import several times. The checks are EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    ImportResult import(const QString& table, const QString& csv, ImportOptions options)
    {
        QFile f(file(QStringLiteral("in.csv")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv.toUtf8());
        // Closing flushes the text to disk before the reader opens the same file.
        f.close();
        // Columns and key are read through the same transaction that the import writes with, so
        // they match what it sees.
        Importer importer(*tr, table, TableColumns::read(*tr, table), data::TableMeta::read(*tr, table).key);
        auto reader = ReaderFactory::open(file(QStringLiteral("in.csv")), options);
        return importer.run(*reader, options, file(QStringLiteral("error.log")));
    }

    // Pairs a table column with the position of its column in the file, counted from 0.
    static ImportOptions articles(std::vector<ImportMapping> mapping = {{QStringLiteral("ID"), 0}, {QStringLiteral("ARTICULO"), 1},
                                                                        {QStringLiteral("PRUN"), 2}, {QStringLiteral("FECHA"), 3}})
    {
        ImportOptions o;
        o.mapping = std::move(mapping);
        return o;
    }

    std::vector<QVariantList> stored(const QString& sql) { return testsupport::rows(*conn, sql); }

    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Transaction> tr;
};

} // namespace

TEST_F(ImportFixture, UpdateOrInsertUpdatesTheMatchAndInsertsTheRest)
{
    // Covers both outcomes in one file: ID 10 exists and is updated, ID 11 is new and is inserted.
    // The cells also carry doubled quotes, a decimal comma, and the words True and Null.
    const ImportResult r = import(QStringLiteral("ARTICULOS"),
        QStringLiteral("ID;ARTICULO;PRUN;FECHA\r\n10;\"YERBA \"\"SUAVE\"\"\";-120,50;09/03/2024\r\n11;AZÚCAR;True;Null\r\n"), articles());
    ASSERT_TRUE(r.stored()) << r.refused.join(u'\n').toStdString();
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.inserted, 1);
    const auto rows = stored(QStringLiteral("select ID, ARTICULO, PRUN, FECHA, CODFAB from ARTICULOS order by ID"));
    ASSERT_EQ(rows.size(), 2u);
    // CODFAB is not in the mapping, so the update leaves its "Y1" alone. "-120,50" is stored as
    // -120.5.
    EXPECT_EQ(rows[0], (QVariantList{10, QStringLiteral("YERBA \"SUAVE\""), -120.5, QDate(2024, 3, 9), QStringLiteral("Y1")}));
    EXPECT_EQ(rows[1][1], QStringLiteral("AZÚCAR"));
    // True in a decimal column is stored as 1, and the word Null as a NULL, not as text.
    EXPECT_EQ(rows[1][2], 1.0);
    EXPECT_TRUE(rows[1][3].isNull());
}

TEST_F(ImportFixture, InsertAndUpdateModesKeepToTheirRows)
{
    ImportOptions insert = articles({{QStringLiteral("ID"), 0}, {QStringLiteral("ARTICULO"), 1}});
    insert.mode = ImportMode::Insert;
    const ImportResult dup = import(QStringLiteral("ARTICULOS"), QStringLiteral("ID;ARTICULO\r\n10;OTRA\r\n"), insert);
    ASSERT_EQ(dup.refused.size(), 1);
    // The captions are row 1 of the file, so the first record is row 2. Only the start of the
    // message is compared.
    EXPECT_TRUE(dup.refused[0].startsWith(QLatin1String("Fila 2: "))) << dup.refused[0].toStdString();

    ImportOptions update = insert;
    update.mode = ImportMode::Update;
    const ImportResult missing = import(QStringLiteral("ARTICULOS"), QStringLiteral("ID;ARTICULO\r\n10;CAMBIADA\r\n12;NUEVA\r\n"), update);
    // Update mode refuses a key that is not in the table: ID 12 is in the third row of the file.
    EXPECT_EQ(missing.refused, QStringList{QStringLiteral("Fila 3: ID: no hay un registro con esa clave")});
    // The change to ID 10 came before the refusal and was undone with it, so the old name is still
    // there.
    EXPECT_EQ(stored(QStringLiteral("select ARTICULO from ARTICULOS")).at(0).at(0), QStringLiteral("YERBA 1KG"));
}

TEST_F(ImportFixture, OneBadRowStoresNothingAndTheLogListsEveryRefusal)
{
    // Something pending in the program's transaction before the import is not undone with it.
    {
        db::Query q(*tr, QStringLiteral("update ARTICULOS set CODFAB = 'PENDIENTE' where ID = 10"));
        q.exec();
    }
    // Five of the six records are bad, each in its own way, and the first is good to show that it
    // is undone too. The record with ID 20 has a line break inside quotes and still counts as one
    // row, so the next one is row 4 and not 5. The placeholder becomes a text of 101 characters,
    // one more than ARTICULO admits.
    const ImportResult r = import(QStringLiteral("ARTICULOS"),
        QStringLiteral("ID;ARTICULO;PRUN;FECHA\r\n"
                       "10;CAMBIADO;1;01/01/2024\r\n"
                       "20;\"DOS\r\nLINEAS\";abc;01/01/2024\r\n"
                       "21;BIEN;2;2024-01-01\r\n"
                       "22;%1;3;\r\n"
                       "23;PESO Ω;1,005;\r\n"
                       "24;OK;4;31/02/2024\r\n").arg(QString(101, u'x')),
        articles());
    EXPECT_FALSE(r.stored());
    // The counts are zero although the first record could be stored, so they report what remains
    // and not what was tried.
    EXPECT_EQ(r.inserted + r.updated, 0);
    // The import goes on after a refusal, so the user gets the whole list at once. 31/02/2024 has
    // the right form but is no real date, and gets the same message as a date in another format.
    const QStringList want{
        QStringLiteral("Fila 3: PRUN: «abc» no es un número"),
        QStringLiteral("Fila 4: FECHA: «2024-01-01» no es una fecha con el formato dd/MM/yyyy"),
        QStringLiteral("Fila 5: ARTICULO: el texto tiene 101 caracteres y el campo admite 100"),
        QStringLiteral("Fila 6: ARTICULO: el carácter «Ω» no existe en Windows-1252"),
        QStringLiteral("Fila 7: FECHA: «31/02/2024» no es una fecha con el formato dd/MM/yyyy"),
    };
    EXPECT_EQ(r.refused, want);
    EXPECT_EQ(r.logPath, file(QStringLiteral("error.log")));
    QFile log(r.logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log holds the same lines as the result, in the same order, each ended by CR LF,
    // including the last.
    EXPECT_EQ(QString::fromUtf8(log.readAll()), want.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    // Stores what the transaction still holds, which must be the earlier change to CODFAB and
    // nothing of the import.
    tr->commit();
    const auto rows = stored(QStringLiteral("select ID, ARTICULO, CODFAB from ARTICULOS order by ID"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QVariantList{10, QStringLiteral("YERBA 1KG"), QStringLiteral("PENDIENTE")}));
}

TEST_F(ImportFixture, CategoriesKeepTheFileIdAndAnEmptyIdIsTheDatabases)
{
    ImportOptions o;
    o.mapping = {{QStringLiteral("ID"), 0}, {QStringLiteral("NRO"), 1}, {QStringLiteral("RUBRO"), 2}};
    // Three ways to give an ID: 57 is taken as it is, while an empty cell and a 0 both leave the
    // choice to the database.
    const ImportResult r = import(QStringLiteral("RUBROS"), QStringLiteral("ID;NRO;RUBRO\r\n57;1;ALMACEN\r\n;2;BEBIDAS\r\n0;3;LIMPIEZA\r\n"), o);
    ASSERT_TRUE(r.stored()) << r.refused.join(u'\n').toStdString();
    auto rows = stored(QStringLiteral("select NRO, ID from RUBROS order by NRO"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], 57);
    // The IDs the database gives are not fixed, so they are only checked to be nonzero and
    // different from each other.
    EXPECT_NE(rows[1][1].toInt(), 0);
    EXPECT_NE(rows[2][1].toInt(), 0);
    EXPECT_NE(rows[1][1], rows[2][1]);
    // Updating by NRO keeps an ID the file leaves empty, and takes one it gives.
    const ImportResult again = import(QStringLiteral("RUBROS"), QStringLiteral("ID;NRO;RUBRO\r\n;1;ALMACÉN\r\n88;2;BEBIDAS\r\n"), o);
    ASSERT_TRUE(again.stored());
    // Both rows match by NRO, so both count as updated although one of them also changes its ID.
    EXPECT_EQ(again.updated, 2);
    rows = stored(QStringLiteral("select NRO, ID, RUBRO from RUBROS order by NRO"));
    EXPECT_EQ(rows[0], (QVariantList{1, 57, QStringLiteral("ALMACÉN")}));
    EXPECT_EQ(rows[1][1], 88);
}

TEST_F(ImportFixture, MappingsThatCannotWorkAreRefusedBeforeReading)
{
    // Built without a reader or a file: check() must refuse these from the mapping and the table's
    // columns alone.
    Importer importer(*tr, QStringLiteral("ARTICULOS"), TableColumns::read(*tr, QStringLiteral("ARTICULOS")), {QStringLiteral("ID")});
    // The first two map the key as well, so what is refused is the computed or image column
    // itself. The others leave out the key, give one column twice, and name a column that the
    // table does not have.
    for (const ImportOptions& o : {articles({{QStringLiteral("STOCK"), 0}, {QStringLiteral("ID"), 1}}),
                                   articles({{QStringLiteral("IMAGEN"), 0}, {QStringLiteral("ID"), 1}}),
                                   articles({{QStringLiteral("ARTICULO"), 0}}),
                                   articles({{QStringLiteral("ID"), 0}, {QStringLiteral("ID"), 1}}),
                                   articles({{QStringLiteral("NOEXISTE"), 0}})})
        EXPECT_THROW(importer.check(o), ExchangeError);
    // targets() is what can be offered for mapping, so it must leave out what check() refuses.
    for (const Column& c : importer.targets())
        EXPECT_FALSE(c.computed || c.name == QLatin1String("IMAGEN")) << c.name.toStdString();
}

TEST(ValueConversion, CellsIntoColumns)
{
    ImportOptions o;
    // With false the texts are read by the options' own notation: decimal comma and dd/MM/yyyy.
    const ValueConverter conv(o, false);
    const Column integer{QStringLiteral("N"), {}, ValueKind::Integer};
    // The last number is the count of decimals: 2 here, so "-0,25" fits and "0,125" does not.
    const Column decimal{QStringLiteral("D"), {}, ValueKind::Decimal, 0, 2};
    const Column date{QStringLiteral("F"), {}, ValueKind::Date};
    const Column text{QStringLiteral("T"), {}, ValueKind::Text, 5};
    struct Case {
        QVariant cell;
        // A reference to one of the columns above, which must live as long as the cases do.
        const Column& target;
        QVariant want; // invalid: refused
        // Needed beside want, because an accepted NULL has no value either: the word Null into a
        // decimal is accepted and gives an invalid variant.
        bool refused;
    };
    // Nothing is rounded or cut to make it fit: 3.0 becomes the integer 3 but 3.5 is refused, and
    // a sixth character is refused in a text of five. A numeric cell in a date column is a
    // spreadsheet day number: 45360 days after 30 December 1899 is 9 March 2024. "9/3/2024" is
    // refused because the format asks for two digits. A number into a text column keeps the
    // decimal point.
    const Case cases[] = {
        {QStringLiteral("-12"), integer, qlonglong(-12), false},
        {QStringLiteral("+7"), integer, qlonglong(7), false},
        {QStringLiteral("1,5"), integer, {}, true},
        {QStringLiteral("1.000"), integer, {}, true},
        {QStringLiteral("12a"), integer, {}, true},
        {3.0, integer, qlonglong(3), false},
        {3.5, integer, {}, true},
        {QStringLiteral("True"), integer, 1, false},
        {QStringLiteral("False"), decimal, 0, false},
        {QStringLiteral("Null"), decimal, {}, false},
        {QStringLiteral(""), date, {}, false},
        {QStringLiteral("-0,25"), decimal, -0.25, false},
        {QStringLiteral("0,125"), decimal, {}, true},
        {QStringLiteral("1.5"), decimal, {}, true},
        {45360.0, date, QDate(2024, 3, 9), false},
        {QStringLiteral("9/3/2024"), date, {}, true},
        {QStringLiteral("09/03/2024"), date, QDate(2024, 3, 9), false},
        {QStringLiteral("abcde"), text, QStringLiteral("abcde"), false},
        {QStringLiteral("abcdef"), text, {}, true},
        {QStringLiteral("a€"), text, QStringLiteral("a€"), false},
        {QStringLiteral("aΩ"), text, {}, true},
        {1.25, text, QStringLiteral("1.25"), false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so no value or reason from the case before can make a check pass.
        QVariant out;
        QString reason;
        const bool ok = conv.convert(c.cell, c.target, out, reason);
        EXPECT_EQ(ok, !c.refused) << c.cell.toString().toStdString() << " -> " << c.target.name.toStdString();
        if (ok) {
            EXPECT_EQ(out, c.want) << c.cell.toString().toStdString();
        } else {
            // A refusal has to say why, since the import puts this reason in its log.
            EXPECT_FALSE(reason.isEmpty());
        }
    }
}

TEST_F(ExchangeFiles, ReadersRefuseWhatExceedsTheirBounds)
{
    std::vector<std::pair<QString, QByteArray>> entries{{QStringLiteral("big.xml"), QByteArray(100000, 'a')}};
    ZipArchive::write(file(QStringLiteral("z.zip")), entries);
    const ZipArchive zip = ZipArchive::open(file(QStringLiteral("z.zip")));
    // The limit counts unpacked bytes and is inclusive: 100000 passes with a limit of 100000 and
    // throws with 99999. An entry of one repeated letter packs to very little, so the packed size
    // would not tell.
    EXPECT_EQ(zip.read(QStringLiteral("big.xml"), 100000)->size(), 100000);
    EXPECT_THROW(zip.read(QStringLiteral("big.xml"), 99999), ExchangeError);
    // A missing entry is an empty result, not an error, so the caller can treat optional entries
    // as it likes.
    EXPECT_FALSE(zip.read(QStringLiteral("otro.xml")).has_value());

    QFile f(file(QStringLiteral("wide.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One separator more than kMaxCells makes kMaxCells + 2 empty cells in a single line, enough
    // to pass the bound with a small file.
    f.write(QByteArray(Reader::kMaxCells + 1, ';'));
    f.close();
    ImportOptions o;
    auto reader = ReaderFactory::open(file(QStringLiteral("wide.csv")), o);
    QVariantList cells;
    // Opening the file succeeds; the bound is checked when the row is read.
    EXPECT_THROW(reader->next(cells), ExchangeError);

    ImportOptions x;
    x.format = QStringLiteral("MS Excel");
    // The file is a line of semicolons and not a workbook, so asking for Excel fails already on
    // opening, under either name.
    EXPECT_THROW(ReaderFactory::open(file(QStringLiteral("wide.csv")), x), ExchangeError);
    QFile::copy(file(QStringLiteral("wide.csv")), file(QStringLiteral("wide.xls")));
    EXPECT_THROW(ReaderFactory::open(file(QStringLiteral("wide.xls")), x), ExchangeError);
}

TEST(ExchangeSettingsFile, SavedAndLoadedDroppingUnknownNames)
{
    QTemporaryDir dir;
    settings::IniFile ini(dir.filePath(QStringLiteral("exp.ini")));
    ExportOptions e;
    e.format = QStringLiteral("CSV File");
    // The caption has a semicolon and a space, to show that such characters survive being stored
    // in a list. BORRADO is not among the fixture columns, so loading must drop it.
    e.fields = {{QStringLiteral("ARTICULO"), QStringLiteral("Descripción; larga")}, {QStringLiteral("BORRADO"), {}}, {QStringLiteral("ID"), {}}};
    e.separator = QStringLiteral(",");
    e.decimals = 2;
    ExchangeSettings::saveExport(ini, QStringLiteral("Exportar"), e);
    ImportOptions i;
    i.format = QStringLiteral("Text File");
    i.mode = ImportMode::Update;
    // VIEJO is unknown as well. It sits between two known columns, so that dropping it must not
    // disturb the position kept with PRUN.
    i.mapping = {{QStringLiteral("ID"), 0}, {QStringLiteral("VIEJO"), 1}, {QStringLiteral("PRUN"), 4}};
    i.columnStarts = {0, 6, 30};
    i.skipRows = 2;
    ExchangeSettings::saveImport(ini, QStringLiteral("Importar"), i);
    ASSERT_TRUE(ini.save());

    // A second object reads the file from disk, so the values checked below cannot come from the
    // memory of the first.
    settings::IniFile back(ini.path());
    ASSERT_TRUE(back.load());
    const std::vector<Column> cols = fixtureColumns();
    const ExportOptions e2 = ExchangeSettings::loadExport(back, QStringLiteral("Exportar"), cols);
    EXPECT_EQ(e2.format, e.format);
    EXPECT_EQ(e2.separator, e.separator);
    EXPECT_EQ(e2.decimals, 2);
    // Three fields were saved and two come back, in the saved order: ARTICULO, then ID.
    ASSERT_EQ(e2.fields.size(), 2u);
    EXPECT_EQ(e2.fields[0].caption, QStringLiteral("Descripción; larga"));
    EXPECT_EQ(e2.fields[1].name, QStringLiteral("ID"));
    const ImportOptions i2 = ExchangeSettings::loadImport(back, QStringLiteral("Importar"), cols);
    EXPECT_EQ(i2.format, i.format);
    EXPECT_EQ(i2.mode, ImportMode::Update);
    EXPECT_EQ(i2.skipRows, 2);
    EXPECT_EQ(i2.columnStarts, i.columnStarts);
    ASSERT_EQ(i2.mapping.size(), 2u);
    EXPECT_EQ(i2.mapping[1].target, QStringLiteral("PRUN"));
    // The file position stays 4 after the entry before it is dropped; it is not counted anew.
    EXPECT_EQ(i2.mapping[1].source, 4);

    // Names that this program does not know, as an edited settings file could hold. Loading falls
    // back to MS Excel and to UpdateOrInsert and does not fail.
    back.setValue(QStringLiteral("Exportar"), QStringLiteral("Formato"), QStringLiteral("Lotus 123"));
    back.setValue(QStringLiteral("Importar"), QStringLiteral("Modo"), QStringLiteral("Merge"));
    EXPECT_EQ(ExchangeSettings::loadExport(back, QStringLiteral("Exportar"), cols).format, QStringLiteral("MS Excel"));
    EXPECT_EQ(ExchangeSettings::loadImport(back, QStringLiteral("Importar"), cols).mode, ImportMode::UpdateOrInsert);
}
