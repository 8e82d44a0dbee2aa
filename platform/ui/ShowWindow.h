#pragma once
// A window the user asked for: shown, in front of the others and active. Nothing when there is none.

#include <QWidget>

namespace ui {

inline void showWindow(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ui
