/*
 * Centres a window, frame included, in the screen area that taskbars leave free; without a screen
 * it stays put.
 */
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace basic {

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace basic
