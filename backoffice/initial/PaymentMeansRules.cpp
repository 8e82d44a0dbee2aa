/*
 * Checks a payment-means row before it is posted or deleted, throwing db::DbError to stop the
 * operation. Both checks use isFixed to recognise numbers in the reserved range.
 */
#include "PaymentMeansRules.h"

#include "data/Dataset.h"
#include "db/Database.h"
#include "schema/ValueCodes.h"

namespace backoffice {

namespace {
const QString kId = QStringLiteral("ID");
} // namespace

bool PaymentMeansRules::isFixed(const QVariant& id)
{
    // A null of integer type would convert to 0 with ok true and pass for a real number.
    if (id.isNull() || !id.isValid())
        return false;
    bool ok = false;
    const qlonglong n = id.toLongLong(&ok);
    return ok && n >= codes::payment::First && n <= codes::payment::Last;
}

void PaymentMeansRules::beforePost(data::Dataset& means, const QVariant& previousNumber)
{
    const QVariant number = means.value(kId);
    if (number.isNull())
        throw db::DbError(QStringLiteral("Ingrese el número del medio de pago (Nº de Medio)."));
    // With the range 0 to 4, changing 2 to 7 is refused and 9 to 12 passes; a new row may take a
    // number in the range.
    if (means.state() == data::DatasetState::Edit && isFixed(previousNumber)
        && number.toLongLong() != previousNumber.toLongLong())
        throw db::DbError(QStringLiteral("El medio de pago %1 lo usan las cajas: su número no se puede cambiar.")
                              .arg(previousNumber.toLongLong()));
}

void PaymentMeansRules::beforeDelete(data::Dataset& means)
{
    const QVariant number = means.value(kId);
    if (isFixed(number))
        throw db::DbError(QStringLiteral("El medio de pago %1 lo usan las cajas: no se puede borrar.").arg(number.toLongLong()));
}

} // namespace backoffice
