// The files as other programs read them: the zipped XML of .xlsx and .docx parsed on its own, the SQL
// run into a fresh database by the schema's script runner, DIF and SYLK taken apart by their rules,
// and the escapes of the marked-up formats.

#include "ExchangeFixture.h"

#include "TestSupport.h"
#include "exchange/DbfWriter.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportFormats.h"
#include "exchange/FieldSelection.h"
#include "exchange/LatexWriter.h"
#include "exchange/RtfWriter.h"
#include "exchange/TextDecoding.h"
#include "exchange/XlsxWriter.h"
#include "schema/Schema.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <zip.h>

using namespace exchange;

namespace {

// Exports the whole fixture list in one format and returns the path, so a call can be nested in a
// read. The empty selection given to FieldSelection stands for all the columns under their own
// captions. An empty path serves the clipboard format, which needs no file.
QString write(const QString& format, const QString& path, ExportOptions options = {})
{
    MemoryRowSource source = fixtureSource();
    FieldSelection fields(source, {});
    options.format = format;
    if (options.title.isEmpty())
        options.title = QStringLiteral("Artículos");
    ExportFormats::writer(format)->write(fields, options, path);
    return path;
}

// An entry of a zip file read with libzip alone.
QByteArray unzipEntry(const QString& path, const char* entry)
{
    // A file that libzip cannot open gives an empty array, the same as a missing entry, so callers
    // check for emptiness or for the parse error that empty XML raises.
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray out;
    if (zip_file_t* f = zip_fopen(z, entry, 0)) {
        char buf[4096];
        zip_int64_t n;
        // zip_fread returns 0 at the end and -1 on failure, and both end the loop. The entry is
        // taken in pieces of 4096 bytes, so its size need not be known.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

// The texts of the elements with this local name, one per element (a Word cell's runs joined).
QStringList texts(const QByteArray& xml, const QString& cellName, const QString& textName, QString* error)
{
    // Walks the XML once and gathers text only between the start and end of a cell element. name()
    // is the local name without its prefix, so "tc" matches w:tc. A cell without text still adds
    // an empty string, which keeps positions usable as row times columns plus column. On malformed
    // XML the cells read so far are returned and error is set; otherwise error is left untouched.
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    bool inCell = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == cellName) {
            inCell = true;
            current.clear();
        } else if (r.isStartElement() && inCell && r.name() == textName) {
            // readElementText moves on to the end tag of the text element, so the loop never sees
            // that tag. Adding to current joins the several runs that one cell may hold.
            current += r.readElementText();
        } else if (r.isStartElement() && inCell && r.name() == QLatin1String("br")) {
            // Breaks and tabs may be elements of their own in a Word document, not characters, so
            // they are turned back into characters here to compare with the source text.
            current += u'\n';
        } else if (r.isStartElement() && inCell && r.name() == QLatin1String("tab")) {
            current += u'\t';
        } else if (r.isEndElement() && r.name() == cellName) {
            inCell = false;
            out << current;
        }
    }
    if (r.hasError())
        *error = r.errorString();
    return out;
}

QString lf(QString s)
{
    // A Word break reads back as a single line feed, so the CR LF of the fixture is reduced to
    // match. A lone CR would stay.
    return s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

TEST_F(ExchangeFiles, XlsxSheetHoldsTextsAsStringsAndNoFormula)
{
    const QString path = write(QStringLiteral("MS Excel"), file(QStringLiteral("a.xlsx")));
    const QByteArray sheet = unzipEntry(path, "xl/worksheets/sheet1.xml");
    // Stops here if the entry is missing, since the search for a formula below would pass on an
    // empty sheet.
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_FALSE(sheet.contains("<f>")) << "a formula-like text became a formula";
    QString error;
    QStringList cells = texts(sheet, QStringLiteral("is"), QStringLiteral("t"), &error);
    // XML parsers turn a raw CR LF into LF, so the CR must travel as an escape. "Línea1_x000D_"
    // followed by a line feed becomes the "Línea1\r\n" of the fixture again.
    for (QString& c : cells) // Excel's escape of a control character
        c.replace(QLatin1String("_x000D_"), QLatin1String("\r"));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    for (const QVariantList& row : fixtureRows())
        for (int c : {1, 4}) {
            // Columns 1 and 4 are the text columns. The check asks only that the text is among the
            // string cells, not where it stands, and skips the NULL text of the third row.
            if (!row[c].isNull()) {
                EXPECT_TRUE(cells.contains(row[c].toString())) << row[c].toString().toStdString();
            }
        }
}

TEST_F(ExchangeFiles, DocxDocumentIsWellFormedAndHoldsEveryText)
{
    const QString path = write(QStringLiteral("MS Word"), file(QStringLiteral("a.docx")));
    EXPECT_FALSE(unzipEntry(path, "[Content_Types].xml").isEmpty());
    QString error;
    const QStringList cells = texts(unzipEntry(path, "word/document.xml"), QStringLiteral("tc"), QStringLiteral("t"), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Captions plus five rows, times five columns, is 30 cells. The assertion must stop the test
    // on another count, because the loop below indexes the list directly.
    ASSERT_EQ(cells.size(), 6 * 5);
    const auto rows = fixtureRows();
    // Skips the caption row: for r = 1 and c = 1 the cell is (1 + 1) * 5 + 1 = 11. A NULL gives an
    // empty string through toString, so its cell must exist and be empty.
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c : {1, 4})
            EXPECT_EQ(cells[int((r + 1) * 5) + c], lf(rows[r][c].toString()));
    // Index 8 is FECHA in the first data row, which shows the date as day, month and year.
    EXPECT_EQ(cells[5 * 1 + 3], QStringLiteral("09/03/2024"));
}

TEST_F(ExchangeFiles, HtmlAndXmlCarryMarkupCharactersAsEntities)
{
    const QString html = TextDecoding::readFile(write(QStringLiteral("HTML"), file(QStringLiteral("a.html"))));
    EXPECT_FALSE(html.contains(QLatin1String("<b>&amp;")));
    // The fixture text already holds an entity, so its ampersand must be escaped again: "&amp;"
    // becomes "&amp;amp;". Left as it was, a browser would show a plain "&" and the text would
    // have changed.
    EXPECT_TRUE(html.contains(QLatin1String("&lt;b&gt;&amp;amp;&lt;/b&gt;")));
    EXPECT_TRUE(html.contains(QLatin1String("Dulce &quot;de&quot; leche")));
    // CR LF counts as one line break and gives one tag, not two.
    EXPECT_TRUE(html.contains(QStringLiteral("Línea1<br>Línea2")));

    QFile xml(write(QStringLiteral("XML"), file(QStringLiteral("a.xml"))));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QString error;
    // Takes fila as the cell and valor as the text, so one string holds all the values of a row
    // joined together. That is why there are five strings, with no caption row, and why the fifth
    // is searched with contains.
    const QStringList values = texts(xml.readAll(), QStringLiteral("fila"), QStringLiteral("valor"), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(values.size(), 5);
    EXPECT_TRUE(values[4].contains(QLatin1String("<b>&amp;</b> {x}")));
}

TEST_F(ExchangeFiles, SqlScriptRunsIntoAFreshDatabase)
{
    std::vector<Column> cols = fixtureColumns();
    // STOCK is a column the database works out for itself, and it must be left out of the script
    // even though the source supplies 99 for it in each row.
    cols.push_back({QStringLiteral("STOCK"), QStringLiteral("STOCK"), ValueKind::Decimal, 0, 0, true});
    MemoryRowSource source(cols);
    // The row is taken by value because the extra STOCK cell is appended to it.
    for (QVariantList r : fixtureRows())
        source.addRow(r << 99.0);
    ExportOptions o;
    o.tableName = QStringLiteral("ARTICULOS");
    FieldSelection fields(source, {});
    // Calls the writer directly, as the helper above has neither the extra column nor a table name
    // to offer.
    ExportFormats::writer(QStringLiteral("SQL"))->write(fields, o, file(QStringLiteral("a.sql")));
    EXPECT_FALSE(TextDecoding::readFile(file(QStringLiteral("a.sql"))).contains(QLatin1String("STOCK")));

    auto conn = testsupport::createScratchDatabase(file(QStringLiteral("sql.fdb")));
    // Running the script both creates the table and fills it, so a mistake in quoting or in a
    // column type shows up as a failed statement or a changed value.
    schema::applySqlFile(*conn, file(QStringLiteral("a.sql")));
    const auto stored = testsupport::rows(*conn, QStringLiteral("select ID, ARTICULO, PRUN, FECHA, CODFAB from ARTICULOS order by ID"));
    const auto expected = fixtureRows();
    ASSERT_EQ(stored.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        for (int c = 0; c < 5; ++c) {
            // Null is compared apart from the text, because a NULL and an empty string both give
            // "" through toString. The text comparison lets the database return another numeric
            // type for the same value.
            EXPECT_EQ(stored[r][c].isNull(), expected[r][c].isNull()) << r << "," << c;
            EXPECT_EQ(stored[r][c].toString(), expected[r][c].toString()) << r << "," << c;
        }
    // Lets go of the database while its file still exists, since the folder is removed only after
    // the test body ends.
    conn->detach();
}

TEST_F(ExchangeFiles, DifAndSylkCellsReadBackByTheirRules)
{
    const auto rows = fixtureRows();
    // DIF: a tuple per row, strings quoted with doubled quotes, numbers as "0,value" and "V".
    const QStringList dif = TextDecoding::readFile(write(QStringLiteral("DIF File"), file(QStringLiteral("a.dif")))).split(QLatin1String("\r\n"));
    std::vector<QStringList> tuples;
    // DATA is the last header topic and takes three lines: its name, "0,0" and an empty quoted
    // string. The cells start after them, in pairs of lines, so the index moves by two and i + 1
    // must stay inside the list.
    for (qsizetype i = dif.indexOf(QStringLiteral("DATA")) + 3; i + 1 < dif.size(); i += 2) {
        // Type -1 marks structure, not a value: BOT opens a tuple and EOD closes the file. Both
        // are skipped as values, and a BOT has to come before the first value because back() needs
        // a tuple.
        if (dif[i] == QLatin1String("-1,0")) {
            if (dif[i + 1] == QLatin1String("BOT"))
                tuples.emplace_back();
            continue;
        }
        QString v = dif[i + 1];
        // A number stands in the first line of the pair, so "0,-12.5" gives "-12.5" and its "V"
        // line is dropped. A text stands in the second line, between quotes.
        if (dif[i].startsWith(QLatin1String("0,")))
            v = dif[i].mid(2);
        else
            v = v.mid(1, v.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        tuples.back() << v;
    }
    ASSERT_EQ(tuples.size(), 6u);
    EXPECT_EQ(tuples[1][1], rows[0][1].toString());
    EXPECT_EQ(tuples[1][2], QStringLiteral("-12.5"));
    // A line break inside a value would shift the pairs, so CR and LF are each written as a blank,
    // which leaves two blanks here.
    EXPECT_EQ(tuples[2][1], QStringLiteral("Línea1  Línea2 ñandú €"));

    // SYLK: "C;Y<row>;X<col>;K<value>", a ";" inside a text doubled.
    const QStringList slk = TextDecoding::readFile(write(QStringLiteral("SYLK File"), file(QStringLiteral("a.slk")))).split(QLatin1String("\r\n"));
    QHash<QString, QString> cells;
    for (const QString& line : slk) {
        if (!line.startsWith(QLatin1String("C;")))
            continue;
        QString y, x;
        // The first ";K" is the start of the value, because only the row and column numbers come
        // before it. Searching from the end could hit a ";K" inside the text.
        const qsizetype k = line.indexOf(QLatin1String(";K"));
        for (const QString& part : line.left(k).split(u';')) {
            if (part.startsWith(u'Y'))
                y = part.mid(1);
            if (part.startsWith(u'X'))
                x = part.mid(1);
        }
        QString v = line.mid(k + 2);
        // Only quoted values are texts, and only they have doubled semicolons and quotes to undo.
        // Numbers are taken as they stand.
        if (v.startsWith(u'"'))
            v = v.mid(1, v.size() - 2).replace(QLatin1String(";;"), QLatin1String(";")).replace(QLatin1String("\"\""), QLatin1String("\""));
        cells.insert(y + u',' + x, v);
    }
    // Row 1 holds the captions, so the first data row is row 2. Keys are "row,column", both
    // counted from 1, while the fixture indexes count from 0.
    EXPECT_EQ(cells.value(QStringLiteral("2,2")), rows[0][1].toString());
    EXPECT_EQ(cells.value(QStringLiteral("2,5")), QStringLiteral("=SUMA(A1)"));
    EXPECT_EQ(cells.value(QStringLiteral("5,3")), QStringLiteral("1234567.891"));
    EXPECT_FALSE(cells.contains(QStringLiteral("4,2"))) << "a NULL gets no cell";
}

TEST(ExchangeEscapes, RtfAndLatexSpecialCharacters)
{
    struct Case {
        const char* in;
        const char* rtf;
        const char* latex;
    };
    // In RTF, characters of Windows-1252 become a hexadecimal byte (ñ is f1, € is 80) and others a
    // Unicode number with "?" for readers that cannot show them (Ω is 937). In LaTeX the empty
    // braces end the command name, so that the "c" after the backslash is not read as part of it.
    // Braces added by an escape must not be escaped in turn.
    for (const Case& c : {Case{"a{b}\\c", "a\\{b\\}\\\\c", "a\\{b\\}\\textbackslash{}c"},
                          Case{"ñ €", "\\'f1 \\'80", "ñ €"},
                          Case{"Ω", "\\u937?", "Ω"},
                          Case{"1\r\n2", "1\\line 2", "1\\newline{}2"},
                          Case{"100% $_#&~^", "100% $_#&~^", "100\\% \\$\\_\\#\\&\\textasciitilde{}\\textasciicircum{}"}}) {
        EXPECT_EQ(RtfWriter::escape(QString::fromUtf8(c.in)), QString::fromUtf8(c.rtf)) << c.in;
        EXPECT_EQ(LatexWriter::escape(QString::fromUtf8(c.in)), QString::fromUtf8(c.latex)) << c.in;
    }
}

TEST_F(ExchangeFiles, RtfLatexAndPdfDocumentsAreComplete)
{
    const QString rtf = TextDecoding::readFile(write(QStringLiteral("RTF"), file(QStringLiteral("a.rtf"))));
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // A backslash hides the next character from the count, so an escaped brace in the text
        // with "{x}" does not change the depth. The depth may never fall below zero and must end
        // at zero.
        if (rtf[i] == u'\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == u'{' ? 1 : rtf[i] == u'}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // One row mark for the captions and one for each of the five data rows. The opening \trowd
    // does not match, as a "t" follows its backslash.
    EXPECT_EQ(rtf.count(QLatin1String("\\row")), 6);
    const QString tex = TextDecoding::readFile(write(QStringLiteral("LaTeX"), file(QStringLiteral("a.tex"))));
    EXPECT_TRUE(tex.trimmed().endsWith(QLatin1String("\\end{document}")));
    EXPECT_EQ(tex.count(QLatin1String("\\\\\n\\hline")), 6);
    QFile pdf(write(QStringLiteral("PDF"), file(QStringLiteral("a.pdf"))));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(ExchangeFiles, ClipboardGetsTabSeparatedRows)
{
    // This format writes to the clipboard and not to a file, so the path is empty and the result
    // is read back through QGuiApplication, which must already exist.
    write(QStringLiteral("Windows Clipboard"), QString());
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1String("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("ID\tARTICULO\tPRUN\tFECHA\tCODFAB"));
    // The number -12,5 keeps its minus sign without a mark, while a text that starts like a
    // formula gets an apostrophe. Quotes inside a text are doubled and the text is then quoted.
    EXPECT_EQ(lines[1], QStringLiteral("1\t\"Dulce \"\"de\"\" leche; 1kg, x\"\t-12,5\t09/03/2024\t'=SUMA(A1)"));
}

TEST_F(ExchangeFiles, CsvQuotesAndGuardsFormulaLikeTexts)
{
    const QStringList lines = TextDecoding::readFile(write(QStringLiteral("CSV File"), file(QStringLiteral("g.csv")))).split(QLatin1String("\r\n"));
    EXPECT_EQ(lines[1], QStringLiteral("1;\"Dulce \"\"de\"\" leche; 1kg, x\";-12,5;09/03/2024;'=SUMA(A1)"));
    EXPECT_EQ(lines[2], QStringLiteral("2;\"Línea1"));
    EXPECT_EQ(lines[3], QStringLiteral("Línea2 ñandú €\";0,25;;'+54 11"));
    EXPECT_EQ(lines[4], QStringLiteral("3;;;31/12/1999;'-3"));
    // A text that already starts with an apostrophe gets another one, so that taking away one on
    // reading gives back the original in both cases.
    EXPECT_EQ(lines[5], QStringLiteral("4;'@arroba\ttab;1234567,891;29/02/2000;''quoted"));
}

TEST_F(ExchangeFiles, XlsxLongerThanASheetIsRefusedBeforeWriting)
{
    struct Endless : MemoryRowSource {
        using MemoryRowSource::MemoryRowSource;
        // Claims the greatest number of rows without holding any, so the refusal has to come from
        // rowCount() and not from counting rows while writing.
        qint64 rowCount() const override { return XlsxWriter::kMaxRows; }
    } rows(fixtureColumns());
    ExportOptions o; // with the caption row, one more than a sheet holds
    EXPECT_THROW(XlsxWriter().write(rows, o, file(QStringLiteral("big.xlsx"))), ExchangeError);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("big.xlsx"))));
    // Hidden files are listed too, so a half-written temporary file left in the folder would also
    // fail the test.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExchangeFiles, DbfCutsLongTextsListsThemAndMarksWindows1252)
{
    const std::vector<Column> cols{{QStringLiteral("CANT_MIN_OFERTA"), {}, ValueKind::Integer},
                                   {QStringLiteral("CANT_MIN_OFERTA_2"), {}, ValueKind::Integer},
                                   {QStringLiteral("OBSERVACIONES"), {}, ValueKind::Text}};
    // DBF names hold ten characters. Both long names would be cut to CANT_MIN_O, so the second
    // gives up its last character for a number and becomes CANT_MIN_1.
    EXPECT_EQ(DbfWriter::fieldNames(cols), (QStringList{QStringLiteral("CANT_MIN_O"), QStringLiteral("CANT_MIN_1"), QStringLiteral("OBSERVACIO")}));
    MemoryRowSource rows(cols);
    rows.addRow({1, 2, QString(300, u'x')});
    rows.addRow({3, 4, QStringLiteral("corto")});
    const WriteResult result = DbfWriter().write(rows, {}, file(QStringLiteral("a.dbf")));
    ASSERT_EQ(result.notes.size(), 1);
    // Only the text of 300 characters is cut and noted; the short one adds no note. The row number
    // counts data rows from 1, as a DBF file has no caption row.
    EXPECT_EQ(result.notes[0], QStringLiteral("Fila 1: OBSERVACIONES: texto cortado a 254 caracteres"));
    QFile f(file(QStringLiteral("a.dbf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte 29 of the header names the code page, and 0x03 stands for Windows-1252. Without it
    // other programs may show accents wrongly.
    EXPECT_EQ(uchar(f.readAll().at(29)), 0x03);
}
