/*
 * Turns values into text in two ways: format() follows the export's settings for people to read,
 * canonical() ignores them so that the text can be read back. Both give an empty text for a null,
 * so a caller that must tell the two apart tests for null itself. The options are held by
 * reference and must outlive the object.
 */
#include "exchange/ValueText.h"

#include <QDateTime>
#include <QLocale>

namespace exchange {

namespace {

QString number(double value, int decimals)
{
    // A negative count asks for the shortest exact form: 12.5 gives "12.5" with -1 and "12.50"
    // with 2.
    return QString::number(value, 'f', decimals < 0 ? QLocale::FloatingPointShortest : decimals);
}

} // namespace

QString ValueText::format(const QVariant& value, ValueKind kind) const
{
    if (value.isNull())
        return {};
    switch (kind) {
    case ValueKind::Decimal: {
        QString text = number(value.toDouble(), options_.decimals);
        // The number has no grouping marks, so its only point is the decimal one.
        if (options_.decimalSeparator != QLatin1String("."))
            text.replace(u'.', options_.decimalSeparator);
        return text;
    }
    case ValueKind::Date: return value.toDate().toString(options_.dateFormat);
    case ValueKind::Time: return value.toTime().toString(options_.timeFormat);
    case ValueKind::DateTime: return value.toDateTime().toString(options_.dateTimeFormat);
    default: return value.toString();
    }
}

QString ValueText::canonical(const QVariant& value, ValueKind kind)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case ValueKind::Decimal: return number(value.toDouble(), -1);
    case ValueKind::Date: return value.toDate().toString(Qt::ISODate);
    case ValueKind::Time: return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    // ValueConverter parses canonical texts with this same pattern; the two must change together.
    case ValueKind::DateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    default: return value.toString();
    }
}

QString ValueText::singleLine(QString text)
{
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return text;
}

} // namespace exchange
