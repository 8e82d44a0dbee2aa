/*
 * Runs the kiosk sequence for a window through a replaceable display object. The base class fixes
 * the order of steps and remembers whether a switch is in force, while the virtual methods do the
 * work; the window version keeps geometry and state between saveMode and restoreMode. One shared
 * instance holds this state, so entering and leaving must go through the same object.
 */
#include "ui/DisplayMode.h"

#include <QCursor>
#include <QWidget>

namespace ui {

namespace {

std::unique_ptr<DisplayMode>& current()
{
    static std::unique_ptr<DisplayMode> display = std::make_unique<WindowDisplayMode>();
    return display;
}

} // namespace

DisplayMode& DisplayMode::instance()
{
    return *current();
}

void DisplayMode::setInstance(std::unique_ptr<DisplayMode> display)
{
    current() = display ? std::move(display) : std::make_unique<WindowDisplayMode>();
}

void DisplayMode::enterKiosk(QWidget* window, QSize size)
{
    // Saving must come first, since the resize below would otherwise be recorded as the geometry
    // to return to.
    saveMode(window);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    window->resize(size);
    QCursor::setPos(origin);
    setTaskbarVisible(false);
    changeResolution(window, size);
    switched_ = true;
}

void DisplayMode::leaveKiosk(QWidget* window)
{
    setTaskbarVisible(true);
    // Leaving without having entered, or leaving twice, shows the taskbar but does not move the
    // window.
    if (switched_) {
        restoreMode(window);
        switched_ = false;
    }
}

void WindowDisplayMode::saveMode(QWidget* window)
{
    saved_ = window->geometry();
    // Full screen is recorded as maximized too, so such a window comes back maximized.
    savedMaximized_ = window->isMaximized() || window->isFullScreen();
    haveSaved_ = true;
}

bool WindowDisplayMode::changeResolution(QWidget* window, QSize size)
{
    // A maximized window would ignore the size.
    if (window->isMaximized() || window->isFullScreen())
        window->showNormal();
    window->resize(size);
    return true;
}

void WindowDisplayMode::restoreMode(QWidget* window)
{
    if (!haveSaved_)
        return;
    window->setGeometry(saved_);
    // The window may be closing: set the state without showing it again.
    if (savedMaximized_)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace ui
