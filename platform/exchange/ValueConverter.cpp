/*
 * Turns one cell of an import file into a value of its target column's kind. convert() first
 * settles nulls, then branches on the column's kind and, within it, on the cell's own type; number
 * texts go on to toNumber(). Texts are read with the import's chosen formats, or with fixed
 * ISO-like ones when the reader is canonical. The options are held by reference and must outlive
 * the converter.
 */
#include "exchange/ValueConverter.h"

#include "db/Database.h"

#include <QDateTime>

#include <cmath>

namespace exchange {

namespace {

// Day 0 of Excel's serial dates. This base gives the day Excel shows from serial 61 (1 March 1900)
// on: 45000 is 15 March 2023.
const QDate kExcelEpoch(1899, 12, 30);

// The match is exact and untrimmed: "null" or a single blank is not a NULL. It applies to text
// columns as well, where the word Null is therefore stored as NULL.
bool isNullText(const QString& t)
{
    return t.isEmpty() || t == QLatin1String("Null");
}

QString numberText(double d)
{
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

} // namespace

// Scans the text once, counting digits and decimals, before any conversion. With "," as separator,
// "-12,50" gives 4 digits and 2 decimals. "1.234,5" is refused at the point, since grouping marks
// are not accepted.
bool ValueConverter::toNumber(const QString& raw, const Column& target, QVariant& out, QString& reason) const
{
    const QString text = raw.trimmed();
    const QString sep = canonical_ ? QStringLiteral(".") : options_.decimalSeparator;
    int digits = 0;
    // -1 means that no separator has been seen yet; this is also what makes a second separator
    // fail.
    int decimals = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
            if (decimals >= 0)
                ++decimals;
        } else if ((c == u'-' || c == u'+') && i == 0) {
        } else if (QStringView(text).mid(i, sep.size()) == sep && decimals < 0 && !sep.isEmpty()) {
            decimals = 0;
            // Skips the rest of a separator longer than one character; the loop's own ++i takes
            // the last step.
            i += sep.size() - 1;
        } else {
            // Zero digits doubles as the failure mark, so a bad character, an empty text and a
            // lone sign all end in the same message.
            digits = 0;
            break;
        }
    }
    if (digits == 0) {
        reason = QStringLiteral("«%1» no es un número").arg(raw);
        return false;
    }
    if (target.kind == ValueKind::Integer) {
        // Any decimal digit refuses the value, even a zero: "12,0" fails, while "12," passes with
        // 0 decimals and loses its separator below.
        if (decimals > 0) {
            reason = QStringLiteral("«%1» no es un número entero").arg(raw);
            return false;
        }
        bool ok = false;
        const qlonglong v = QString(text).remove(sep).toLongLong(&ok);
        // The scan leaves only a sign and digits, so a failure here means overflow, as with
        // 9223372036854775808.
        if (!ok) {
            reason = QStringLiteral("«%1» es un número fuera de rango").arg(raw);
            return false;
        }
        out = v;
        return true;
    }
    // Counts the digits as written: for a scale of 2, "1,250" is refused although its last digit
    // is zero.
    if (target.scale > 0 && decimals > target.scale) {
        reason = QStringLiteral("«%1» tiene más de %2 decimales").arg(raw).arg(target.scale);
        return false;
    }
    QString c = text;
    if (sep != QLatin1String("."))
        c.replace(sep, QLatin1String("."));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        reason = QStringLiteral("«%1» no es un número").arg(raw);
        return false;
    }
    out = v;
    return true;
}

bool ValueConverter::convert(const QVariant& cell, const Column& target, QVariant& out, QString& reason) const
{
    // Cleared first, so a refused value leaves a null in `out` and not the previous cell's value.
    out = QVariant();
    if (cell.isNull())
        return true;
    const bool isText = cell.typeId() == QMetaType::QString;
    const QString text = isText ? cell.toString() : QString();
    if (isText && isNullText(text))
        return true;
    const bool numeric = cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::LongLong || cell.typeId() == QMetaType::Int;

    switch (target.kind) {
    case ValueKind::Integer:
    case ValueKind::Decimal:
        // Only these exact spellings count as booleans, giving 1 and 0.
        if (isText && (text == QLatin1String("True") || text == QLatin1String("False"))) {
            out = text == QLatin1String("True") ? 1 : 0;
            return true;
        }
        if (numeric) {
            const double d = cell.toDouble();
            if (target.kind == ValueKind::Integer) {
                // The bound lies just under the largest qint64 (about 9.22e18), which keeps the
                // cast below defined. NaN fails the first comparison and infinity the second.
                if (d != std::floor(d) || std::fabs(d) > 9.2e18) {
                    reason = QStringLiteral("«%1» no es un número entero").arg(numberText(d));
                    return false;
                }
                out = qlonglong(d);
            } else {
                out = d;
            }
            return true;
        }
        if (isText)
            return toNumber(text, target, out, reason);
        break;
    case ValueKind::Date:
        if (cell.typeId() == QMetaType::QDate) {
            out = cell;
            return true;
        }
        // A serial with a time part, such as 45000.5, is not cut to its day: it falls through to
        // the refusal at the end, as a date-and-time cell does.
        if (numeric && cell.toDouble() == std::floor(cell.toDouble())) {
            out = kExcelEpoch.addDays(qint64(cell.toDouble()));
            return true;
        }
        if (isText) {
            const QString fmt = canonical_ ? QStringLiteral("yyyy-MM-dd") : options_.dateFormat;
            const QDate d = QDate::fromString(text.trimmed(), fmt);
            if (d.isValid()) {
                out = d;
                return true;
            }
            reason = QStringLiteral("«%1» no es una fecha con el formato %2").arg(text, fmt);
            return false;
        }
        break;
    case ValueKind::Time:
        if (cell.typeId() == QMetaType::QTime) {
            out = cell;
            return true;
        }
        // A time is a fraction of a day: 0.75 * 86400000 ms is 18:00.
        if (numeric && cell.toDouble() >= 0 && cell.toDouble() < 1) {
            out = QTime::fromMSecsSinceStartOfDay(int(std::llround(cell.toDouble() * 86400000.0)));
            return true;
        }
        if (isText) {
            const QString fmt = canonical_ ? QStringLiteral("HH:mm:ss.zzz") : options_.timeFormat;
            const QTime t = QTime::fromString(text.trimmed(), fmt);
            if (t.isValid()) {
                out = t;
                return true;
            }
            reason = QStringLiteral("«%1» no es una hora con el formato %2").arg(text, fmt);
            return false;
        }
        break;
    case ValueKind::DateTime:
        if (cell.typeId() == QMetaType::QDateTime) {
            out = cell;
            return true;
        }
        if (numeric) {
            const double d = cell.toDouble();
            // floor, not truncation, keeps the remaining fraction from being negative. 45000.25
            // splits into day 45000 and 0.25, which is 15 March 2023 at 06:00.
            const qint64 days = qint64(std::floor(d));
            out = QDateTime(kExcelEpoch.addDays(days), QTime(0, 0)).addMSecs(std::llround((d - double(days)) * 86400000.0));
            return true;
        }
        if (isText) {
            const QString fmt = canonical_ ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : options_.dateTimeFormat;
            const QDateTime t = QDateTime::fromString(text.trimmed(), fmt);
            if (t.isValid()) {
                out = t;
                return true;
            }
            reason = QStringLiteral("«%1» no es una fecha y hora con el formato %2").arg(text, fmt);
            return false;
        }
        break;
    case ValueKind::Text: {
        QString value;
        if (isText)
            value = text;
        else if (numeric)
            value = cell.typeId() == QMetaType::Double ? numberText(cell.toDouble()) : cell.toString();
        else if (cell.typeId() == QMetaType::QDate)
            value = cell.toDate().toString(options_.dateFormat);
        else
            value = cell.toString();
        // A length of 0 sets no limit. The text is measured untrimmed, so trailing blanks count.
        if (target.length > 0 && value.size() > target.length) {
            reason = QStringLiteral("el texto tiene %1 caracteres y el campo admite %2").arg(value.size()).arg(target.length);
            return false;
        }
        // A character missing from the code page does not survive the round trip. The loop then
        // looks for the first such character to name it in the message; the general reason stands
        // if none fails by itself.
        if (db::fromCp1252(db::toCp1252(value)) != value) {
            reason = QStringLiteral("el texto tiene caracteres que no existen en Windows-1252");
            for (QChar c : value)
                if (db::fromCp1252(db::toCp1252(QString(c))) != QString(c)) {
                    reason = QStringLiteral("el carácter «%1» no existe en Windows-1252").arg(c);
                    break;
                }
            return false;
        }
        out = value;
        return true;
    }
    // Only a null or empty cell gets into a blob column, through the early returns above.
    case ValueKind::Blob: break;
    }
    reason = QStringLiteral("el valor no corresponde al tipo del campo");
    return false;
}

} // namespace exchange
