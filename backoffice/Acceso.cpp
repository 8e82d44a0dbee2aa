/*
 * Keeps one process-wide flag that limits the program to deposit mode; restricted actions call
 * exigirModoCompleto first and stop on false, the user having already been told.
 */
#include "Acceso.h"

#include "Titulos.h"
#include "ui/DialogService.h"

namespace backoffice {

namespace {
bool deposito = false;
}

bool modoDeposito() { return deposito; }
void activarModoDeposito() { deposito = true; }
void reiniciarAcceso() { deposito = false; }

bool exigirModoCompleto(QWidget* parent)
{
    if (!deposito)
        return true;
    ui::DialogService::instance().warning(parent, QStringLiteral("Esta función no está disponible en modo depósito."),
                                          tituloAplicacion());
    return false;
}

} // namespace backoffice
