/*
 * Wraps event delivery so that an exception thrown by a handler is shown through AppException and
 * the event counts as not handled.
 */
#include "BackofficeApplication.h"

#include "ErrorDictionary.h"

namespace backoffice {

BackofficeApplication::BackofficeApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool BackofficeApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        AppException(activeWindow(), std::current_exception());
        return false;
    }
}

} // namespace backoffice
