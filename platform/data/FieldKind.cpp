/*
 * Converts between typed text and the QVariant a field holds, by the field's kind. Reading has
 * three outcomes: a null QVariant for blank text, a value, or nullopt when the text does not
 * parse, for which unreadableText gives the message. Showing uses fixed formats that reading
 * accepts again.
 */
#include "data/FieldKind.h"

#include <QDate>

namespace data {

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
} // namespace

std::optional<QVariant> readTyped(const QString& text, FieldKind kind)
{
    // The text kinds return the untrimmed text, so " a " keeps its spaces, while a text of spaces
    // alone is NULL for any kind.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = true;
    switch (kind) {
    case FieldKind::Text: return QVariant(text);
    case FieldKind::UpperCase: return QVariant(text.toUpper());
    case FieldKind::WholeNumber: {
        const qlonglong v = t.toLongLong(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case FieldKind::Number: {
        // "3,5" and "3.5" both give 3.5, but "1.234,5" turns into "1.234.5" and is refused.
        const double v = QString(t).replace(u',', u'.').toDouble(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case FieldKind::Date: {
        QDate d = QDate::fromString(t, kDateFormat);
        // The second format takes a day or month typed without its leading zero, as in 5/3/2024.
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    }
    return std::nullopt;
}

QString shownText(const QVariant& value, FieldKind kind)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (kind) {
    case FieldKind::Date: return value.toDate().toString(kDateFormat);
    case FieldKind::Number: return QString::number(value.toDouble(), 'f', 2);
    case FieldKind::WholeNumber: return QString::number(value.toLongLong());
    case FieldKind::Text:
    case FieldKind::UpperCase: break;
    }
    return value.toString();
}

QString unreadableText(FieldKind kind, const QString& caption)
{
    switch (kind) {
    case FieldKind::Date: return QStringLiteral("La fecha de %1 no es válida: escríbala como dd/mm/aaaa.").arg(caption);
    case FieldKind::WholeNumber: return QStringLiteral("%1 debe ser un número entero.").arg(caption);
    case FieldKind::Number:
    case FieldKind::Text:
    case FieldKind::UpperCase: break;
    }
    return QStringLiteral("El valor de %1 no es un número válido.").arg(caption);
}

} // namespace data
