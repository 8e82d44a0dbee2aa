/*
 * Sends exceptions that escape event delivery to AppException, shown over the active window, and
 * reports the event as not handled.
 */
#include "Aplicacion.h"

#include "ErrorDictionary.h"

namespace backoffice {

Aplicacion::Aplicacion(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool Aplicacion::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        AppException(activeWindow(), std::current_exception());
        return false;
    }
}

} // namespace backoffice
