/*
 * Turns a QVariant into the text a report prints, driven by a Format. formatValue settles nulls
 * first, then branches on the kind: numbers go through formatNumber, the date kinds through
 * toDateTime and a pattern. When a conversion fails, the value's own text is returned, so
 * unexpected data still shows on paper.
 */
#include "report/Format.h"

#include "numbers/Rounding.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace report {

QString formatNumber(double value, int decimals)
{
    // A request for 12 decimals gives 10, and one for -1 gives 0.
    decimals = std::clamp(decimals, 0, 10);
    if (!std::isfinite(value))
        return {};
    return QString::number(numbers::roundHalfAway(value, decimals), 'f', decimals);
}

namespace {

QDateTime toDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    // A bare time needs some day to make a valid QDateTime; under the DateTime kind 08:30 shows as
    // "30/12/1899 08:30:00".
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    // Text is read in ISO form only; "05/03/2024" gives an invalid result, which formatValue then
    // prints unchanged.
    case QMetaType::QString: {
        const QString text = value.toString();
        QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(text, Qt::ISODate);
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt;
    }
    default:
        return {};
    }
}

} // namespace

QString formatValue(const QVariant& value, const Format& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (format.kind) {
    case Format::Kind::Text:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as "0.3".
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return value.toString();
    case Format::Kind::Number: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? formatNumber(v, format.decimals) : value.toString();
    }
    case Format::Kind::Date:
    case Format::Kind::Time:
    case Format::Kind::DateTime: {
        const QDateTime dt = toDateTime(value);
        if (!dt.isValid())
            return value.toString();
        QString pattern = format.pattern;
        if (pattern.isEmpty())
            pattern = format.kind == Format::Kind::Date ? QStringLiteral("dd/MM/yyyy")
                : format.kind == Format::Kind::Time     ? QStringLiteral("HH:mm:ss")
                                                        : QStringLiteral("dd/MM/yyyy HH:mm:ss");
        return dt.toString(pattern);
    }
    }
    return value.toString();
}

} // namespace report
