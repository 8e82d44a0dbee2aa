#pragma once
// Small helpers the manual-line and search windows share for their controls.

#include <QString>
#include <Qt>

namespace manual {

template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

inline bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace manual
