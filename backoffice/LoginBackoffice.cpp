#include "LoginBackoffice.h"

#include "schema/CashierCode.h"

namespace backoffice {

Admision admitir(const QString& tipo, const QString& codigoGuardado, const QString& codigoTecleado)
{
    // An empty stored code never matches: a user without a code cannot enter.
    if (!CashierCode::check(codigoGuardado, codigoTecleado))
        return Admision::CodigoIncorrecto;
    if (tipo == QLatin1String("ADMINISTRADOR"))
        return Admision::Completa;
    if (tipo == QLatin1String("DEPOSITO"))
        return Admision::Deposito;
    return Admision::RolNoAdmitido;
}

} // namespace backoffice
