/*
 * Guards what a user's row stores: asignarClave puts a typed code into the current row in
 * protected form, antesDeGrabar checks and normalises the row before a post, and mostrar gives the
 * text to show for a stored code. asignarClave does not post, so its value waits for the row to be
 * saved.
 */
#include "ReglasUsuarios.h"

#include "data/Dataset.h"
#include "db/Database.h"
#include "schema/CashierCode.h"

namespace backoffice {

namespace {
const QString kCodigo = QStringLiteral("CODIGO");
const QString kId = QStringLiteral("ID");
const QString kNombre = QStringLiteral("NOMBRE");
} // namespace

QString ReglasUsuarios::mascara()
{
    return QStringLiteral("********");
}

QString ReglasUsuarios::mostrar(const QVariant& stored)
{
    // The mask has one fixed length, so it does not tell how long the code is.
    return stored.toString().isEmpty() ? QString() : mascara();
}

void ReglasUsuarios::asignarClave(data::Dataset& cajeros, const QString& typed)
{
    if (typed.isEmpty())
        throw db::DbError(QStringLiteral("La clave del usuario no puede quedar vacía."));
    // Done before edit(), so an exception here leaves the row's state as it was.
    const QString protegida = CashierCode::protect(typed);
    if (cajeros.state() != data::DatasetState::Edit && cajeros.state() != data::DatasetState::Insert)
        cajeros.edit();
    cajeros.setValue(kCodigo, protegida);
}

void ReglasUsuarios::antesDeGrabar(data::Dataset& cajeros)
{
    if (cajeros.value(kId).isNull())
        throw db::DbError(QStringLiteral("Ingrese el número del usuario (NRO.)."));
    // The tills look names up in upper case, as their login field types them.
    if (const QString nombre = cajeros.value(kNombre).toString(); nombre != nombre.toUpper())
        cajeros.setValue(kNombre, nombre.toUpper());
    const QString codigo = cajeros.value(kCodigo).toString();
    // Only a new row is refused for lacking a code; an existing one is posted as it is.
    if (codigo.isEmpty()) {
        if (cajeros.state() == data::DatasetState::Insert)
            throw db::DbError(QStringLiteral("El usuario nuevo necesita una clave: ingrésela en la columna CLAVE/CODIGO."));
        return;
    }
    // A code that isLegacy recognises is converted at the next post of its row; others stay as
    // stored.
    if (CashierCode::isLegacy(codigo))
        cajeros.setValue(kCodigo, CashierCode::protect(codigo));
}

} // namespace backoffice
