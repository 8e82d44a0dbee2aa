/*
 * Maps the file kind named in ImportOptions to a concrete Reader. The three functions share the
 * same set of kind names, so a new kind has to be added to formats(), filter() and open()
 * together. open() checks the options that a kind needs before it builds the reader, and the
 * caller owns the result.
 */
#include "exchange/ReaderFactory.h"

#include "exchange/CsvReader.h"
#include "exchange/DbfReader.h"
#include "exchange/ExchangeError.h"
#include "exchange/FixedTextReader.h"
#include "exchange/XlsReader.h"
#include "exchange/XlsxReader.h"
#include "exchange/XmlReader.h"

#include <QFileInfo>

namespace exchange {

const QStringList& ReaderFactory::formats()
{
    static const QStringList list{QStringLiteral("MS Excel"), QStringLiteral("DBF"), QStringLiteral("Text File"),
                                  QStringLiteral("CSV File"), QStringLiteral("XML")};
    return list;
}

QString ReaderFactory::filter(const QString& format)
{
    if (format == QLatin1String("MS Excel"))
        return QStringLiteral("Libros de Excel (*.xlsx *.xls)");
    if (format == QLatin1String("DBF"))
        return QStringLiteral("Tablas dBase (*.dbf)");
    if (format == QLatin1String("Text File"))
        return QStringLiteral("Archivos de texto (*.txt)");
    if (format == QLatin1String("CSV File"))
        return QStringLiteral("Valores separados (*.csv *.txt)");
    // The fallback for "XML" and also for a name that is not listed; open() throws for such a name
    // instead.
    return QStringLiteral("Documentos XML (*.xml)");
}

std::unique_ptr<Reader> ReaderFactory::open(const QString& path, const ImportOptions& options)
{
    const QString& f = options.format;
    if (f == QLatin1String("MS Excel")) {
        // The extension alone picks the Excel reader: "LISTA.XLS" goes to XlsReader, while any
        // other suffix, or none, goes to XlsxReader.
        if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
            return std::make_unique<XlsReader>(path);
        return std::make_unique<XlsxReader>(path);
    }
    if (f == QLatin1String("DBF"))
        return std::make_unique<DbfReader>(path);
    if (f == QLatin1String("Text File"))
        return std::make_unique<FixedTextReader>(path, options.columnStarts);
    if (f == QLatin1String("CSV File")) {
        // front() below needs a non-empty string, and a longer one would lose its remaining
        // characters without notice.
        if (options.separator.size() != 1 || options.quote.size() != 1)
            throw ExchangeError(QStringLiteral("El separador y el delimitador de textos deben ser un carácter cada uno."));
        return std::make_unique<CsvReader>(path, options.separator.front(), options.quote.front());
    }
    if (f == QLatin1String("XML"))
        return std::make_unique<XmlReader>(path);
    throw ExchangeError(QStringLiteral("El formato %1 no se puede importar.").arg(f));
}

} // namespace exchange
