/*
 * Finds the text to show for an exception; the exception_ptr form rethrows it to recover its type,
 * then calls the other form.
 */
#include "ui/ErrorText.h"

#include "db/Database.h"

namespace ui {

QString errorText(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error)
{
    // The pointer must not be null, as std::rethrow_exception requires.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Error desconocido.");
    }
}

} // namespace ui
