/*
 * Renders recorded calls as text lines for comparison, either all of them or only methods and
 * property writes. The arg helpers turn single values into text, so that rendering an entry just
 * joins ready strings.
 */
#include "fiscal/Journal.h"

namespace fiscal {

QString JournalEntry::text() const
{
    QString s;
    switch (kind) {
    case CallKind::Method: s = name + '(' + args.join(QStringLiteral(", ")) + ')'; break;
    // value(0) gives an empty string when there is no argument, where indexing would be out of
    // range.
    case CallKind::Put: s = name + QStringLiteral(" := ") + args.value(0); break;
    case CallKind::Get: s = name + QStringLiteral(" -> ") + args.value(0); break;
    }
    if (failed)
        s += QStringLiteral(" !");
    return s;
}

QStringList Journal::lines() const
{
    QStringList out;
    for (const auto& e : entries_)
        out << e.text();
    return out;
}

QStringList Journal::sent() const
{
    QStringList out;
    for (const auto& e : entries_)
        if (e.kind != CallKind::Get)
            out << e.text();
    return out;
}

QStringList Journal::names() const
{
    QStringList out;
    for (const auto& e : entries_)
        if (e.kind != CallKind::Get)
            out << e.name;
    return out;
}

namespace arg {

QString text(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        // Escaping both characters keeps an inner quote distinct from the closing one.
        if (c == '"' || c == '\\')
            out += '\\' + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out + '"';
}

QString number(double v)
{
    if (v == 0)
        return QStringLiteral("0"); // no "-0"
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives 0.3.
    return QString::number(v, 'g', 15);
}

QString integer(long long v) { return QString::number(v); }

QString flag(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

QString charCode(int code)
{
    // Space is left out, so 32 stays a number while 84 becomes 'T'.
    if (code > 0x20 && code < 0x7F)
        return '\'' + QString(QChar(code)) + '\'';
    return QString::number(code);
}

} // namespace arg
} // namespace fiscal
