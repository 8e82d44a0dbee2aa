/*
 * Streams back the XML lists that the export writes. The constructor opens the file, collects the
 * field names and stops with the XML reader just inside the rows element; next() gives those names
 * as the first record and then one record per row. Both use the same forward-only reader, so
 * next() depends on the position where the constructor left it.
 */
#include "exchange/XmlReader.h"

#include "exchange/ExchangeError.h"

namespace exchange {

XmlReader::XmlReader(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::ReadOnly))
        throw ExchangeError(QStringLiteral("No se puede abrir el archivo %1: %2").arg(path, file_.errorString()));
    if (file_.size() > kMaxFileBytes)
        throw ExchangeError(QStringLiteral("El archivo %1 es mayor que el tamaño admitido para importar.").arg(path));
    xml_.setDevice(&file_);
    // No document type is honoured: entity expansion cannot grow the file.
    xml_.setNamespaceProcessing(false);
    if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("lista"))
        fail(QStringLiteral("no es una lista exportada por el programa"));
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("campos")) {
            while (xml_.readNextStartElement()) {
                if (names_.size() >= kMaxCells)
                    fail(QStringLiteral("tiene demasiados campos"));
                names_ << QVariant(xml_.attributes().value(QStringLiteral("nombre")).toString());
                // Moves past the end of this field; otherwise the loop would take that end for the
                // end of the field list.
                xml_.skipCurrentElement();
            }
        } else if (xml_.name() == QLatin1String("filas")) {
            return; // positioned at the rows
        } else {
            xml_.skipCurrentElement();
        }
    }
    if (xml_.hasError())
        fail(xml_.errorString());
}

void XmlReader::fail(const QString& why) const
{
    throw ExchangeError(QStringLiteral("El archivo XML %1 no se puede leer: %2 (línea %3).")
                            .arg(file_.fileName(), why).arg(xml_.lineNumber()));
}

bool XmlReader::next(QVariantList& cells)
{
    cells.clear();
    if (!namesGiven_) {
        namesGiven_ = true;
        cells = names_;
        // The names count as record 1, so the first data row is number 2 and the names use up one
        // of the records allowed by kMaxRecords.
        row_ = 1;
        return true;
    }
    // False means either the end of the rows or broken XML, and only hasError() tells them apart.
    if (!xml_.readNextStartElement()) {
        if (xml_.hasError())
            fail(xml_.errorString());
        return false;
    }
    if (xml_.name() != QLatin1String("fila"))
        fail(QStringLiteral("se esperaba una fila"));
    if (++row_ > kMaxRecords)
        fail(QStringLiteral("tiene demasiadas filas"));
    while (xml_.readNextStartElement()) {
        if (cells.size() >= kMaxCells)
            fail(QStringLiteral("una fila tiene demasiados valores"));
        // The mark must be read before readElementText(), which moves the reader off the start
        // tag. It keeps a null apart from an empty text.
        const bool null = xml_.attributes().value(QStringLiteral("nulo")) == QLatin1String("1");
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        cells << (null ? QVariant() : QVariant(text));
    }
    // Broken XML ends the loop above just as the row's end does, so this check keeps a half-read
    // row from being returned.
    if (xml_.hasError())
        fail(xml_.errorString());
    return true;
}

} // namespace exchange
