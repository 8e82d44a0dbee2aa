#pragma once
// The program's window registry: one instance per form class, in the order they were created.

#include <QObject>
#include <QPointer>
#include <QStringList>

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

// A window created each time its button is pressed: freed when it is closed.
template <class W>
W* onDemand(W* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace backoffice
