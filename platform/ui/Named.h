#pragma once
// A control created under its form's name for it, as the form's code and the tests find it.

#include <QObject>
#include <QString>

namespace ui {

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace ui
