/*
 * Opens a BIFF workbook through FreeXL and hands out its first sheet row by row as lists of typed
 * values. The constructor checks the suffix, the file size and the sheet's dimensions and keeps
 * the open handle; next() moves a row counter up to the sheet's row count, reading each cell
 * through that handle, which the destructor closes.
 */
#include "exchange/XlsReader.h"

#include "exchange/ExchangeError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace exchange {

XlsReader::XlsReader(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) != 0)
        throw ExchangeError(QStringLiteral("Solo se leen libros de Excel 97-2003 con extensión .xls: %1").arg(path));
    if (QFileInfo(path).size() > kMaxFileBytes)
        throw ExchangeError(QStringLiteral("El archivo %1 es mayor que el tamaño admitido para importar.").arg(path));
    const void* h = nullptr;
    // The handle can be set even though the open failed, so it is released before the throw.
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        throw ExchangeError(QStringLiteral("El archivo %1 no es un libro de Excel 97-2003 que se pueda leer.").arg(path));
    }
    handle_ = h;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK || freexl_worksheet_dimensions(h, &rows_, &columns_) != FREEXL_OK)
        throw ExchangeError(QStringLiteral("El libro %1 no tiene una hoja que se pueda leer.").arg(path));
    if (rows_ > kMaxRecords || columns_ > kMaxCells)
        throw ExchangeError(QStringLiteral("La hoja del libro %1 es mayor que la admitida.").arg(path));
}

XlsReader::~XlsReader()
{
    if (handle_)
        freexl_close(handle_);
}

bool XlsReader::next(QVariantList& cells)
{
    cells.clear();
    if (row_ >= rows_)
        return false;
    // The counter moves on before the cells are read, so rowNumber() counts from 1: the first call
    // reads FreeXL's row 0 and leaves row_ at 1.
    const auto r = unsigned(row_++);
    for (unsigned short c = 0; c < columns_; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle_, r, c, &v) != FREEXL_OK) {
            // An unreadable cell still takes its place as a null; without it the later values of
            // the row would shift one column left.
            cells << QVariant();
            continue;
        }
        switch (v.type) {
        case FREEXL_CELL_INT: cells << QVariant(qlonglong(v.value.int_value)); break;
        case FREEXL_CELL_DOUBLE: cells << QVariant(v.value.double_value); break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: cells << QVariant(QString::fromUtf8(v.value.text_value)); break;
        // FreeXL gives dates and times as text, such as "2024-03-05", so they are parsed into Qt
        // values here.
        case FREEXL_CELL_DATE: cells << QVariant(QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate)); break;
        case FREEXL_CELL_DATETIME:
            cells << QVariant(QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            break;
        case FREEXL_CELL_TIME: cells << QVariant(QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"))); break;
        default: cells << QVariant();
        }
    }
    return true;
}

} // namespace exchange
