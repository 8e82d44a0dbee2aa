/*
 * Turns exceptions into message boxes. AppException offers each error to TraducirErrorIB, which
 * shows server errors using the texts loaded by CargarDiccionario, and words the others with
 * ui::errorText. The dictionary is one shared instance, empty until loaded.
 */
#include "ErrorDictionary.h"

#include "settings/IniFile.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

#include <QApplication>

namespace backoffice {

Diccionario& Diccionario::instance()
{
    static Diccionario dictionary;
    return dictionary;
}

void Diccionario::CargarDiccionario(const QString& path)
{
    // Cleared before the checks, so an empty path or a failed load leaves no old texts behind.
    texts_.clear();
    if (path.isEmpty())
        return;
    settings::IniFile ini(path);
    if (!ini.load())
        return;
    const QString section = QStringLiteral("Constraints");
    // Keys are trimmed and upper-cased here and again in text(), so " pk_art " finds "PK_ART". A
    // name without a value is stored as empty, which serverErrorText treats as not found.
    for (const QString& name : ini.names(section))
        texts_.insert(name.trimmed().toUpper(), ini.value(section, name).value_or(QString()).trimmed());
}

QString Diccionario::text(const QString& constraint) const
{
    return constraint.isEmpty() ? QString() : texts_.value(constraint.trimmed().toUpper());
}

QString NombreRestriccion(const db::DbError& error)
{
    return error.constraintName();
}

QString serverErrorText(const db::DbError& error, const Diccionario& dictionary)
{
    const QString found = dictionary.text(NombreRestriccion(error));
    if (!found.isEmpty())
        return found;
    // Codes 335544665 and -803 give "IBErrorCode: 335544665 - SQLErrorCode: -803". The message is
    // appended after arg() has run, so a "%1" inside it stays as it is.
    return QStringLiteral("IBErrorCode: %1 - SQLErrorCode: %2")
               .arg(qint64(error.gdsCode()))
               .arg(error.sqlCode())
        + QStringLiteral("\nMensaje: ") + error.message();
}

bool TraducirErrorIB(QWidget* parent, const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    // Errors our own layers raise carry no server code: they are not server errors.
    if (!dbError || dbError->gdsCode() == 0)
        return false;
    ui::DialogService::instance().error(parent, serverErrorText(*dbError, Diccionario::instance()),
                                        QApplication::applicationName());
    return true;
}

void AppException(QWidget* parent, const std::exception& error)
{
    if (TraducirErrorIB(parent, error))
        return;
    ui::DialogService::instance().error(parent, ui::errorText(error), QApplication::applicationName());
}

void AppException(QWidget* parent, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Caught by reference, the error keeps its real type, which the dynamic_cast in
        // TraducirErrorIB depends on.
        AppException(parent, e);
    } catch (...) {
        ui::DialogService::instance().error(parent, ui::errorText(std::current_exception()),
                                            QApplication::applicationName());
    }
}

} // namespace backoffice
