#include "TessalyApplication.h"

#include "db/Database.h"
#include "ui/DialogService.h"

namespace basic {

TessalyApplication::TessalyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TessalyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(activeWindow(), std::current_exception());
        return false;
    }
}

void reportError(QWidget* parent, std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        text = e.gdsCode() != 0 ? QStringLiteral("La base de datos rechazó la operación:\n%1").arg(e.message())
                                : e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Error desconocido.");
    }
    ui::DialogService::instance().error(parent, text, QStringLiteral("Tessaly"));
}

} // namespace basic
