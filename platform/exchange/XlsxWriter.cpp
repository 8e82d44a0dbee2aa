/*
 * Exports a row source to a one-sheet workbook through libxlsxwriter. write() compares the row
 * count with the sheet's limit, builds the workbook in a staged file with an optional bold header
 * and typed cells, and commits that file only after the workbook has closed without error. Library
 * errors during the rows are kept in one variable: the first stops the loop, and the workbook is
 * closed before write() throws for it.
 */
#include "exchange/XlsxWriter.h"

#include "exchange/ExchangeError.h"
#include "exchange/StagedFile.h"

#include <QDateTime>

#include <xlsxwriter.h>

namespace exchange {

namespace {

// Excel refuses these characters in a sheet name and allows at most 31 characters: "Ventas 01/02"
// becomes "Ventas 01_02".
QString sheetName(const QString& title)
{
    QString name = title.isEmpty() ? QStringLiteral("Hoja1") : title;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    return name.left(31);
}

// Without a valid date the year, month and day stay 0, which libxlsxwriter takes as a time alone,
// stored as a fraction of a day: 18:00 is 0.75. Milliseconds go into the seconds, so 7 s 250 ms is
// 7.25.
lxw_datetime toLxw(const QDate& d, const QTime& t)
{
    lxw_datetime v{};
    if (d.isValid()) {
        v.year = d.year();
        v.month = d.month();
        v.day = d.day();
    }
    v.hour = t.hour();
    v.min = t.minute();
    v.sec = t.second() + t.msec() / 1000.0;
    return v;
}

// Excel's own format codes for the export's Qt date formats.
QByteArray excelFormat(QString qt)
{
    // "HH:mm:ss.zzz" becomes "hh:mm:ss.000".
    qt.replace(QLatin1String("HH"), QLatin1String("hh")).replace(QLatin1String("zzz"), QLatin1String("000"));
    return qt.toUtf8();
}

} // namespace

WriteResult XlsxWriter::write(RowSource& rows, const ExportOptions& options, const QString& path)
{
    // The header takes one of the sheet's rows: 1048576 rows fit without it, but with it the total
    // is 1048577 and the export is refused.
    const qint64 total = rows.rowCount() + (options.header ? 1 : 0);
    if (total > kMaxRows)
        throw ExchangeError(QStringLiteral("La lista tiene %1 filas y una hoja de Excel admite %2: no se exportó.")
                                .arg(total).arg(kMaxRows));
    StagedFile staged(path);
    lxw_workbook_options opt{};
    // In this mode the library keeps just the current row in memory and writes out the earlier
    // ones, so cells must be written in rising row order, as the loop below does.
    opt.constant_memory = LXW_TRUE;
    const QByteArray native = staged.nativePath();
    lxw_workbook* wb = workbook_new_opt(native.constData(), &opt);
    if (!wb)
        throw ExchangeError(QStringLiteral("No se puede crear el archivo %1.").arg(path));
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(options.title).toUtf8().constData());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, excelFormat(options.dateFormat).constData());
    lxw_format* time = workbook_add_format(wb);
    format_set_num_format(time, excelFormat(options.timeFormat).constData());
    lxw_format* stamp = workbook_add_format(wb);
    format_set_num_format(stamp, excelFormat(options.dateTimeFormat).constData());

    const std::vector<Column>& cols = rows.columns();
    lxw_error failure = LXW_NO_ERROR;
    // Keeps the first error, since later ones may be mere consequences of it.
    auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && failure == LXW_NO_ERROR)
            failure = e;
    };
    lxw_row_t r = 0;
    if (options.header) {
        for (size_t c = 0; c < cols.size(); ++c)
            check(worksheet_write_string(ws, r, lxw_col_t(c), cols[c].caption.toUtf8().constData(), bold));
        ++r;
    }
    WriteResult result;
    rows.restart();
    QByteArray utf8;
    while (rows.next() && failure == LXW_NO_ERROR) {
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = rows.value(int(c));
            // A null leaves its cell unwritten, so it stays blank instead of showing 0 or an empty
            // text.
            if (v.isNull())
                continue;
            const auto col = lxw_col_t(c);
            switch (cols[c].kind) {
            case ValueKind::Integer:
            case ValueKind::Decimal: check(worksheet_write_number(ws, r, col, v.toDouble(), nullptr)); break;
            case ValueKind::Date: {
                lxw_datetime d = toLxw(v.toDate(), QTime(0, 0));
                check(worksheet_write_datetime(ws, r, col, &d, date));
                break;
            }
            case ValueKind::Time: {
                lxw_datetime d = toLxw(QDate(), v.toTime());
                check(worksheet_write_datetime(ws, r, col, &d, time));
                break;
            }
            case ValueKind::DateTime: {
                const QDateTime dt = v.toDateTime();
                lxw_datetime d = toLxw(dt.date(), dt.time());
                check(worksheet_write_datetime(ws, r, col, &d, stamp));
                break;
            }
            default:
                utf8 = v.toString().toUtf8();
                check(worksheet_write_string(ws, r, col, utf8.constData(), nullptr));
            }
        }
        // The two counters differ by the header: r is the position in the sheet, result.rows
        // counts data rows.
        ++r;
        ++result.rows;
    }
    // Closing is what assembles the file and frees the workbook, so it runs after a cell error
    // too. Its own error counts only when no earlier one was kept.
    const lxw_error closed = workbook_close(wb);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR)
        throw ExchangeError(QStringLiteral("No se pudo escribir el libro de Excel %1: %2")
                                .arg(path, QString::fromUtf8(lxw_strerror(failure))));
    staged.commit();
    return result;
}

} // namespace exchange
