/*
 * Builds a Word document with an optional bold title and one bordered table, then packs it. The
 * XML is made whole in memory, through cell() and paragraph(), before the staged file is created;
 * a row source that throws therefore leaves no output, and memory use grows with the number of
 * rows. The archive joins that XML with two constant parts, and the staged file is committed once
 * the zip is written.
 */
#include "exchange/DocxWriter.h"

#include "exchange/StagedFile.h"
#include "exchange/ValueText.h"
#include "exchange/ZipArchive.h"

#include <QXmlStreamWriter>

namespace exchange {

namespace {

// The part name here, the target in kRels and the entry name passed to ZipArchive::write() must
// agree, or Word cannot find the document.
const char* const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";
const char* const kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";
// The namespace of the elements written below; write() binds it to the prefix w.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// One paragraph; line breaks and tabs inside the text become Word's own break and tab.
void paragraph(QXmlStreamWriter& x, const QString& text, bool bold, bool right)
{
    x.writeStartElement(kW, QStringLiteral("p"));
    if (right) {
        x.writeStartElement(kW, QStringLiteral("pPr"));
        // The attribute that follows still belongs to this empty element, which needs no end call
        // of its own; the writeEndElement() after it closes pPr.
        x.writeEmptyElement(kW, QStringLiteral("jc"));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("right"));
        x.writeEndElement();
    }
    x.writeStartElement(kW, QStringLiteral("r"));
    if (bold) {
        x.writeStartElement(kW, QStringLiteral("rPr"));
        x.writeEmptyElement(kW, QStringLiteral("b"));
        x.writeEndElement();
    }
    QString normal = text;
    // Pairs are replaced first, so that \r\n gives one break and not two; a lone \r counts as a
    // break as well.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QString piece;
    // Writes the text gathered so far as one t element, or nothing if there is none, as between
    // two breaks in a row. Without xml:space="preserve" Word may drop spaces at either end of the
    // piece.
    auto flush = [&] {
        if (piece.isEmpty())
            return;
        x.writeStartElement(kW, QStringLiteral("t"));
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x.writeCharacters(piece);
        x.writeEndElement();
        piece.clear();
    };
    // The text a, tab, b, line break, c gives the elements t, tab, t, br, t, all in one run, so
    // that bold covers the whole text.
    for (QChar c : normal) {
        if (c == u'\n' || c == u'\t') {
            flush();
            x.writeEmptyElement(kW, c == u'\n' ? QStringLiteral("br") : QStringLiteral("tab"));
        } else {
            piece += c;
        }
    }
    // The loop flushes at breaks and tabs, so the text after the last of them is still waiting
    // here.
    flush();
    x.writeEndElement();
    x.writeEndElement();
}

void cell(QXmlStreamWriter& x, const QString& text, bool bold, bool right)
{
    x.writeStartElement(kW, QStringLiteral("tc"));
    // A table cell must hold at least one paragraph; for an empty text paragraph() still writes
    // one, with an empty run.
    paragraph(x, text, bold, right);
    x.writeEndElement();
}

} // namespace

WriteResult DocxWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    QByteArray document;
    QXmlStreamWriter x(&document);
    x.setAutoFormatting(false);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before the root element so that the declaration lands on it; otherwise Qt would
    // make up a prefix of its own.
    x.writeNamespace(kW, QStringLiteral("w"));
    x.writeStartElement(kW, QStringLiteral("document"));
    x.writeStartElement(kW, QStringLiteral("body"));
    if (!options.title.isEmpty())
        paragraph(x, options.title, true, false);
    x.writeStartElement(kW, QStringLiteral("tbl"));
    // The table's properties have to stand before its first row.
    x.writeStartElement(kW, QStringLiteral("tblPr"));
    x.writeStartElement(kW, QStringLiteral("tblBorders"));
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        x.writeEmptyElement(kW, QString::fromLatin1(side));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("single"));
        x.writeAttribute(kW, QStringLiteral("sz"), QStringLiteral("4"));
    }
    x.writeEndElement();
    x.writeEndElement();
    const std::vector<Column>& cols = rows.columns();
    if (options.header) {
        x.writeStartElement(kW, QStringLiteral("tr"));
        for (const Column& c : cols)
            cell(x, c.caption, true, false);
        x.writeEndElement();
    }
    const ValueText text(options);
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        x.writeStartElement(kW, QStringLiteral("tr"));
        for (size_t c = 0; c < cols.size(); ++c) {
            // The column's kind decides the alignment, not the cell's text, so digits in a text
            // column stay on the left.
            const bool number = cols[c].kind == ValueKind::Integer || cols[c].kind == ValueKind::Decimal;
            cell(x, text.format(rows.value(int(c)), cols[c].kind), false, number);
        }
        x.writeEndElement();
        ++result.rows;
    }
    x.writeEndElement(); // tbl
    // Word expects a paragraph after a table that would otherwise end the body.
    x.writeEmptyElement(kW, QStringLiteral("p"));
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();

    StagedFile staged(path);
    ZipArchive::write(staged.path(), {{QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes)},
                                      {QStringLiteral("_rels/.rels"), QByteArray(kRels)},
                                      {QStringLiteral("word/document.xml"), document}});
    staged.commit();
    return result;
}

} // namespace exchange
