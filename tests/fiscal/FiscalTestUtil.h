#pragma once
// Small helpers shared by the printer tests.

#include "PrintTo.h"
#include "fiscal/FiscalError.h"

#include <QString>
#include <QStringList>
#include <ostream>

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
