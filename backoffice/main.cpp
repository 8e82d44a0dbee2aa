// Dravik, the back office.

#include "Aplicacion.h"
#include "Arranque.h"

#include "ui/QtTranslations.h"

int main(int argc, char** argv)
{
    backoffice::Aplicacion app(argc, argv);
    ui::installQtTranslations();
    backoffice::Arranque arranque;
    if (!arranque.crearVentanas())
        return 1;
    if (!arranque.login())
        return 0;
    return app.exec();
}
