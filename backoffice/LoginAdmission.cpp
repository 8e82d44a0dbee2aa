#include "LoginAdmission.h"

#include "schema/CashierCode.h"

namespace backoffice {

Admission admit(const QString& role, const QString& storedCode, const QString& typedCode)
{
    // An empty stored code never matches: a user without a code cannot enter.
    if (!CashierCode::check(storedCode, typedCode))
        return Admission::WrongCode;
    if (role == QLatin1String("ADMINISTRADOR"))
        return Admission::Full;
    if (role == QLatin1String("DEPOSITO"))
        return Admission::Deposit;
    return Admission::RoleNotAdmitted;
}

} // namespace backoffice
