// Every format with a reader is written and read back through the import's conversion: the values
// come back as they were (fixed-width text loses only what its layout cannot hold).

#include "ExchangeFixture.h"

#include "exchange/ExportFormats.h"
#include "exchange/FieldSelection.h"
#include "exchange/ReaderFactory.h"
#include "exchange/TextDecoding.h"
#include "exchange/ValueConverter.h"

#include <QRegularExpression>

using namespace exchange;

namespace {

// One case of the suite. format is the name by which both the writer and the reader are chosen,
// and file carries the matching extension.
struct RoundTrip {
    const char* format;
    const char* file;
    bool flattensText; // line breaks and tabs written as blanks, values trimmed
};

class FormatRoundTrip : public ExchangeFiles, public ::testing::WithParamInterface<RoundTrip> {};

// Repeats on the expected value what the fixed-width layout does to a text. CR and LF become one
// blank each, so "Línea1\r\nLínea2" has two blanks in the middle.
QString flat(QString s)
{
    for (QChar& c : s)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return s.trimmed();
}

} // namespace

TEST_P(FormatRoundTrip, ValuesComeBack)
{
    const RoundTrip& p = GetParam();
    MemoryRowSource source = fixtureSource();
    ExportOptions out;
    out.format = QString::fromLatin1(p.format);
    out.title = QStringLiteral("Artículos");
    const QString path = file(QString::fromLatin1(p.file));
    auto writer = ExportFormats::writer(out.format);
    ASSERT_TRUE(writer);
    FieldSelection fields(source, {});
    // The count covers data rows only, without the captions.
    EXPECT_EQ(writer->write(fields, out, path).rows, 5);

    // Apart from the format, and the column starts of fixed-width text, the import keeps its
    // defaults, so these must agree with the defaults of the export.
    ImportOptions in;
    in.format = out.format;
    if (in.format == QLatin1String("Text File")) {
        // The columns start where their captions do.
        const QString head = TextDecoding::readFile(path).section(u'\n', 0, 0);
        // Fixed-width text has no separators, so the reader needs the position, from 0, where each
        // column begins. The word boundaries keep a short caption such as ID from matching inside
        // a longer word.
        for (const Column& c : fixtureColumns())
            in.columnStarts.push_back(int(head.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(c.name)))));
    }
    auto reader = ReaderFactory::open(path, in);
    // The reader says whether its cells are in a fixed notation or in that of the options, so the
    // converter reads "-12,5" from one format and -12.5 from another as the same number.
    const ValueConverter convert(in, reader->canonical());
    const auto cols = fixtureColumns();
    const auto expected = fixtureRows();
    QVariantList cells;
    ASSERT_TRUE(reader->next(cells)); // captions or names
    EXPECT_EQ(cells.value(1).toString(), QStringLiteral("ARTICULO"));
    for (size_t r = 0; r < expected.size(); ++r) {
        ASSERT_TRUE(reader->next(cells)) << r;
        // The captions are row 1, so the first data row is row 2. The record with a line break in
        // its text must still count as one row.
        EXPECT_EQ(reader->rowNumber(), qint64(r + 2));
        for (size_t c = 0; c < cols.size(); ++c) {
            QVariant v;
            QString reason;
            // value() gives an invalid variant past the end, so a row shorter than the columns
            // reads as NULL there.
            ASSERT_TRUE(convert.convert(cells.value(int(c)), cols[c], v, reason)) << p.format << " " << r << "," << c << ": " << reason.toStdString();
            QVariant want = expected[r][int(c)];
            if (p.flattensText && cols[c].kind == ValueKind::Text && !want.isNull())
                want = flat(want.toString());
            // Decimals are compared as doubles, because the types and the printed digits may
            // differ between formats. The other kinds, and NULLs, are compared as text.
            if (cols[c].kind == ValueKind::Decimal && !want.isNull())
                EXPECT_DOUBLE_EQ(v.toDouble(), want.toDouble()) << p.format << " row " << r;
            else
                EXPECT_EQ(v.toString(), want.toString()) << p.format << " row " << r << " col " << c;
            // Checked apart, because a NULL and an empty text look the same as strings.
            EXPECT_EQ(v.isNull(), want.isNull()) << p.format << " row " << r << " col " << c;
        }
    }
    // The end of the last line must not be taken for one more, empty row.
    EXPECT_FALSE(reader->next(cells));
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatRoundTrip,
    ::testing::Values(RoundTrip{"CSV File", "lista.csv", false}, RoundTrip{"XML", "lista.xml", false},
                      RoundTrip{"MS Excel", "lista.xlsx", false}, RoundTrip{"DBF", "lista.dbf", false},
                      RoundTrip{"Text File", "lista.txt", true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "CSV File" becomes
        // "CSVFile".
        QString n = QString::fromLatin1(info.param.format);
        n.remove(u' ');
        return n.toStdString();
    });

TEST_F(ExchangeFiles, CsvWithOtherSeparatorAndQuoteReadsBack)
{
    MemoryRowSource source = fixtureSource();
    ExportOptions out;
    out.format = QStringLiteral("CSV File");
    out.separator = QStringLiteral(",");
    out.quote = QStringLiteral("'");
    out.decimalSeparator = QStringLiteral(".");
    // Chooses two fields in another order and gives one a new caption. An empty caption falls back
    // to the field's name, as the first row read below shows.
    FieldSelection fields(source, {{QStringLiteral("CODFAB"), {}}, {QStringLiteral("ARTICULO"), QStringLiteral("Nombre")}});
    ExportFormats::writer(out.format)->write(fields, out, file(QStringLiteral("b.csv")));
    ImportOptions in;
    in.separator = QStringLiteral(",");
    in.quote = QStringLiteral("'");
    auto reader = ReaderFactory::open(file(QStringLiteral("b.csv")), in);
    QVariantList cells;
    ASSERT_TRUE(reader->next(cells));
    EXPECT_EQ(cells, (QVariantList{QStringLiteral("CODFAB"), QStringLiteral("Nombre")}));
    // The cells are compared as the reader gives them, without the converter, so the reader itself
    // must undo the quotes and the apostrophe before formula-like texts. Cell 0 is CODFAB, column
    // 4 of the fixture, and cell 1 is ARTICULO, column 1.
    for (const QVariantList& row : fixtureRows()) {
        ASSERT_TRUE(reader->next(cells));
        EXPECT_EQ(cells.value(0).toString(), row[4].toString());
        EXPECT_EQ(cells.value(1).toString(), row[1].toString());
    }
}
