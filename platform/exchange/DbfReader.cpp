/*
 * Reads a dBase table record by record through a shapelib handle. The constructor checks the size
 * limits and picks the text encoding; next() then yields the field names once, and after that one
 * record per call. row_ drives this: at 0 the names are still due, and later it is one more than
 * the index of the record to read next.
 */
#include "exchange/DbfReader.h"

#include "db/Database.h"
#include "exchange/ExchangeError.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

namespace exchange {

DbfReader::DbfReader(const QString& path)
{
    if (QFileInfo(path).size() > kMaxFileBytes)
        throw ExchangeError(QStringLiteral("El archivo %1 es mayor que el tamaño admitido para importar.").arg(path));
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!h)
        throw ExchangeError(QStringLiteral("El archivo %1 no es una tabla DBF que se pueda leer.").arg(path));
    dbf_ = h;
    records_ = DBFGetRecordCount(h);
    fields_ = DBFGetFieldCount(h);
    if (records_ > kMaxRecords || fields_ > kMaxCells)
        throw ExchangeError(QStringLiteral("La tabla %1 es mayor que la admitida.").arg(path));
    const char* page = DBFGetCodePage(h);
    // UTF-8 and utf8 both reduce to UTF8 here. A table with no code page, or with another such as
    // LDID/3, has its texts read as Windows-1252.
    utf8_ = page && QByteArray(page).toUpper().replace('-', "").contains("UTF8");
}

DbfReader::~DbfReader()
{
    if (dbf_)
        DBFClose(static_cast<DBFHandle>(dbf_));
}

bool DbfReader::next(QVariantList& cells)
{
    cells.clear();
    auto* h = static_cast<DBFHandle>(dbf_);
    if (row_ == 0) {
        for (int f = 0; f < fields_; ++f) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            DBFGetFieldInfo(h, f, name, nullptr, nullptr);
            cells << QVariant(QString::fromLatin1(name));
        }
        row_ = 1;
        return true;
    }
    // After the names row_ is 1, so record 0 is read and rowNumber() then gives 2. At the end row_
    // stays put, so further calls return false again with empty cells.
    const int record = int(row_ - 1);
    if (record >= records_)
        return false;
    ++row_;
    for (int f = 0; f < fields_; ++f) {
        if (DBFIsAttributeNULL(h, record, f)) {
            cells << QVariant();
            continue;
        }
        int decimals = 0;
        const DBFFieldType type = DBFGetFieldInfo(h, f, nullptr, nullptr, &decimals);
        // Copied at once, since shapelib may reuse its buffer on the next read.
        const QByteArray raw(DBFReadStringAttribute(h, record, f));
        switch (type) {
        case FTInteger: cells << QVariant(raw.trimmed().toLongLong()); break;
        case FTDouble: cells << QVariant(raw.trimmed().toDouble()); break;
        case FTDate: cells << QVariant(QDate::fromString(QString::fromLatin1(raw.trimmed()), QStringLiteral("yyyyMMdd"))); break;
        case FTLogical: cells << QVariant(QByteArray("TtYyJj").contains(raw.trimmed().left(1)) ? 1 : 0); break;
        default: cells << QVariant(utf8_ ? QString::fromUtf8(raw) : db::fromCp1252(raw));
        }
    }
    return true;
}

} // namespace exchange
