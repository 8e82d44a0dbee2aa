#pragma once
// The program's window registry: one instance per form class, in the order they were created.

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace backoffice {

class WindowRegistry {
public:
    void add(const QString& windowClass, QObject* object);
    QObject* find(const QString& windowClass) const;
    template <class T>
    T* find(const QString& windowClass) const { return qobject_cast<T*>(find(windowClass)); }
    const QStringList& order() const { return order_; }
    void clear();

private:
    QStringList order_;
    std::vector<std::pair<QString, QPointer<QObject>>> instances_;
};

WindowRegistry& windows();

// The windows created at start-up after the data module, in their order. A window whose issue has
// not landed has no factory yet and is skipped; each factory gets the main window as parent.
using WindowFactory = std::function<QObject*(QWidget* mainWindow)>;
std::vector<std::pair<QString, WindowFactory>>& startupWindows();
void setFactory(const QString& windowClass, WindowFactory factory); // each window's issue sets its own

class TForm2;
class Tdm;

// What a window library contributes at start-up (its factory, its buttons' actions). Each library
// registers one from a static object; the start-up runs them once the main window and dm exist.
using WindowModule = std::function<void(TForm2& mainWindow, Tdm& dm)>;
bool registerModule(WindowModule module); // true, so that it can initialise a static
const std::vector<WindowModule>& modules();

// A window created each time its button is pressed: freed when it is closed.
template <class W>
W* onDemand(W* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace backoffice
