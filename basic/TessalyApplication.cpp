/*
 * Brings errors from two paths to one message box: notify() catches exceptions that escape event
 * delivery, and the data layer calls the same reportError() through its handler.
 */
#include "TessalyApplication.h"

#include "data/ErrorHandler.h"
#include "db/Database.h"
#include "ui/ErrorText.h"
#include "ui/DialogService.h"

namespace basic {

TessalyApplication::TessalyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    data::setErrorHandler(reportError); // rows the grid posts, values typed into cells
}

bool TessalyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(activeWindow(), std::current_exception());
        // The event counts as unhandled, and the event loop goes on.
        return false;
    }
}

void reportError(QWidget* parent, std::exception_ptr error)
{
    QString text = ui::errorText(error);
    try {
        // Rethrown only to learn its type; other errors keep the plain text.
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        if (e.gdsCode() != 0) // the server's own reason
            text = QStringLiteral("La base de datos rechazó la operación:\n%1").arg(text);
    } catch (...) {
    }
    ui::DialogService::instance().error(parent, text, QStringLiteral("Tessaly"));
}

} // namespace basic
