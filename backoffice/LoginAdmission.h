#pragma once
// Who may enter the back office: the typed code must match the user's stored code, and only
// "ADMINISTRADOR" (everything) and "DEPOSITO" (deposit mode) are admitted.

#include <QString>

namespace backoffice {

enum class Admission { Full, Deposit, WrongCode, RoleNotAdmitted };

Admission admit(const QString& role, const QString& storedCode, const QString& typedCode);

} // namespace backoffice
