/*
 * Records windows under their class name in creation order and finds them again; find() gives null
 * once a window is destroyed, and clear() deletes no window.
 */
#include "WindowRegistry.h"

namespace backoffice {

WindowRegistry& windows()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString& windowClass, QObject* object)
{
    order_ << windowClass;
    instances_.emplace_back(windowClass, object);
}

QObject* WindowRegistry::find(const QString& windowClass) const
{
    for (const auto& [name, object] : instances_)
        if (name == windowClass)
            return object.data();
    return nullptr;
}

void WindowRegistry::clear()
{
    order_.clear();
    instances_.clear();
}

} // namespace backoffice
