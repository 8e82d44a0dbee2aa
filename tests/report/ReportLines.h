#pragma once
// Expected page lines written as plain literals.

#include "PrintTo.h"

#include <QStringList>

#include <initializer_list>

inline QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}
