#pragma once
// Small helpers shared by the printer tests.

#include "fiscal/FiscalError.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[';
    for (const auto& s : l)
        *os << "\n  " << s.toStdString();
    *os << " ]";
}

// The message the call raised, empty when it raised nothing.
template <typename F> QString errorOf(F&& call)
{
    try {
        call();
    } catch (const fiscal::FiscalError& e) {
        return e.message();
    }
    return QString();
}

inline bool paperHas(const QStringList& lines, const QString& text)
{
    for (const auto& l : lines)
        if (l.contains(text))
            return true;
    return false;
}
