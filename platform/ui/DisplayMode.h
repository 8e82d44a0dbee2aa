#pragma once
// The display for the till's kiosk mode: save the current mode, switch to 800 x 600, give it back.
// On Windows the screen mode itself changed and the taskbar was hidden; here the window is sized and the
// screen is left alone, so other programs on the desktop are not disturbed.

#include <QRect>
#include <QSize>

#include <memory>

class QWidget;

namespace ui {

class DisplayMode {
public:
    virtual ~DisplayMode() = default;

    virtual void saveMode(QWidget* window) = 0;                   // the mode (and window frame) to come back to
    virtual bool changeResolution(QWidget* window, QSize size) = 0; // true when the change was made
    virtual void restoreMode(QWidget* window) = 0;                // the saved mode back
    virtual void setTaskbarVisible(bool visible) = 0;
    virtual bool taskbarVisible() const = 0;

    // The kiosk sequence: save, size the window, pointer to its client origin, hide the taskbar, switch.
    void enterKiosk(QWidget* window, QSize size = QSize(800, 600));
    // Taskbar back; the saved mode back when the kiosk mode was applied.
    void leaveKiosk(QWidget* window);
    bool switched() const { return switched_; }

    static DisplayMode& instance();
    static void setInstance(std::unique_ptr<DisplayMode> display); // null: the default again

private:
    bool switched_ = false;
};

// This system's display: the window gets the kiosk size and its frame back afterwards; the screen mode
// and the desktop's panels are never touched (the taskbar state is only remembered).
class WindowDisplayMode : public DisplayMode {
public:
    void saveMode(QWidget* window) override;
    bool changeResolution(QWidget* window, QSize size) override;
    void restoreMode(QWidget* window) override;
    void setTaskbarVisible(bool visible) override { taskbarVisible_ = visible; }
    bool taskbarVisible() const override { return taskbarVisible_; }

    QRect savedGeometry() const { return saved_; }

private:
    QRect saved_;
    bool savedMaximized_ = false;
    bool haveSaved_ = false;
    bool taskbarVisible_ = true;
};

} // namespace ui
