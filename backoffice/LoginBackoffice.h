#pragma once
// Who may enter the back office: the typed code must match the user's stored code, and only
// "ADMINISTRADOR" (everything) and "DEPOSITO" (deposit mode) are admitted.

#include <QString>

namespace backoffice {

enum class Admision { Completa, Deposito, CodigoIncorrecto, RolNoAdmitido };

Admision admitir(const QString& tipo, const QString& codigoGuardado, const QString& codigoTecleado);

} // namespace backoffice
