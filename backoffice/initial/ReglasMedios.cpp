/*
 * Decides whether a payment-means row may be saved or deleted: antesDeGrabar and antesDeBorrar
 * throw db::DbError to refuse and simply return to allow.
 */
#include "ReglasMedios.h"

#include "data/Dataset.h"
#include "db/Database.h"
#include "schema/ValueCodes.h"

namespace backoffice {

namespace {
const QString kId = QStringLiteral("ID");
} // namespace

bool ReglasMedios::esFijo(const QVariant& id)
{
    if (id.isNull() || !id.isValid())
        return false;
    bool ok = false;
    const qlonglong n = id.toLongLong(&ok);
    // Text that is not a whole number leaves ok false and counts as not fixed; both ends of the
    // range count as fixed.
    return ok && n >= codes::payment::First && n <= codes::payment::Last;
}

void ReglasMedios::antesDeGrabar(data::Dataset& medios, const QVariant& numeroAnterior)
{
    const QVariant numero = medios.value(kId);
    if (numero.isNull())
        throw db::DbError(QStringLiteral("Ingrese el número del medio de pago (Nº de Medio)."));
    // numeroAnterior must come from before the edit, since numero already holds the new value.
    // Comparing as integers lets "3" and 3 match.
    if (medios.state() == data::DatasetState::Edit && esFijo(numeroAnterior)
        && numero.toLongLong() != numeroAnterior.toLongLong())
        throw db::DbError(QStringLiteral("El medio de pago %1 lo usan las cajas: su número no se puede cambiar.")
                              .arg(numeroAnterior.toLongLong()));
}

void ReglasMedios::antesDeBorrar(data::Dataset& medios)
{
    const QVariant numero = medios.value(kId);
    if (esFijo(numero))
        throw db::DbError(QStringLiteral("El medio de pago %1 lo usan las cajas: no se puede borrar.").arg(numero.toLongLong()));
}

} // namespace backoffice
