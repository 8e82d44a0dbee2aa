#pragma once
// The windows the back office creates at start-up after the data module, in their one order.

#include <QString>

#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace backoffice {

class TForm2;
class Tdm;

struct StartupWindow {
    const char* windowClass;
    // Creates the window (the main window its parent) and sets the actions of the buttons that open
    // it. Empty while the window is not built: it is skipped and its buttons stay disabled.
    std::function<QObject*(TForm2& main, Tdm& dm)> create;
};

const std::vector<StartupWindow>& startupWindows();

// The action of a window created once and hidden between uses: its button shows it.
QObject* shownByButton(TForm2& main, QWidget* window, const QString& page, const QString& caption);

} // namespace backoffice
