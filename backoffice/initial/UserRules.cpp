/*
 * Guards a user's row on its way into the table. setCode() puts a newly typed code into the
 * current row in protected form, and beforePost() checks and completes the row just before it is
 * saved. Both refuse by throwing db::DbError, so the caller must let the exception stop the save.
 */
#include "UserRules.h"

#include "data/Dataset.h"
#include "db/Database.h"
#include "schema/CashierCode.h"

namespace backoffice {

namespace {
const QString kCode = QStringLiteral("CODIGO");
const QString kId = QStringLiteral("ID");
const QString kName = QStringLiteral("NOMBRE");
} // namespace

QString UserRules::mask()
{
    return QStringLiteral("********");
}

QString UserRules::shownCode(const QVariant& stored)
{
    return stored.toString().isEmpty() ? QString() : mask();
}

void UserRules::setCode(data::Dataset& users, const QString& typed)
{
    if (typed.isEmpty())
        throw db::DbError(QStringLiteral("La clave del usuario no puede quedar vacía."));
    // Protected before the row enters edit state, so a failure here leaves the row's state as it
    // was.
    const QString protectedCode = CashierCode::protect(typed);
    if (users.state() != data::DatasetState::Edit && users.state() != data::DatasetState::Insert)
        users.edit();
    users.setValue(kCode, protectedCode);
}

void UserRules::beforePost(data::Dataset& users)
{
    if (users.value(kId).isNull())
        throw db::DbError(QStringLiteral("Ingrese el número del usuario (NRO.)."));
    // The tills look names up in upper case, as their login field types them.
    if (const QString name = users.value(kName).toString(); name != name.toUpper())
        users.setValue(kName, name.toUpper());
    const QString code = users.value(kCode).toString();
    if (code.isEmpty()) {
        if (users.state() == data::DatasetState::Insert)
            throw db::DbError(QStringLiteral("El usuario nuevo necesita una clave: ingrésela en la columna CLAVE/CODIGO."));
        return;
    }
    // Only a code still in plain form is converted; one already protected must not go through
    // protect() again, or the stored value would no longer match.
    if (CashierCode::isLegacy(code))
        users.setValue(kCode, CashierCode::protect(code));
}

} // namespace backoffice
