/*
 * Loads a whole file and picks its encoding from the bytes alone. The size is tested before
 * readAll(), which holds everything in memory.
 */
#include "exchange/TextDecoding.h"

#include "db/Database.h"
#include "exchange/ExchangeError.h"
#include "exchange/Reader.h"

#include <QFile>
#include <QStringDecoder>

namespace exchange {

QString TextDecoding::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Stateless makes a sequence cut off at the end count as an error too. A Windows-1252 "é"
    // (0xE9) before a plain letter is invalid UTF-8 and leads to the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return db::fromCp1252(bytes);
}

QString TextDecoding::readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ExchangeError(QStringLiteral("No se puede abrir el archivo %1: %2").arg(path, f.errorString()));
    if (f.size() > Reader::kMaxFileBytes)
        throw ExchangeError(QStringLiteral("El archivo %1 es mayor que el tamaño admitido para importar.").arg(path));
    return decode(f.readAll());
}

} // namespace exchange
