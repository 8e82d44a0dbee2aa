#pragma once
// A button that runs one of its window's commands; what the command throws reaches the program's
// error handler.

#include "ErrorDictionary.h"

#include <QAbstractButton>

namespace backoffice {

template <class W>
void connectCommand(QAbstractButton* button, W* window, void (W::*command)())
{
    QObject::connect(button, &QAbstractButton::clicked, window,
                     [window, command] { guarded(window, [window, command] { (window->*command)(); }); });
}

} // namespace backoffice
