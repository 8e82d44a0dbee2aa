/*
 * Gives a navigator's buttons their Spanish tooltips.
 */
#include "zones/NavigatorHints.h"

#include "data/Navigator.h"

#include <QToolButton>

namespace zones {

void setRecordHints(data::Navigator& navigator)
{
    // Indexed by the value of Navigator::Button, so the texts must stay in that order, one for
    // each value below Count.
    static const char* const hints[data::Navigator::Count] = {
        "Primer regístro", "Regístro anterior", "Siguiente regístro", "Ultimo regístro", "Nuevo",
        "Eliminar actual", "Modificar", "Aceptar cambios", "Cancelar cambios", "Refrescar"};
    for (int i = 0; i < data::Navigator::Count; ++i)
        navigator.button(data::Navigator::Button(i))->setToolTip(QString::fromUtf8(hints[i]));
}

} // namespace zones
