/*
 * Writes a row source as an XML list: a block that describes the fields, then one element per row.
 * Values carry no names, so each row must hold one value per column, in the order of the field
 * block. All output goes through a QSaveFile, which replaces the target only when the commit at
 * the end succeeds.
 */
#include "exchange/XmlWriter.h"

#include "exchange/ExchangeError.h"
#include "exchange/ValueText.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace exchange {

// These words are part of the file format. A kind without a case of its own is written as text.
QString XmlWriter::kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Integer: return QStringLiteral("entero");
    case ValueKind::Decimal: return QStringLiteral("decimal");
    case ValueKind::Date: return QStringLiteral("fecha");
    case ValueKind::Time: return QStringLiteral("hora");
    case ValueKind::DateTime: return QStringLiteral("fechahora");
    default: return QStringLiteral("texto");
    }
}

WriteResult XmlWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExchangeError(QStringLiteral("No se puede crear el archivo %1: %2").arg(path, file.errorString()));
    QXmlStreamWriter xml(&file);
    // The line breaks and indents go between elements, not inside a value's text, so values are
    // unchanged by them.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("lista"));
    xml.writeAttribute(QStringLiteral("titulo"), options.title);
    const std::vector<Column>& cols = rows.columns();
    xml.writeStartElement(QStringLiteral("campos"));
    for (const Column& c : cols) {
        xml.writeEmptyElement(QStringLiteral("campo"));
        xml.writeAttribute(QStringLiteral("nombre"), c.name);
        xml.writeAttribute(QStringLiteral("titulo"), c.caption);
        xml.writeAttribute(QStringLiteral("tipo"), kindName(c.kind));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("filas"));
    WriteResult result;
    rows.restart();
    while (rows.next()) {
        xml.writeStartElement(QStringLiteral("fila"));
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = rows.value(int(c));
            // A null still gets its element, which holds the column's place: a row of 7, null and
            // "x" has three values, the second marked. The mark also sets it apart from an empty
            // text.
            if (v.isNull()) {
                xml.writeEmptyElement(QStringLiteral("valor"));
                xml.writeAttribute(QStringLiteral("nulo"), QStringLiteral("1"));
            } else {
                xml.writeStartElement(QStringLiteral("valor"));
                // A parser turns a bare CR into LF; as a character reference it comes back as written.
                const QStringList parts = ValueText::canonical(v, cols[c].kind).split(u'\r');
                // The reference goes before every part but the first, so n carriage returns give n
                // + 1 parts and n references. A text that begins with one has an empty first part,
                // and the reference then comes first.
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    if (i)
                        xml.writeEntityReference(QStringLiteral("#13"));
                    xml.writeCharacters(parts[i]);
                }
                xml.writeEndElement();
            }
        }
        xml.writeEndElement();
        ++result.rows;
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The write error is tested first, so a file with a failed write is never committed. Without a
    // commit QSaveFile drops its temporary file and leaves what was at the path as it was.
    if (xml.hasError() || !file.commit())
        throw ExchangeError(QStringLiteral("No se puede escribir el archivo %1: %2").arg(path, file.errorString()));
    return result;
}

} // namespace exchange
