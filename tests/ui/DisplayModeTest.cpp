/*
 * Checks that entering kiosk mode resizes a window and hides the taskbar, and that leaving undoes
 * both.
 */
#include "ui/DisplayMode.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(DisplayModeTest, KioskSizesTheWindowAndGivesItsFrameBack)
{
    ui::WindowDisplayMode display;
    QWidget window;
    window.setGeometry(50, 40, 1024, 768);
    window.show();
    const QRect before = window.geometry();

    display.enterKiosk(&window);
    EXPECT_TRUE(display.switched());
    EXPECT_FALSE(display.taskbarVisible());
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(display.savedGeometry(), before);

    display.leaveKiosk(&window);
    EXPECT_FALSE(display.switched());
    EXPECT_TRUE(display.taskbarVisible());
    EXPECT_EQ(window.geometry(), before);
}

TEST(DisplayModeTest, LeavingWithoutKioskOnlyShowsTheTaskbar)
{
    ui::WindowDisplayMode display;
    QWidget window;
    window.setGeometry(10, 10, 640, 480);
    // Hides the taskbar without entering kiosk mode, so leaveKiosk has a taskbar to show but no
    // saved geometry to apply: the window must stay at 640 by 480.
    display.setTaskbarVisible(false);
    display.leaveKiosk(&window);
    EXPECT_TRUE(display.taskbarVisible());
    EXPECT_EQ(window.geometry(), QRect(10, 10, 640, 480));
}

} // namespace
