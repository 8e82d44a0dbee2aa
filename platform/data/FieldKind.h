#pragma once
// How a field's value is typed and shown in a grid cell or an edit: plain or upper-case text, a whole
// number, a number (comma or point), a date "dd/MM/yyyy". The one reading and the one wording of a
// text that cannot be read, for the grid and the field links alike.

#include <QString>
#include <QVariant>

#include <optional>

namespace data {

enum class FieldKind { Text, UpperCase, WholeNumber, Number, Date };

// The typed text as the field's value: no text is NULL; nothing when it cannot be read.
std::optional<QVariant> readTyped(const QString& text, FieldKind kind);
QString shownText(const QVariant& value, FieldKind kind);
// The message for a text of this kind that cannot be read, naming the field by its caption.
QString unreadableText(FieldKind kind, const QString& caption);

} // namespace data
