// Dravik, the back office.

#include "BackofficeApplication.h"
#include "Startup.h"

#include "ui/QtTranslations.h"

// Creates the windows before asking for login; failed creation exits with 1, an unsuccessful login
// with 0.
int main(int argc, char** argv)
{
    backoffice::BackofficeApplication app(argc, argv);
    ui::installQtTranslations();
    backoffice::Startup startup;
    if (!startup.createWindows())
        return 1;
    if (!startup.login())
        return 0;
    return app.exec();
}
